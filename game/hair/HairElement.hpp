#pragma once
#include "platform/core/Math.hpp"

namespace salon {

// The look of one hair piece: style, length and normal tint.
struct HairElement {
    int type = 0;
    int size = 0;
    engine::Color Color;
};

}  // namespace salon
