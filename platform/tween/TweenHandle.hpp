#pragma once
#include <functional>
#include <memory>

#include "platform/tween/Ease.hpp"

namespace engine {

struct TweenState;

// A small, copyable view of one tween, for the fluent set-up and for Kill. It never keeps the tween
// alive: once the tween ends, is killed, loses its target or its world, every call is a no-op.
// Set-up calls are meant for right after creation; SetDelay has no effect once the tween has started.
class TweenHandle {
public:
    TweenHandle() = default;
    // Made by the Tween factory functions.
    explicit TweenHandle(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    TweenHandle SetEase(Ease ease) const;
    // Seconds of scaled time before the tween starts and captures its start value.
    TweenHandle SetDelay(float seconds) const;
    // Runs the tween `laps` times in all, each lap again from the start value it captured (no yoyo);
    // kForever repeats until killed or the target goes. Less than one lap is a mistake: logged, one lap.
    static constexpr int kForever = -1;
    TweenHandle SetLoops(int laps) const;
    // Runs once, after the final value of the last lap was set; not when killed or when the target was destroyed.
    // Replaces any earlier callback.
    TweenHandle OnComplete(std::function<void()> callback) const;

    // Stops where it is; the completion callback does not run.
    void Kill() const;
    // Waiting out its delay or running.
    bool IsAlive() const;

private:
    std::weak_ptr<TweenState> state_;
};

}  // namespace engine
