/*
 * Leads from the end of play to the finish popup, by way of a checklist if the level has one.
 * Finish opens the checklist, and the popup then waits for ShowPopupFinish or its delayed variant
 * to be called.
 */
#include "game/level/FinishScreen.hpp"

#include "game/sound/SoundEffect.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon {

const engine::MethodTable& FinishScreen::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<FinishScreen>({
        {"Finish", &FinishScreen::Finish},
        {"Call_ShowPopupFinish", &FinishScreen::Call_ShowPopupFinish},
        {"ShowPopupFinish", &FinishScreen::ShowPopupFinish},
    });
    return table;
}

void FinishScreen::Finish() {
    engine::GameObject* checklist = PopupChecklist.Get();
    // Without a checklist there is nothing to confirm, so the popup comes at once.
    if (!checklist) {
        ShowPopupFinish();
        return;
    }
    if (SoundEffect* sounds = SoundEffect::Find(world())) sounds->PlayAudioShowChecklist();
    checklist->SetActive(true);
}

void FinishScreen::Call_ShowPopupFinish() {
    engine::Log::Info("Call_ShowPopupFinish");
    // The checklist stays up during this delay, because only ShowPopupFinish hides it.
    Invoke(&FinishScreen::ShowPopupFinish, kFinishDelay);
}

// Each object is optional on its own; a missing popup is logged, yet the next button and the
// checklist are still hidden.
void FinishScreen::ShowPopupFinish() {
    if (engine::GameObject* next = btNext.Get()) next->SetActive(false);
    if (SoundEffect* sounds = SoundEffect::Find(world())) sounds->PlayAudioFinishScreen();
    if (engine::GameObject* popup = PopupFinish.Get()) popup->SetActive(true);
    else engine::Log::Warning("finish screen '" + gameObject()->name + "': no finish popup to show");
    if (engine::GameObject* checklist = PopupChecklist.Get()) checklist->SetActive(false);
}

}  // namespace salon
