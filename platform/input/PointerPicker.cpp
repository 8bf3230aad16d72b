/*
 * Turns the frame's pointer state into OnMouseDown, OnMouseDrag and OnMouseUp calls on one object.
 * OnPhase maps the press to a world point, asks the blocker and then the physics, and keeps the
 * object hit in pressed_; later drags and the release go to that object without a new query. Send
 * delivers one callback to the object's behaviours.
 */
#include "platform/input/PointerPicker.hpp"

#include <memory>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/PointerBlocker.hpp"
#include "platform/input/ScreenToWorld.hpp"
#include "platform/physics/Physics2D.hpp"

namespace engine {

PointerPicker& PointerPicker::Install(World& world) {
    if (PointerPicker* existing = world.Get<PointerPicker>()) {
        world.AddSystem(existing);
        return *existing;
    }
    auto picker = std::make_shared<PointerPicker>(world);
    world.Provide<PointerPicker>(picker);
    world.AddSystem(picker.get());
    return *picker;
}

void PointerPicker::Send(const Ref<GameObject>& target, Callback which) {
    world_->FlushAwake();  // behaviours added by earlier callbacks are woken before they hear anything
    // Read after the flush, because Awake code run there may destroy the target.
    const GameObject* go = target.Get();
    if (!go) return;
    // Locked, nothing is freed; components a handler adds hear the next event.
    World::Lock lock(*world_);
    const size_t count = go->components().size();
    // Indexing afresh each turn keeps the walk valid when a handler adds a component and the list
    // reallocates.
    for (size_t i = 0; i < count; ++i) {
        // Tested before each behaviour: a handler that deactivates or destroys the object silences
        // the ones after it.
        if (!go->activeInHierarchy() || go->destroying()) return;
        auto* b = dynamic_cast<Behaviour*>(go->components()[i].get());
        if (!b || !b->enabled() || !b->Overrides(which)) continue;
        switch (which) {
            case Callback::MouseDown: b->OnMouseDown(); break;
            case Callback::MouseDrag: b->OnMouseDrag(); break;
            default: b->OnMouseUp(); break;
        }
    }
}

void PointerPicker::OnPhase(Phase phase, World&) {
    if (phase != Phase::PointerEvents) return;
    const Input* input = world_->Get<Input>();
    if (!input) {
        if (!warnedNoInput_) Log::Info("PointerPicker: the world has no Input; presses on colliders are off");
        warnedNoInput_ = true;
        return;
    }
    Physics2D* physics = world_->Get<Physics2D>();
    if (!physics) {
        if (!warnedNoPhysics_) Log::Info("PointerPicker: the world has no Physics2D; presses on colliders are off");
        warnedNoPhysics_ = true;
        return;
    }
    const bool down = input->GetMouseButtonDown(0);
    const bool up = input->GetMouseButtonUp(0);
    if (down) {
        const ScreenToWorld* toWorld = world_->Get<ScreenToWorld>();
        const Vector2 screen = input->mousePosition();
        const Vector2 at = toWorld ? toWorld->ToWorld(screen) : screen;
        const PointerBlocker* over = world_->Get<PointerBlocker>();
        Collider2D* hit = over && over->BlocksPress(at) ? nullptr : physics->OverlapPoint(at);
        // A miss clears the target too, so dragging onto a collider later starts nothing.
        pressed_ = hit ? hit->gameObject() : nullptr;
        if (hit) Send(pressed_, Callback::MouseDown);
    }
    if (up) {
        // Cleared before sending, so pressedObject() is already null inside OnMouseUp. A tap
        // within one frame gets here right after its OnMouseDown, with no drag.
        const Ref<GameObject> target = pressed_;
        pressed_.Reset();
        if (target) Send(target, Callback::MouseUp);
    } else if (!down && input->GetMouseButton(0) && pressed_) {
        Send(pressed_, Callback::MouseDrag);
    }
}

}  // namespace engine
