/*
 * Edits a tween through a weak pointer: each call locks it, writes straight into the shared
 * TweenState and returns a copy watching the same tween. The system sees the change the next time
 * it advances that state.
 */
#include "platform/tween/TweenHandle.hpp"

#include <cmath>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/tween/TweenState.hpp"

namespace engine {

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (auto s = state_.lock()) s->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    auto s = state_.lock();
    // The delay is subtracted from elapsed time on every step, so changing it after the start
    // would make the tween jump.
    if (!s || s->started) return *this;
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        const GameObject* go = s->host.Get();
        Log::Warning("Tween on '" + (go ? go->name : std::string("?")) + "': delay " + std::to_string(seconds) +
                     " is not a time; starting without delay");
        seconds = 0;
    }
    s->delay = seconds;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int laps) const {
    auto s = state_.lock();
    if (!s) return *this;
    // Lets -1 through as kForever, while 0 and -2 become one lap.
    if (laps < 1 && laps != kForever) {
        const GameObject* go = s->host.Get();
        Log::Warning("Tween on '" + (go ? go->name : std::string("?")) + "': " + std::to_string(laps) +
                     " laps is not a count; running once");
        laps = 1;
    }
    s->loops = laps;
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (auto s = state_.lock()) s->onComplete = std::move(callback);
    return *this;
}

void TweenHandle::Kill() const {
    // Only sets a flag; the system removes the state in its next sweep.
    if (auto s = state_.lock()) s->killed = true;
}

bool TweenHandle::IsAlive() const {
    auto s = state_.lock();
    return s && s->Live();
}

}  // namespace engine
