#pragma once
#include <memory>
#include <vector>

#include "platform/core/World.hpp"

namespace engine {

struct TweenState;

// Advances every tween once per frame, in Phase::AfterUpdate (after behaviours' Update and the
// scheduler), by the scaled frame time: at time scale 0 nothing moves. A tween first moves in the frame
// after the one it was started in, so a 1 s tween started in Update ends with a 1 s delayed call
// started beside it. Tweens started while the world is locked join the list when it unlocks; a
// tween killed meanwhile stops at once.
class TweenSystem final : public WorldSystem {
public:
    explicit TweenSystem(World& world) : world_(&world) {}
    // Creates the system, provides it as a service and registers it; a second call returns the first.
    static TweenSystem& Install(World& world);

    void OnPhase(Phase phase, World& world) override;

    void Add(std::shared_ptr<TweenState> state);
    // Tweens whose target (a transform, or a Value tween's owner) is exactly `target`.
    int Kill(const Object* target);
    // Tweens on the object itself, its transform or any of its components.
    int KillAllOn(const GameObject& object);
    int KillAll();
    // Tweens still waiting or running.
    int activeCount() const;

private:
    void Advance(double dt, double now);
    void Sweep();
    template <class Pred>
    int KillWhere(Pred pred);

    World* world_;
    std::vector<std::shared_ptr<TweenState>> tweens_;
    std::vector<std::shared_ptr<TweenState>> joining_;  // started while locked
    // Some tween may have ended (finished, killed, target gone) since the last sweep. A handle's
    // Kill sets the state's flag only; the next frame's walk notices it.
    bool sweepDue_ = false;
};

}  // namespace engine
