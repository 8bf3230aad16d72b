#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider2D.hpp"

namespace engine {

// Trigger overlaps and pointer presses on the colliders of one world.
//
// Triggers, once per fixed step (after the behaviours' FixedUpdate, so none at time scale 0):
// every overlapping pair of live colliders on different objects, at least one of them a trigger,
// is reported to the enabled behaviours of both objects, as in the engine we follow:
//   - OnTriggerEnter2D on the first step the pair overlaps (no stay on that step);
//   - OnTriggerStay2D on every later step it still overlaps;
//   - OnTriggerExit2D on the first step it no longer does, or at once when one side's collider
//     is disabled, its object deactivated or destroyed. Only a side that got the enter gets the
//     exit, and nothing on an inactive or destroyed object is ever called.
// Exits come first, then enters and stays, pair by pair in the order the colliders were enabled,
// the earlier-enabled side first. Callbacks may destroy, deactivate or move anything: a collider
// that stopped being live gets nothing more about its pairs except their exits.
//
// Pointer, in Phase::PointerEvents, from the primary pointer of world.Get<Input>() mapped by
// world.Get<ScreenToWorld>(): a press over live colliders picks one — smallest world z, ties to
// the one enabled last — and sends OnMouseDown to its object's enabled behaviours; each following
// frame the pointer stays down, OnMouseDrag to that object; on release, OnMouseUp to it wherever
// the pointer is, if the object is still active. Delivered whatever the time scale: the
// behaviours decide what a pause means.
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

    // The live collider under a world point that a press would pick; nullptr when none.
    Collider2D* OverlapPoint(Vector2 world) const;
    // Every live collider under the point, nearest (smallest z) first, ties latest-enabled first.
    std::vector<Collider2D*> OverlapPointAll(Vector2 world) const;

    // Registered colliders and the pairs that are currently overlapping (diagnostics and tests).
    int colliderCount() const;
    int pairCount() const;
    // The object the pointer went down on and that will get OnMouseUp; nullptr when none.
    GameObject* pressedObject() const;

    // Called by Collider2D::OnEnable / OnDisable / OnDestroy.
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);

private:
    struct State;
    enum class Trigger { Enter, Stay, Exit };

    void FixedStep();
    void PointerEvents();
    bool StillLive(const Collider2D* collider, std::uint64_t serial) const;
    // `serial` is the receiver's registration, for the entry's cached knowledge of its object.
    void Deliver(const Ref<Collider2D>& receiver, std::uint64_t serial, const Ref<Collider2D>& other, Trigger kind);
    std::vector<Collider2D*> Under(Vector2 world, bool all) const;

    World* world_;
    std::uint64_t id_;
    std::unique_ptr<State> state_;
};

}  // namespace engine
