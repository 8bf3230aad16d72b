#pragma once
#include "platform/core/Component.hpp"

namespace salon {

// The loading scene's animation: turns its picture for a moment, then, once the scene behind it
// is ready, lets the relay go on.
class LoadingSpinner final : public engine::Cloneable<LoadingSpinner> {
public:
    static constexpr float kSeconds = 0.8f;
    static constexpr float kDegreesPerSecond = -360.0f;

    float seconds_ = kSeconds;

    void Update() override;

private:
    float elapsed_ = 0;
    bool done_ = false;
};

}  // namespace salon
