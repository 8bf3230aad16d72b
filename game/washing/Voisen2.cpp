/*
 * Shrinks the foam the shower touches, and hands over when no foam is found any more. The trigger
 * callback only shrinks foam and sets Check; Update does the searching and finishing. A shower
 * that has touched no foam therefore never finishes, even if the scene has none.
 */
#include "game/washing/Voisen2.hpp"

#include "game/sound/SoundGate.hpp"
#include "game/tools/DrapItem.hpp"
#include "game/washing/ToolReturn.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider2D.hpp"

namespace salon {

const engine::MethodTable& Voisen2::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<Voisen2>({
        {"Next", &Voisen2::Next},
        {"PlayAudioEffShow", &Voisen2::PlayAudioEffShow},
    });
    return table;
}

void Voisen2::Start() { PlayAudioEffShow(); }

void Voisen2::PlayAudioEffShow() {
    SoundGate::Play(gameObject()->GetComponent<engine::AudioSource>(), audioshow, 1.0f, false);
}

void Voisen2::OnTriggerStay2D(engine::Collider2D& other) {
    engine::GameObject* foam = other.gameObject();
    // Foam already being destroyed is skipped, so it neither shrinks further nor sets Check again.
    if (foam->name != kFoamName || foam->destroying()) return;
    if (auto* h = Help.Get(); h && h->activeSelf()) h->SetActive(false);
    Check = true;
    engine::Transform* t = foam->transform();
    engine::Vector3 s = t->localScale();
    s.x -= kShrinkStep;
    s.y -= kShrinkStep;
    t->SetLocalScale(s);
    // Only x decides. Foam at 0.52 goes through 0.47, 0.42, 0.37 and 0.32, and is destroyed at
    // 0.27, well before its scale could reach zero and turn negative.
    if (s.x < kGoneScale) world().Destroy(foam);
}

void Voisen2::Update() {
    // Foam that is merely hidden counts as gone: Find sees active objects only.
    if (world().time().paused() || !Check || world().Find(kFoamName)) return;
    // Cleared so that the following frames do not schedule Next again while it waits.
    Check = false;
    if (auto* drap = mydrap.Get()) {
        drap->StopMove(false);
        drap->SetPosDefault_MoveEff();
        SlideHomeLater(*this, drap->gameObject());
    } else {
        engine::Log::Warning("rinse shower '" + gameObject()->name + "': no DrapItem set; it stays where it is");
    }
    Invoke(&Voisen2::Next, kNextDelay);
}

void Voisen2::Next() {
    if (auto* next = NextItem.Get()) next->SetActive(true);
    else engine::Log::Error("rinse shower '" + gameObject()->name + "': no next tool to show; the washing stops here");
    if (auto* drap = mydrap.Get()) world().Destroy(drap->gameObject());
}

}  // namespace salon
