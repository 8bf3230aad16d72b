#include "platform/tween/TweenSystem.hpp"

#include <algorithm>
#include <utility>

#include "platform/tween/TweenState.hpp"

namespace engine {

TweenSystem& TweenSystem::Install(World& world) {
    if (TweenSystem* existing = world.Get<TweenSystem>()) return *existing;
    auto system = std::make_shared<TweenSystem>();
    world.Provide<TweenSystem>(system);
    world.AddSystem(system.get());
    return *system;
}

void TweenSystem::OnPhase(Phase phase, World& world) {
    if (phase != Phase::AfterUpdate) return;
    const double dt = world.time().deltaTime();
    if (dt > 0) Advance(dt, world.time().time);
    Sweep();
}

void TweenSystem::Advance(double dt, double now) {
    // Callbacks may add tweens (appended, so they wait for the next frame), kill or destroy anything:
    // walk by index over what was there at the start, and re-check each tween as it comes up. The
    // states live on the heap, so a growing list does not move them.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenState& s = *tweens_[i];
        if (!s.Live() || s.createdAt >= now) continue;
        if (!s.Advance(dt)) continue;
        // A setter may have killed the tween or destroyed its target while landing on the end value.
        if (s.killed || !s.TargetAlive() || !s.onComplete) continue;
        auto callback = std::move(s.onComplete);
        s.onComplete = nullptr;
        callback();
    }
}

void TweenSystem::Sweep() {
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) { return !s->Live(); });
}

void TweenSystem::Add(std::shared_ptr<TweenState> state) {
    if (state) tweens_.push_back(std::move(state));
}

int TweenSystem::Kill(const Object* target) {
    if (!target) return 0;
    int n = 0;
    for (auto& s : tweens_)
        if (s->Live() && s->target.Get() == target) {
            s->killed = true;
            ++n;
        }
    return n;
}

int TweenSystem::KillAllOn(const GameObject& object) {
    int n = 0;
    for (auto& s : tweens_)
        if (s->Live() && s->host.Get() == &object) {
            s->killed = true;
            ++n;
        }
    return n;
}

int TweenSystem::KillAll() {
    int n = 0;
    for (auto& s : tweens_)
        if (s->Live()) {
            s->killed = true;
            ++n;
        }
    return n;
}

int TweenSystem::activeCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const std::shared_ptr<TweenState>& s) { return s->Live(); }));
}

}  // namespace engine
