#pragma once
#include <array>
#include <functional>

#include "platform/core/GameObject.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/TweenHandle.hpp"

namespace engine {

// One running tween, owned by the TweenSystem; handles only watch it. Every kind keeps its values as
// up to four floats so that one lerp serves positions, scales, angles, numbers and colours.
struct TweenState {
    // The transform kinds come first.
    enum class Kind { Position, LocalPosition, LocalScale, RotateTo, RotateBy, Float, Color };
    using Values = std::array<float, 4>;
    static constexpr int kForever = TweenHandle::kForever;

    Kind kind = Kind::Float;
    Ref<Object> target;    // the transform for transform kinds, else the owner
    Ref<GameObject> host;  // the object the target lives on (or is)
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    double elapsed = 0;  // includes the delay
    // Game time when the tween was made. Time has already moved on for the frame it is made in, so
    // it first moves in the next frame: its duration then counts from the call, like a delayed call.
    double createdAt = 0;
    // Laps to run in all; kForever never ends by itself. The delay comes before the first lap only.
    int loops = 1;
    int lap = 0;          // laps finished so far (not counted when running forever)
    double lapStart = 0;  // run time at which the current lap began
    bool started = false;
    bool finished = false;
    bool killed = false;
    Values from{};
    Values to{};  // for RotateBy, the amount until the tween starts
    std::function<void(float)> floatSetter;
    std::function<void(engine::Color)> colorSetter;
    std::function<void()> onComplete;

    static Values Pack(Vector3 v) { return {v.x, v.y, v.z, 0}; }
    static Values Pack(float f) { return {f, 0, 0, 0}; }
    static Values Pack(engine::Color c) { return {c.r, c.g, c.b, c.a}; }

    // The target is neither gone nor on its way out (Destroy was called this frame).
    bool TargetAlive() const;
    // Not finished, not killed, target alive.
    bool Live() const { return !finished && !killed && TargetAlive(); }
    // Moves time on; true when this call finished the last lap (its callback is then due). Starting a
    // lap allocates nothing: the same state runs again from the values captured at the start.
    bool Advance(double dt);

private:
    // Only for the transform kinds.
    Transform* TargetTransform() const;
    void Capture();
    void Apply(const Values& v) const;
};

}  // namespace engine
