/*
 * Turns a press and a release over the same object into one message to the receiver. OnMouseDown
 * saves the scale and raises held_; release and disabling both go through Unsquash_, which
 * restores that scale once and does nothing without a press.
 */
#include "game/shell/TapButton.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/ScreenToWorld.hpp"
#include "platform/physics/Collider2D.hpp"

namespace salon {

void TapButton::OnMouseDown() {
    if (world().time().paused()) return;
    held_ = true;
    scale_ = transform()->localScale();
    transform()->SetLocalScale({scale_.x * 0.9f, scale_.y * 0.9f, scale_.z});
}

void TapButton::Unsquash_() {
    if (!held_) return;
    held_ = false;
    transform()->SetLocalScale(scale_);
}

void TapButton::OnDisable() { Unsquash_(); }

void TapButton::OnMouseUp() {
    const bool wasHeld = held_;
    // Restored before the pause check, so a button let go during a pause returns to full size
    // although it sends nothing.
    Unsquash_();
    engine::World& w = world();
    if (!wasHeld || w.time().paused()) return;
    // A finger that slid off the button before lifting changed its mind.
    const auto* input = w.Get<engine::Input>();
    // With no input or no collider the position can't be tested, and the release counts as a tap.
    const auto* collider = gameObject()->GetComponent<engine::Collider2D>();
    if (input && collider) {
        engine::Vector2 p = input->mousePosition();
        if (const auto* toWorld = w.Get<engine::ScreenToWorld>()) p = toWorld->ToWorld(p);
        if (!collider->OverlapPoint(p)) return;
    }
    engine::GameObject* target = receiver.Get();
    if (!target) {
        engine::Log::Warning("button '" + gameObject()->name + "' has no receiver for '" + message + "'");
        return;
    }
    target->SendMessage(message);
}

}  // namespace salon
