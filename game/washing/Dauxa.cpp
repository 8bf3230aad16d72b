/*
 * Runs the conditioner pour in the same steps as the shampoo, except that Next enables the
 * CleanDauxa on the second drop and then destroys the bottle.
 */
#include "game/washing/Dauxa.hpp"

#include "game/washing/CleanDauxa.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon {

const engine::MethodTable& Dauxa::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<Dauxa>({
        {"ShowBotdauxa", &Dauxa::ShowBotdauxa},
        {"Done", &Dauxa::Done},
        {"Next", &Dauxa::Next},
        {"PlayAudioEffShow", &Dauxa::PlayAudioEffShow},
        {"PlayAudioEffTaobot", &Dauxa::PlayAudioEffTaobot},
    });
    return table;
}

void Dauxa::ShowBotdauxa() { ShowNextDrop_(Giotdauxa); }

void Dauxa::Done() {
    EndPour_();
    Invoke(&Dauxa::Next, kNextDelay);
}

void Dauxa::Next() {
    // A list of fewer than two drops, an empty reference and a drop without CleanDauxa all end in
    // the error branch; the bottle is destroyed either way.
    engine::GameObject* drop = Giotdauxa.size() > 1 ? Giotdauxa[1].Get() : nullptr;
    if (auto* rubbing = drop ? drop->GetComponent<CleanDauxa>() : nullptr) rubbing->SetEnabled(true);
    else engine::Log::Error("conditioner '" + gameObject()->name + "': its second drop has no CleanDauxa; the washing stops here");
    world().Destroy(gameObject());
}

}  // namespace salon
