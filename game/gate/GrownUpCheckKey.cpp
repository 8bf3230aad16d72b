/*
 * Squashes the key on press and restores it on release or disable; the slot is sent only when
 * Release succeeds with the pointer still over the key.
 */
#include "game/gate/GrownUpCheckKey.hpp"

#include "game/ui/PointerOnObject.hpp"

namespace salon {

void GrownUpCheckKey::OnMouseDown() { squash_.Press(*transform(), kHeldScale); }

void GrownUpCheckKey::OnDisable() { squash_.Release(*transform()); }

void GrownUpCheckKey::OnMouseUp() {
    if (!squash_.Release(*transform()) || !PointerIsOver(*gameObject())) return;
    if (auto* c = check.Get()) c->Choose(slot);
}

}  // namespace salon
