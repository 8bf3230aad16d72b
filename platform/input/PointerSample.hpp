#pragma once
#include "platform/core/Math.hpp"

namespace engine {

// The primary pointer at one instant: position in screen pixels, origin bottom-left, y up.
struct PointerSample {
    bool down = false;
    Vector2 position;
};

}  // namespace engine
