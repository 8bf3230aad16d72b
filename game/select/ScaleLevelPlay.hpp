#pragma once
#include "platform/core/Component.hpp"

namespace salon {

// Shrinks its object on screens narrower than the design's 0.6 (width over height), so nothing
// falls off the sides.
class ScaleLevelPlay final : public engine::Cloneable<ScaleLevelPlay> {
public:
    static constexpr float kDesignAspect = 0.6f;

    float scaleheight = 1.0f;

    void Awake() override;
};

}  // namespace salon
