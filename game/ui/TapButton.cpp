/*
 * Turns a press and release into one message: the press squashes the button through HeldSquash,
 * and the release restores it, then checks pause, pointer place and receiver before sending.
 */
#include "game/ui/TapButton.hpp"

#include "game/ui/PointerOnObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider2D.hpp"

namespace salon {

void TapButton::OnMouseDown() {
    if (world().time().paused()) return;
    squash_.Press(*transform(), kHeldScale);
}

void TapButton::OnDisable() { squash_.Release(*transform()); }

void TapButton::OnMouseUp() {
    // Released before the checks, so a button let go during a pause or off its collider still gets
    // its scale back.
    const bool wasHeld = squash_.Release(*transform());
    engine::World& w = world();
    if (!wasHeld || w.time().paused()) return;
    // A finger that slid off the button before lifting changed its mind.
    if (gameObject()->GetComponent<engine::Collider2D>() && !PointerIsOver(*gameObject())) return;
    engine::GameObject* target = receiver.Get();
    if (!target) {
        engine::Log::Warning("button '" + gameObject()->name + "' has no receiver for '" + message + "'");
        return;
    }
    target->SendMessage(message);
}

}  // namespace salon
