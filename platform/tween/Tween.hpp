#pragma once
#include <functional>

#include "platform/core/GameObject.hpp"
#include "platform/core/Math.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/TweenHandle.hpp"

namespace engine {

// Starts tweens, found through the target's world (TweenSystem::Install must have run; if not, one
// line is logged naming the object and nothing moves). Each tween runs `duration` seconds of scaled
// time with the OutQuad ease unless told otherwise, captures its start value when it actually starts
// (after any delay), lands exactly on the target on its last frame, then runs its completion callback.
// A tween dies quietly with its target; its callback then never runs. SetLoops repeats it, a number
// of laps or forever, each lap again from the captured start; the callback follows the last lap.
//
// Tweens do not replace each other: starting a second tween of the same property on the same target
// leaves the first running, and the later one wins each frame only because it is applied after.
// Kill the old one first (handle.Kill() or Tween::Kill(transform)) when that is not what you want.
// Several tweens started together simply run together.
//
//   Tween::Move(transform, {2, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.2f).OnComplete([] { ... });
class Tween {
public:
    Tween() = delete;

    // World position.
    static TweenHandle Move(Transform* transform, Vector3 target, float duration);
    // Position relative to the parent.
    static TweenHandle MoveLocal(Transform* transform, Vector3 target, float duration);
    static TweenHandle Scale(Transform* transform, Vector3 target, float duration);
    // World eulerZ to the given degrees, counting through the numbers between (no shortest way round):
    // from 350 to 10 turns back 340 degrees.
    static TweenHandle RotateTo(Transform* transform, float targetEulerZ, float duration);
    // Adds `degrees` to the local rotation; +360 is one full turn and the angle is never wrapped.
    static TweenHandle RotateBy(Transform* transform, float degrees, float duration);

    // A number from `from` to `to`, handed to `setter` each frame. The owner bounds its life.
    static TweenHandle Value(Component* owner, float from, float to, float duration,
                             std::function<void(float)> setter);
    static TweenHandle Value(GameObject* owner, float from, float to, float duration,
                             std::function<void(float)> setter);
    // A colour, channel by channel (fades: tween alpha only by keeping r, g, b equal).
    static TweenHandle Value(Component* owner, engine::Color from, engine::Color to, float duration,
                             std::function<void(engine::Color)> setter);
    static TweenHandle Value(GameObject* owner, engine::Color from, engine::Color to, float duration,
                             std::function<void(engine::Color)> setter);

    // Kills the tweens whose target is exactly this transform (or this Value owner); their callbacks
    // do not run. Returns how many.
    static int Kill(Component* target);
    // Kills every tween on the object, its transform or its components.
    static int KillAllOn(GameObject* object);
};

}  // namespace engine
