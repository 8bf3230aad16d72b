/*
 * Turns drag time into rub steps that take one lather group through two phases. Until DoneAction1
 * is set each step fades the lather in and the layer under it out; after that each step fades the
 * lather out. When it is gone DoneAction2 ends the rubbing, and a delayed NextGr tells
 * ControlLamtoc.
 */
#include "game/washing/CleanDauxa.hpp"

#include <utility>

#include "game/character/CharControl.hpp"
#include "game/run/ControlLamtoc.hpp"
#include "game/washing/BubbleManager.hpp"
#include "game/washing/RubHint.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon {

const engine::MethodTable& CleanDauxa::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<CleanDauxa>({{"NextGr", &CleanDauxa::NextGr}});
    return table;
}

void CleanDauxa::Start() {
    if (auto* h = Help.Get()) h->SetActive(true);
}

void CleanDauxa::Update() { ReshowRubHint(world(), Help, DoneAction2); }

void CleanDauxa::OnMouseDrag() {
    if (world().time().paused() || !enabled() || DoneAction2) return;
    HideRubHint(Help);
    BubbleManager* lather = BubbleManagerShow.Get();
    if (!lather) {
        // Both phases step this group: without it the washing could never end.
        if (!std::exchange(warnedNoLather_, true))
            engine::Log::Warning("conditioner '" + gameObject()->name + "': no lather group set; rubbing does nothing");
        return;
    }
    // Take may give several steps for one frame. DoneAction2 is tested before each, since a step
    // past the end would schedule NextGr again.
    for (int n = rubbed_.Take(world().time().frameDeltaTime); n > 0 && !DoneAction2; --n) RubOnce_(*lather);
}

void CleanDauxa::RubOnce_(BubbleManager& lather) {
    if (!DoneAction1) {
        // Its result is not used: the lather alone decides when the phase ends.
        if (auto* under = BubbleManagerClean.Get()) under->Clean();
        if (lather.Show()) DoneAction1 = true;
        return;
    }
    if (!lather.Clean()) return;
    if (auto* fx = EffDone.Get()) fx->SetActive(true);
    if (auto* customer = Char.Get()) customer->Smile();
    DoneAction2 = true;
    Invoke(&CleanDauxa::NextGr, kNextGroupDelay);
}

void CleanDauxa::NextGr() {
    if (auto* control = Control.Get()) control->DoneGrGoidau();
    else engine::Log::Error("conditioner '" + gameObject()->name + "': no stage control set; styling never starts");
}

}  // namespace salon
