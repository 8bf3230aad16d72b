#include "game/level/Target.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/tween/Tween.hpp"

namespace salon {

void Target::OnMouseDown() {
    if (world().time().paused()) return;
    if (IsShow) {
        // The flag changes at the press, not at the end of the turn, so the look already counts as
        // closed while the card still shrinks.
        IsShow = false;
        ZoomIn_();
    } else {
        IsShow = true;
        ZoomOut_();
    }
}

void Target::ZoomOut_() {
    SetOwnCollider_(false);
    SetItemsTouchable_(false);
    if (engine::GameObject* tray = Canvas.Get()) {
        // Read before the tray is hidden; afterwards it would read false and the tray would never
        // return.
        trayWasShown_ = tray->activeSelf();
        tray->SetActive(false);
    }
    Turn_(kShownAt, kShownScale);
}

void Target::ZoomIn_() {
    SetOwnCollider_(false);
    SetItemsTouchable_(true);
    if (engine::GameObject* tray = Canvas.Get(); tray && trayWasShown_) tray->SetActive(true);
    Turn_(kCornerAt, kCornerScale);
}

void Target::SetItemsTouchable_(bool on) {
    if (on) {
        // Only what the zoom switched off comes back: a tool still asleep, or done with its work,
        // stays untouchable.
        for (const engine::Ref<engine::Collider2D>& off : switchedOff_)
            if (engine::Collider2D* collider = off.Get()) collider->SetEnabled(true);
        switchedOff_.clear();
        return;
    }
    for (engine::GameObject* item : world().FindGameObjectsWithTag(kItemTag))
        if (auto* collider = item->GetComponent<engine::Collider2D>(); collider && collider->enabled()) {
            collider->SetEnabled(false);
            switchedOff_.emplace_back(collider);
        }
}

void Target::SetOwnCollider_(bool on) {
    if (auto* collider = gameObject()->GetComponent<engine::Collider2D>()) {
        collider->SetEnabled(on);
    } else if (!on) {
        // Without it the card cannot be pressed again and the tray would stay hidden for good.
        engine::Log::Warning("target card '" + gameObject()->name + "' has no collider to press");
    }
}

void Target::Turn_(engine::Vector3 at, engine::Vector3 scale) {
    engine::Transform* t = transform();
    engine::Tween::MoveLocal(t, at, kTurnSeconds);
    engine::Tween::Scale(t, scale, kTurnSeconds);
    // The collider comes back only when the turn ends: a second press meanwhile is not possible.
    engine::Tween::RotateBy(t, 360.0f, kTurnSeconds).OnComplete([self = engine::Ref<Target>(this)] {
        // The card may be destroyed during the turn, hence the check.
        if (Target* card = self.Get()) card->SetOwnCollider_(true);
    });
}

}  // namespace salon
