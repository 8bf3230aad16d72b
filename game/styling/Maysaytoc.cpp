/*
 * Adds up the time the dryer touches hair boxes and, once there is enough, ends the drag, clears
 * the highlights, shows the tangles and wakes the next tool. The comb calls the same
 * SetColorNormal again when its own work is done.
 */
#include "game/styling/Maysaytoc.hpp"

#include <algorithm>

#include "game/hair/HairComponent.hpp"
#include "game/sound/SoundEffect.hpp"
#include "game/tools/ActiveToPlay.hpp"
#include "game/tools/DrapItem.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider2D.hpp"

namespace salon {

const engine::MethodTable& Maysaytoc::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::Of<Maysaytoc>({{"SetColorNormal", &Maysaytoc::SetColorNormal}});
    return table;
}

void Maysaytoc::SetColorNormal() {
    for (auto& ref : Hair)
        if (auto* piece = ref.Get()) piece->SetColor_IsNormal();
}

void Maysaytoc::OnTriggerStay2D(engine::Collider2D& other) {
    // Several boxes can report in the step that ends the drying: finish once.
    if (finished_) return;
    const std::string& tag = other.gameObject()->tag;
    if (std::find(kHairBoxTags.begin(), kHairBoxTags.end(), tag) == kHairBoxTags.end()) return;
    // The sum is kept when the dryer leaves the hair: 4 s now and 2 s later finish it.
    time += world().time().deltaTime();
    if (time >= kDrySeconds) FinishDrying_();
}

void Maysaytoc::FinishDrying_() {
    finished_ = true;
    auto* drap = gameObject()->GetComponent<DrapItem>();
    // Ends the drag and cancels the tool's pending return, so nothing moves or re-enables it after
    // it is put home below.
    if (drap) drap->StopMove(true);
    SetColorNormal();
    for (auto& ref : Tocroi)
        if (auto* lock = ref.Get()) lock->SetActive(true);
    if (auto* sound = SoundPlay.Get()) sound->PlayAudioFinishAction();
    if (drap) drap->SetPosDefault_NotMoveEff();
    if (auto* comb = NextItem.Get()) comb->Active();
    else engine::Log::Error("dryer '" + gameObject()->name + "': no comb to wake; the styling stops here");
}

}  // namespace salon
