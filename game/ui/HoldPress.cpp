/*
 * Turns a long press into one message. The pointer callbacks only set flags; Update does the work
 * once per frame: it drops a hold whose pointer has left, moves the fill level towards 1 or 0,
 * redraws when the level changed and sends the message when it reaches 1.
 */
#include "game/ui/HoldPress.hpp"

#include <algorithm>

#include "game/ui/PointerOnObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"

namespace salon {

void HoldPress::Start() { Draw_(); }

void HoldPress::OnMouseDown() {
    if (world().time().paused()) return;
    held_ = true;
    sent_ = false;
}

void HoldPress::OnMouseUp() { held_ = false; }

void HoldPress::OnDisable() {
    held_ = false;
    filled_ = 0;
    Draw_();
}

void HoldPress::Update() {
    engine::World& w = world();
    if (w.time().paused()) return;
    if (held_) {
        // A finger that slid away has given up: it must come back down to start again.
        const auto* input = w.Get<engine::Input>();
        if (!input || !input->GetMouseButton(0) || !PointerIsOver(*gameObject())) held_ = false;
    }
    const float dt = w.time().deltaTime();
    const float before = filled_;
    // The floor of 1e-3 keeps a zero or negative `seconds` from breaking the division.
    if (held_) filled_ = std::min(1.0f, filled_ + dt / std::max(seconds, 1e-3f));
    else filled_ = std::max(0.0f, filled_ - dt / kDrainSeconds);
    if (filled_ != before) Draw_();
    if (!held_ || sent_ || filled_ < 1.0f) return;
    // Set before the receiver lookup, so a missing receiver is logged once per press, not on every
    // frame.
    sent_ = true;
    engine::GameObject* target = receiver.Get();
    if (!target) {
        engine::Log::Warning("hold button '" + gameObject()->name + "' has no receiver for '" + message + "'");
        return;
    }
    target->SendMessage(message);
}

// Each piece lights in turn; the one being filled fades in, so the ring grows smoothly.
void HoldPress::Draw_() {
    const float pieces = static_cast<float>(ring.size());
    for (size_t i = 0; i < ring.size(); ++i) {
        engine::SpriteRenderer* piece = ring[i].Get();
        if (!piece) continue;
        // With 4 pieces at 0.6 the product is 2.4: pieces 0 and 1 get 1, piece 2 gets 0.4, piece 3
        // gets 0.
        const float lit = std::clamp(filled_ * pieces - static_cast<float>(i), 0.0f, 1.0f);
        piece->color.a = lit;
        piece->SetEnabled(lit > 0);
    }
    if (engine::SpriteRenderer* t = track.Get()) t->SetEnabled(filled_ > 0);
}

}  // namespace salon
