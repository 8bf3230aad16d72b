/*
 * Rescales the key while it is pressed, and passes its slot to the check only when a press that
 * began here is also released over it.
 */
#include "game/shell/GrownUpCheckKey.hpp"

#include "game/ui/PointerOnObject.hpp"

namespace salon {

void GrownUpCheckKey::OnMouseDown() {
    held_ = true;
    scale_ = transform()->localScale();
    transform()->SetLocalScale({scale_.x * kHeldScale, scale_.y * kHeldScale, scale_.z});
}

void GrownUpCheckKey::Unsquash_() {
    if (!held_) return;
    held_ = false;
    transform()->SetLocalScale(scale_);
}

void GrownUpCheckKey::OnDisable() { Unsquash_(); }

void GrownUpCheckKey::OnMouseUp() {
    // Read first, because Unsquash_ clears held_.
    const bool wasHeld = held_;
    Unsquash_();
    if (!wasHeld || !PointerIsOver(*gameObject())) return;
    if (auto* c = check.Get()) c->Choose(slot);
}

}  // namespace salon
