/*
 * Builds a TweenState for each request, checks that it can run and gives it to the TweenSystem of
 * the target's world. Transform tweens leave their start value to be captured later, while value
 * tweens pack both ends at once. Both routes meet in Start, which returns a handle that only
 * watches the state. When Start refuses, the handle is empty and the chained set-up calls do
 * nothing. Set-up calls come after the hand-over, which works because a new tween does not move in
 * the frame that made it.
 */
#include "platform/tween/Tween.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/tween/TweenState.hpp"
#include "platform/tween/TweenSystem.hpp"

namespace engine {
namespace {
using Kind = TweenState::Kind;

// Gives the name of the public function the caller used, for log lines; both value kinds therefore
// read "Value".
const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Position: return "Move";
        case Kind::LocalPosition: return "MoveLocal";
        case Kind::LocalScale: return "Scale";
        case Kind::RotateTo: return "RotateTo";
        case Kind::RotateBy: return "RotateBy";
        case Kind::Float:
        case Kind::Color: return "Value";
    }
    return "tween";
}

// Checks the target and the system, fills in what every tween shares, and hands it over.
TweenHandle Start(std::shared_ptr<TweenState> s, Object* target, GameObject* host, float duration) {
    const char* what = KindName(s->kind);
    // A component without a game object is refused too, because the world is reached through the
    // host.
    if (!target || !host) {
        Log::Error(std::string("Tween::") + what + ": no target given; nothing to tween");
        return {};
    }
    TweenSystem* system = host->world().Get<TweenSystem>();
    if (!system) {
        Log::Error(std::string("Tween::") + what + " on '" + host->name +
                   "': the world has no TweenSystem (TweenSystem::Install); nothing moves");
        return {};
    }
    // The negated comparison catches NaN as well as negative values, and isfinite catches
    // infinity. With a duration of 0 the tween lands on its end value in its first step after the
    // delay.
    if (!(duration >= 0) || !std::isfinite(duration)) {
        Log::Warning(std::string("Tween::") + what + " on '" + host->name + "': duration " +
                     std::to_string(duration) + " is not a time; jumping to the end");
        duration = 0;
    }
    s->target = target;
    s->host = host;
    s->duration = duration;
    // TweenSystem compares this with the current time to hold the tween back until the next frame.
    s->createdAt = host->world().time().time;
    // Taken before the move below, which leaves s empty.
    std::weak_ptr<TweenState> watch = s;
    system->Add(std::move(s));
    return TweenHandle(std::move(watch));
}

// The start value stays zero until Capture fills it in. For RotateBy, "to" holds the amount to
// turn, which Capture turns into an end angle: 90 from a local angle of 30 becomes 120.
TweenHandle StartTransform(Kind kind, Transform* transform, TweenState::Values to, float duration) {
    auto s = std::make_shared<TweenState>();
    s->kind = kind;
    s->to = to;
    return Start(std::move(s), transform, transform ? transform->gameObject() : nullptr, duration);
}

template <class T>
TweenHandle StartValue(Object* owner, GameObject* host, T from, T to, float duration,
                       std::function<void(T)> setter) {
    auto s = std::make_shared<TweenState>();
    s->from = TweenState::Pack(from);
    s->to = TweenState::Pack(to);
    // Must be decided at compile time, since a setter taking a Color cannot be assigned to the
    // float one.
    if constexpr (std::is_same_v<T, float>) {
        s->kind = Kind::Float;
        s->floatSetter = std::move(setter);
    } else {
        s->kind = Kind::Color;
        s->colorSetter = std::move(setter);
    }
    return Start(std::move(s), owner, host, duration);
}
}  // namespace

TweenHandle Tween::Move(Transform* transform, Vector3 target, float duration) {
    return StartTransform(Kind::Position, transform, TweenState::Pack(target), duration);
}
TweenHandle Tween::MoveLocal(Transform* transform, Vector3 target, float duration) {
    return StartTransform(Kind::LocalPosition, transform, TweenState::Pack(target), duration);
}
// Works on the local scale, so a parent's scale still applies on top.
TweenHandle Tween::Scale(Transform* transform, Vector3 target, float duration) {
    return StartTransform(Kind::LocalScale, transform, TweenState::Pack(target), duration);
}
TweenHandle Tween::RotateTo(Transform* transform, float targetEulerZ, float duration) {
    return StartTransform(Kind::RotateTo, transform, TweenState::Pack(targetEulerZ), duration);
}
TweenHandle Tween::RotateBy(Transform* transform, float degrees, float duration) {
    return StartTransform(Kind::RotateBy, transform, TweenState::Pack(degrees), duration);
}

// The component is the target and its object the host, so Kill on the component stops this tween
// and KillAllOn on the object does as well.
TweenHandle Tween::Value(Component* owner, float from, float to, float duration,
                         std::function<void(float)> setter) {
    return StartValue<float>(owner, owner ? owner->gameObject() : nullptr, from, to, duration, std::move(setter));
}
// Here the object is both target and host, so only KillAllOn, the handle or the object's end can
// stop the tween early, not Kill on one of its components.
TweenHandle Tween::Value(GameObject* owner, float from, float to, float duration,
                         std::function<void(float)> setter) {
    return StartValue<float>(owner, owner, from, to, duration, std::move(setter));
}
TweenHandle Tween::Value(Component* owner, Color from, Color to, float duration,
                         std::function<void(Color)> setter) {
    return StartValue<Color>(owner, owner ? owner->gameObject() : nullptr, from, to, duration, std::move(setter));
}
TweenHandle Tween::Value(GameObject* owner, Color from, Color to, float duration,
                         std::function<void(Color)> setter) {
    return StartValue<Color>(owner, owner, from, to, duration, std::move(setter));
}

int Tween::Kill(Component* target) {
    // Without a game object there is no world to ask, so this is tested before world() is called.
    if (!target || !target->gameObject()) return 0;
    TweenSystem* system = target->world().Get<TweenSystem>();
    return system ? system->Kill(target) : 0;
}

// Matches by host, which takes in tweens owned by the object itself, its transform or its other
// components.
int Tween::KillAllOn(GameObject* object) {
    if (!object) return 0;
    TweenSystem* system = object->world().Get<TweenSystem>();
    return system ? system->KillAllOn(*object) : 0;
}

}  // namespace engine
