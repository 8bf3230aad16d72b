#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace salon {

// A cut-off lock inside the sliding template: it falls `drop` units, faster and faster, and
// fades out over `seconds`, so the lock reads as dropping from the cut rather than flying. It stays
// fully opaque for the first part of its fall, so the child sees what came off.
class FallingLock final : public engine::Cloneable<FallingLock> {
public:
    float drop = 0;
    float seconds = 1;
    // The share of `seconds` before the fading starts.
    static constexpr float kOpaqueShare = 0.4f;

    void OnEnable() override;
    void Update() override;

    float elapsed() const { return elapsed_; }

private:
    engine::Vector3 start_;
    float elapsed_ = 0;
};

}  // namespace salon
