/*
 * Walks the running tweens once per frame after the update phase, fires completion callbacks, then
 * erases the dead ones. Killing only flags a tween, so the list keeps its shape during the walk
 * and Sweep does the erasing. Tweens added under the world's lock wait in a second list until it
 * opens.
 */
#include "platform/tween/TweenSystem.hpp"

#include <algorithm>
#include <utility>

#include "platform/tween/TweenState.hpp"

namespace engine {

TweenSystem& TweenSystem::Install(World& world) {
    if (TweenSystem* existing = world.Get<TweenSystem>()) return *existing;
    auto system = std::make_shared<TweenSystem>(world);
    world.Provide<TweenSystem>(system);
    world.AddSystem(system.get());
    return *system;
}

void TweenSystem::OnPhase(Phase phase, World& world) {
    if (phase != Phase::AfterUpdate) return;
    const double dt = world.time().deltaTime();
    // A frame that moves nothing has not looked at the tweens: sweep them all.
    if (dt > 0) Advance(dt, world.time().time);
    else sweepDue_ = true;
    if (sweepDue_) Sweep();
}

void TweenSystem::Advance(double dt, double now) {
    // Under this lock, Add called from a setter or callback queues in joining_; a push_back into
    // tweens_ here could invalidate the loop's iterators.
    World::Lock lock(*world_);
    for (const auto& state : tweens_) {
        TweenState& s = *state;
        if (!s.Live()) {
            sweepDue_ = true;
            continue;
        }
        // The age test comes first because Advance adds dt to the tween: one made at 2.0 is
        // skipped while now is 2.0.
        if (s.createdAt >= now || !s.Advance(dt)) continue;
        sweepDue_ = true;
        // A setter may have killed the tween or destroyed its target while landing on the end value.
        if (s.killed || !s.TargetAlive() || !s.onComplete) continue;
        // Runs from a local, so nothing the callback does to the state can destroy the function
        // while it executes.
        auto callback = std::move(s.onComplete);
        s.onComplete = nullptr;
        callback();
    }
}

void TweenSystem::Sweep() {
    sweepDue_ = false;
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) { return !s->Live(); });
}

void TweenSystem::Add(std::shared_ptr<TweenState> state) {
    if (!state) return;
    if (!world_->locked()) {
        tweens_.push_back(std::move(state));
        return;
    }
    // Only the first queued tween registers the hand-over; three added under one lock share one
    // callback and join in order.
    if (joining_.empty())
        world_->WhenUnlocked([this] {
            for (auto& s : joining_) tweens_.push_back(std::move(s));
            joining_.clear();
        });
    joining_.push_back(std::move(state));
}

template <class Pred>
int TweenSystem::KillWhere(Pred pred) {
    // Counts live tweens only, so repeating a kill returns 0.
    int n = 0;
    for (auto* list : {&tweens_, &joining_})
        for (auto& s : *list)
            if (s->Live() && pred(*s)) {
                s->killed = true;
                sweepDue_ = true;
                ++n;
            }
    return n;
}

int TweenSystem::Kill(const Object* target) {
    // Liveness of transform kinds checks only the host, so null could otherwise match an empty
    // target.
    if (!target) return 0;
    return KillWhere([target](const TweenState& s) { return s.target.Get() == target; });
}

int TweenSystem::KillAllOn(const GameObject& object) {
    return KillWhere([&object](const TweenState& s) { return s.host.Get() == &object; });
}

int TweenSystem::KillAll() {
    return KillWhere([](const TweenState&) { return true; });
}

int TweenSystem::activeCount() const {
    auto live = [](const std::shared_ptr<TweenState>& s) { return s->Live(); };
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), live) +
                            std::count_if(joining_.begin(), joining_.end(), live));
}

}  // namespace engine
