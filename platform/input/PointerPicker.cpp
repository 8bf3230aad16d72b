/*
 * Turns each frame's pointer state into at most one press under way. OnPhase reads Input and
 * drives Begin_, Move_ and End_, with DeliverHeld_ before and after them. Begin_ chooses the owner
 * once and stores it in pressed_ for a world object, or in uiOwns_ and uiTarget_ for the UI; later
 * steps use that choice and never look under the pointer again. Handlers run in the middle of
 * these steps and may call Capture, which moves the press through TakePress_.
 */
#include "platform/input/PointerPicker.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/PointerBlocker.hpp"
#include "platform/input/ScreenToWorld.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Physics2D.hpp"

namespace engine {
namespace {

bool Usable(const GameObject* go) { return go && go->activeInHierarchy() && !go->destroying(); }

// The walk starts at the object's own transform, so a root counts as inside itself.
bool Inside(const GameObject& go, const GameObject& root) {
    for (const Transform* t = go.transform(); t; t = t->parent())
        if (t->gameObject() == &root) return true;
    return false;
}

}  // namespace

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

void PointerPicker::Send(const Ref<GameObject>& target, Callback which, Who who) {
    world_->FlushAwake();  // behaviours added by earlier callbacks are woken before they hear anything
    const GameObject* go = target.Get();
    if (!go) return;
    // Locked, nothing is freed; components a handler adds hear the next event.
    World::Lock lock(*world_);
    const size_t count = go->components().size();
    for (size_t i = 0; i < count; ++i) {
        // Checked again before each component, because the previous handler may have deactivated
        // or destroyed the object; the remaining behaviours then hear nothing.
        if (!go->activeInHierarchy() || go->destroying()) return;
        auto* b = dynamic_cast<Behaviour*>(go->components()[i].get());
        if (!b || !b->enabled() || !b->Overrides(which)) continue;
        // Skips the half not asked for: with NotWaiting a ReleaseAfterPause behaviour gives true
        // != false and is passed over, with Waiting it gives true != true and is called.
        if (who != Who::All && (dynamic_cast<ReleaseAfterPause*>(b) != nullptr) != (who == Who::Waiting)) continue;
        switch (which) {
            case Callback::MouseDown: b->OnMouseDown(); break;
            case Callback::MouseDrag: b->OnMouseDrag(); break;
            default: b->OnMouseUp(); break;
        }
    }
}

template <class Call>
void PointerPicker::ToUi_(Call call) {
    PointerBlocker* ui = world_->Get<PointerBlocker>();
    if (!ui) return;
    // While this is set, a TakePress_ reached from inside the call only notes the loss in uiLost_,
    // so the layer does not get PressLost in the middle of its own event.
    inUi_ = true;
    call(*ui);
    inUi_ = false;
    if (std::exchange(uiLost_, false)) ui->PressLost();
}

Vector2 PointerPicker::ToWorld_(Vector2 screen) const {
    const ScreenToWorld* toWorld = world_->Get<ScreenToWorld>();
    return toWorld ? toWorld->ToWorld(screen) : screen;
}

Vector2 PointerPicker::pointerWorld() const {
    const Input* input = world_->Get<Input>();
    return input ? ToWorld_(input->mousePosition()) : Vector2{};
}

GameObject* PointerPicker::pressOwner() const {
    if (!pressing_) return nullptr;
    // Can be null while a press is under way: a UI that blocks the point without naming a target
    // owns the press with uiTarget_ empty.
    return uiOwns_ ? uiTarget_.Get() : pressed_.Get();
}

bool PointerPicker::HoldsReleaseOf(const GameObject& object) const {
    return std::any_of(held_.begin(), held_.end(), [&](const Ref<GameObject>& r) { return r.Get() == &object; });
}

void PointerPicker::OpenModal(GameObject& root) {
    // Removing the old entry first keeps each root in the list once and moves a reopened one to
    // the top.
    CloseModal(root);
    modals_.push_back({Ref<GameObject>(&root), ++modalSerial_});
}

void PointerPicker::CloseModal(const GameObject& root) {
    std::erase_if(modals_, [&](const OpenModal_& m) { return !m.root || m.root.Get() == &root; });
}

GameObject* PointerPicker::topModal() const {
    for (auto it = modals_.rbegin(); it != modals_.rend(); ++it)
        if (GameObject* root = it->root.Get(); Usable(root)) return root;
    return nullptr;
}

Collider2D* PointerPicker::TopCollider_(Vector2 at, const GameObject* within) const {
    Physics2D* physics = world_->Get<Physics2D>();
    if (!physics) return nullptr;
    if (!within) return physics->OverlapPoint(at);
    // The topmost collider may lie outside the modal, so the hits are tried in the order the
    // physics returns them until one is inside.
    for (Collider2D* c : physics->OverlapPointAll(at))
        if (Inside(*c->gameObject(), *within)) return c;
    return nullptr;
}

// Repeats the order of choice in Begin_; a change to one must be made in the other, or the answer
// stops matching real presses.
GameObject* PointerPicker::OwnerAt(Vector2 at) const {
    GameObject* modal = topModal();
    // As a press is given: a tool in the hand takes it wherever it lands, unless a modal is open.
    if (GameObject* hand = capture_.Get(); !modal && Usable(hand)) return hand;
    if (const PointerBlocker* ui = world_->Get<PointerBlocker>()) {
        if (GameObject* hit = ui->PressTarget(at, modal)) return hit;
        if (!modal && ui->BlocksPress(at)) return nullptr;
    }
    if (Collider2D* c = TopCollider_(at, modal)) return c->gameObject();
    return modal;
}

void PointerPicker::Capture(GameObject& object) {
    capture_ = &object;
    // A tool that captures in its own OnMouseDown already owns the press, so only capture_
    // changes.
    if (pressing_ && pressed_.Get() != &object) TakePress_(object);
}

// Ignored unless this object holds the capture. The press under way stays with it, since pressed_
// is untouched.
void PointerPicker::Uncapture(const GameObject& object) {
    if (capture_.Get() == &object) capture_.Reset();
}

// The new owner gets no OnMouseDown and a previous world owner no OnMouseUp; from here on drags
// and the release go to the new one.
void PointerPicker::TakePress_(GameObject& object) {
    const bool uiHad = uiOwns_;
    pressed_ = &object;
    uiTarget_.Reset();
    uiOwns_ = false;
    if (!uiHad) return;
    if (inUi_) uiLost_ = true;
    else if (PointerBlocker* ui = world_->Get<PointerBlocker>()) ui->PressLost();
}

void PointerPicker::Begin_(Vector2 screen) {
    pressing_ = true;
    beganPaused_ = world_->time().paused();
    const Vector2 at = ToWorld_(screen);
    GameObject* modal = topModal();
    const PointerBlocker* ui = world_->Get<PointerBlocker>();
    uiOwns_ = false;
    uiTarget_.Reset();
    pressed_.Reset();
    if (GameObject* hand = capture_.Get(); !modal && Usable(hand)) {
        pressed_ = hand;
    } else {
        GameObject* hit = ui ? ui->PressTarget(at, modal) : nullptr;
        // With a modal open BlocksPress is not asked: the UI owns the press only through a target
        // inside the modal, otherwise a collider inside it or the modal itself does.
        uiOwns_ = hit || (ui && !modal && ui->BlocksPress(at));
        uiTarget_ = hit;
        if (!uiOwns_) {
            Collider2D* c = TopCollider_(at, modal);
            pressed_ = c ? c->gameObject() : modal;
        }
    }
    if (pressed_) Send(pressed_, Callback::MouseDown);
    const bool owned = uiOwns_;
    ToUi_([&](PointerBlocker& layer) { layer.PressBegan(screen, owned, modal); });
}

void PointerPicker::Move_(Vector2 screen, bool held) {
    if (held && pressed_) Send(pressed_, Callback::MouseDrag);
    ToUi_([&](PointerBlocker& layer) { layer.PressMoved(screen); });
}

void PointerPicker::End_(Vector2 screen) {
    // Copied because the press state is cleared before any handler runs: a Capture made in
    // OnMouseUp then finds no press to take.
    const Ref<GameObject> target = pressed_;
    pressing_ = false;
    pressed_.Reset();
    uiTarget_.Reset();
    uiOwns_ = false;
    // A press begun while running and released in the pause is split: other behaviours hear it
    // now, the ReleaseAfterPause ones later. One begun in the pause is released whole at once.
    if (target && world_->time().paused() && !beganPaused_) {
        Send(target, Callback::MouseUp, Who::NotWaiting);
        held_.push_back(target);
    } else if (target) {
        Send(target, Callback::MouseUp);
    }
    ToUi_([&](PointerBlocker& layer) { layer.PressEnded(screen); });
}

void PointerPicker::DeliverHeld_() {
    if (held_.empty() || world_->time().paused()) return;
    // Emptied before the calls, so HoldsReleaseOf is already false inside the handlers. The loop
    // does not look at the pause again, so a handler that pauses does not stop the rest.
    const std::vector<Ref<GameObject>> due = std::exchange(held_, {});
    for (const Ref<GameObject>& target : due) Send(target, Callback::MouseUp, Who::Waiting);
}

void PointerPicker::OnPhase(Phase phase, World&) {
    if (phase != Phase::PointerEvents) return;
    const Input* input = world_->Get<Input>();
    if (!input) {
        if (!warnedNoInput_) Log::Info("PointerPicker: the world has no Input; no press reaches anything");
        warnedNoInput_ = true;
        return;
    }
    if (!world_->Get<Physics2D>() && !warnedNoPhysics_ && input->GetMouseButtonDown(0)) {
        Log::Info("PointerPicker: the world has no Physics2D; presses on colliders are off");
        warnedNoPhysics_ = true;
    }
    DeliverHeld_();
    const bool down = input->GetMouseButtonDown(0);
    const bool up = input->GetMouseButtonUp(0);
    const bool held = input->GetMouseButton(0);
    const Vector2 screen = input->mousePosition();
    if (down) {
        if (pressing_) End_(screen);  // a release we never saw
        Begin_(screen);
    } else if (pressing_) {
        // In the release frame the second argument is false: no OnMouseDrag, but the UI still
        // hears the last move before the end.
        Move_(screen, held && !up);
    }
    // A tap within one frame has down and up both true: Begin_ ran above, Move_ was skipped, and
    // End_ follows here, giving OnMouseDown and OnMouseUp without a drag.
    if (pressing_ && (up || !held)) End_(screen);
    // The press that ended the pause (the dialog's "go on") lets the held releases through now,
    // before any behaviour's Update sees the world running again.
    DeliverHeld_();
}

}  // namespace engine
