#include "platform/tween/TweenState.hpp"

#include <algorithm>

namespace engine {
namespace {
// Frame times arrive as floats; ten frames of 0.1 s must make exactly one second of tween.
constexpr double kTimeEpsilon = 1e-6;

Vector3 Vec(const TweenState::Values& v) { return {v[0], v[1], v[2]}; }
}  // namespace

bool TweenState::TargetAlive() const {
    const GameObject* go = host.Get();
    if (!go || go->destroying()) return false;
    // A transform goes only with its object; any other target may go on its own.
    return kind < Kind::Float || target;
}

// The target is its host's transform: reached through the host, whose handle the liveness check
// has just read, rather than through a handle of its own.
Transform* TweenState::TargetTransform() const { return host.Get()->transform(); }

void TweenState::Capture() {
    if (kind == Kind::Float || kind == Kind::Color) return;  // given by the caller
    const Transform* t = TargetTransform();
    switch (kind) {
        case Kind::Position: from = Pack(t->position()); break;
        case Kind::LocalPosition: from = Pack(t->localPosition()); break;
        case Kind::LocalScale: from = Pack(t->localScale()); break;
        case Kind::RotateTo: from = {t->eulerZ(), 0, 0, 0}; break;
        case Kind::RotateBy:
            from = {t->localEulerZ(), 0, 0, 0};
            to = {from[0] + to[0], 0, 0, 0};
            break;
        case Kind::Float:
        case Kind::Color: break;
    }
}

void TweenState::Apply(const Values& v) const {
    switch (kind) {
        case Kind::Position: TargetTransform()->SetPosition(Vec(v)); break;
        case Kind::LocalPosition: TargetTransform()->SetLocalPosition(Vec(v)); break;
        case Kind::LocalScale: TargetTransform()->SetLocalScale(Vec(v)); break;
        case Kind::RotateTo: TargetTransform()->SetEulerZ(v[0]); break;
        case Kind::RotateBy: TargetTransform()->SetLocalEulerZ(v[0]); break;
        case Kind::Float:
            if (floatSetter) floatSetter(v[0]);
            break;
        case Kind::Color:
            if (colorSetter) colorSetter({v[0], v[1], v[2], v[3]});
            break;
    }
}

bool TweenState::Advance(double dt) {
    elapsed += dt;
    if (!started) {
        if (elapsed + kTimeEpsilon < delay) return false;
        started = true;
        Capture();
    }
    double run = elapsed - delay - lapStart;
    while (run + kTimeEpsilon >= duration) {
        if (loops != kForever && lap + 1 >= loops) {
            // The last frame lands exactly on the target, not on a lerp that is merely close to it.
            finished = true;
            Apply(to);
            return true;
        }
        if (loops != kForever) ++lap;
        // A lap of no length cannot carry time over; it shows its end and waits for the next frame.
        if (duration <= 0) {
            Apply(to);
            return false;
        }
        lapStart += duration;
        run -= duration;
        // A frame that ends a lap exactly shows the lap's end; the next lap moves from the next frame.
        if (run <= kTimeEpsilon) {
            Apply(to);
            return false;
        }
    }
    const float e = Evaluate(ease, static_cast<float>(run / duration));
    Values v;
    for (size_t i = 0; i < v.size(); ++i) v[i] = from[i] + (to[i] - from[i]) * e;
    Apply(v);
    return false;
}

}  // namespace engine
