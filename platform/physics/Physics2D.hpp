#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider2D.hpp"

namespace engine {

// Trigger overlaps and point queries on the colliders of one world. Knows nothing of the pointer:
// the input side picks what is under it through OverlapPoint.
//
// Triggers, once per fixed step (after the behaviours' FixedUpdate, so none at time scale 0):
// every overlapping pair of live colliders on different objects, at least one of them a trigger,
// is reported to both objects, to their enabled behaviours whose class overrides the callback:
//   - OnTriggerEnter2D on the first step the pair overlaps;
//   - OnTriggerStay2D on every step it overlaps, the first one included, right after the enter
//     (enter to both sides, then stay to both sides);
//   - OnTriggerExit2D on the first step it no longer does, or at once when one side's collider
//     is disabled, its object deactivated or destroyed. Only a side that got the enter gets the
//     exit, and nothing on an inactive or destroyed object is ever called.
// A pair is only kept while one of the two objects has a behaviour overriding a trigger callback
// (enabled or not): pairs nobody could hear cost nothing. So when the first such behaviour comes to
// either object, the pair starts as a new overlap, with an enter at the next step; when the last
// goes, the pair ends with nobody to tell.
// Exits come first, then enters and stays, pair by pair in the order the colliders were enabled,
// the earlier-enabled side first. Callbacks may destroy, deactivate or move anything: a collider
// that stopped being live gets nothing more about its pairs except their exits. The walk holds the
// world's lock, so a collider enabled or disabled by a callback joins or leaves when it ends: the
// exits of one that left come right after the walk.
class Physics2D final : public WorldSystem {
public:
    explicit Physics2D(World& world);
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // Creates the world's physics, provides it as a service and registers it as a system; colliders
    // already enabled join it. Returns the existing one when there is one.
    static Physics2D& Install(World& world);

    void OnPhase(Phase phase, World& world) override;

    // The live collider under a world point that a press would pick: smallest world z, ties to the
    // one enabled last; nullptr when none. Sees the transforms as they are now.
    Collider2D* OverlapPoint(Vector2 world);
    // Every live collider under the point, nearest (smallest z) first, ties latest-enabled first.
    std::vector<Collider2D*> OverlapPointAll(Vector2 world);
    // The live colliders on other objects whose shapes overlap this one's now (touching counts),
    // triggers or not, in the order they were enabled. Empty when the collider is not live here.
    std::vector<Collider2D*> Overlapping(const Collider2D& collider);

    // Registered colliders and the pairs that are currently overlapping (diagnostics and tests).
    int colliderCount() const;
    int pairCount() const;
    // Narrow-phase shape tests run so far: a still pair is not tested again (tests, benchmarks).
    std::uint64_t pairTests() const;

    // Called by Collider2D::OnEnable / OnDisable / OnDestroy.
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);

private:
    friend class Collider2D;
    struct State;

    // The collider of this entry is being freed while still registered.
    static void Forget(ColliderEntry& entry);

    void FixedStep();

    World* world_;
    std::uint64_t id_;
    std::unique_ptr<State> state_;
};

}  // namespace engine
