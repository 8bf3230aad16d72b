#pragma once
#include "platform/core/Object.hpp"
#include "platform/core/World.hpp"

namespace engine {

// Presses on colliders, in Phase::PointerEvents, from the primary pointer of world.Get<Input>()
// mapped by world.Get<ScreenToWorld>(), through the physics point query: a press over live
// colliders picks one (smallest world z, ties to the one enabled last) and sends OnMouseDown to
// its object's enabled behaviours; each following frame the pointer stays down, OnMouseDrag to
// that object; on release, OnMouseUp to it wherever the pointer is, if the object is still
// active. A press that the world's PointerBlocker (the UI) takes picks nothing. Only behaviours whose class overrides the callback are called. Delivered whatever the
// time scale: the behaviours decide what a pause means. Calls run under the world's lock.
class PointerPicker final : public WorldSystem {
public:
    explicit PointerPicker(World& world) : world_(&world) {}

    // Creates the world's picker, provides it as a service and registers it as a system; returns the
    // existing one when there is one. Install it right after the physics, before the UI.
    static PointerPicker& Install(World& world);

    void OnPhase(Phase phase, World& world) override;

    // The object the pointer went down on and that will get OnMouseUp; nullptr when none.
    GameObject* pressedObject() const { return pressed_.Get(); }

private:
    void Send(const Ref<GameObject>& target, Callback which);

    World* world_;
    Ref<GameObject> pressed_;
    bool warnedNoInput_ = false;
    bool warnedNoPhysics_ = false;
};

}  // namespace engine
