/*
 * Both press handlers end in Send_, which passes the text in mess to the receiver object, or logs
 * a warning when none is set.
 */
#include "game/flow/PressButtonInDialogQuit.hpp"

#include "platform/core/Log.hpp"

namespace salon {

void PressButtonInDialogQuit::OnMouseDown() { Send_(); }
void PressButtonInDialogQuit::OnPointerDown(engine::PointerEventData&) { Send_(); }

void PressButtonInDialogQuit::Send_() {
    if (engine::GameObject* receiver = OJReceive.Get()) receiver->SendMessage(mess);
    else engine::Log::Warning("dialog button '" + gameObject()->name + "' has no receiver for '" + mess + "'");
}

}  // namespace salon
