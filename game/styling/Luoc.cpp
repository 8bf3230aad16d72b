/*
 * Combs tangled locks away and then hands the scene on to the next step. While the comb touches a
 * lock, OnTriggerStay2D fades it and raises Check; Update waits until Find gives no more tangles,
 * puts the tool back, plays the closing effects and schedules HandOver_. That last step resets the
 * dryer's colour, removes the remaining tangled pieces and swaps the two GUI objects.
 */
#include "game/styling/Luoc.hpp"

#include "game/level/EffDoneAction.hpp"
#include "game/sound/SoundEffect.hpp"
#include "game/sound/SoundGate.hpp"
#include "game/styling/Maysaytoc.hpp"
#include "game/tools/DrapItem.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon {

const engine::MethodTable& Luoc::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<Luoc>({{"HandOver_", &Luoc::HandOver_}});
    return table;
}

void Luoc::OnTriggerStay2D(engine::Collider2D& other) {
    engine::GameObject* lock = other.gameObject();
    // A lock already marked for destruction can still be touched, and is skipped so that it isn't
    // faded or destroyed twice.
    if (lock->name != kTangleName || lock->destroying()) return;
    Check = true;
    // One stroke's sound at a time, not one per physics step.
    auto* source = gameObject()->GetComponent<engine::AudioSource>();
    if (source && !source->isPlaying()) SoundGate::Play(source, audioClean, 1.0f, false);
    auto* picture = lock->GetComponent<engine::SpriteRenderer>();
    if (!picture) {
        engine::Log::Warning("comb '" + gameObject()->name + "': a tangled lock has no picture to fade; removed at once");
        world().Destroy(lock);
        return;
    }
    // One step per trigger call, so the time a lock takes to go depends on how long the comb stays
    // on it.
    picture->color.a -= kFadeStep;
    if (picture->color.a <= kGoneAlpha) world().Destroy(lock);
}

void Luoc::Update() {
    // Check keeps a scene with no tangles from finishing before the comb has touched one.
    if (world().time().paused() || !Check || world().Find(kTangleName)) return;
    // Lowered at once, so the ending runs a single time and not on each frame until HandOver_.
    Check = false;
    if (auto* drap = gameObject()->GetComponent<DrapItem>()) {
        drap->StopMove(true);
        drap->SetPosDefault_NotMoveEff();
    }
    if (auto* sound = SoundPlay.Get()) sound->PlayAudioFinishAction();
    if (auto* fx = EffManager.Get()) fx->CreatEff(EffTransform.Get());
    Invoke(&Luoc::HandOver_, kHandOverDelay);
}

void Luoc::HandOver_() {
    engine::Transform* parent = transform()->parent();
    // Relies on child order: the dryer has to be the first child of the comb's parent.
    auto* dryer = parent && parent->childCount() > 0 ? parent->GetChild(0)->gameObject()->GetComponent<Maysaytoc>() : nullptr;
    if (dryer) dryer->SetColorNormal();
    else engine::Log::Warning("comb '" + gameObject()->name + "': no dryer first under its parent; highlights left as they are");
    // The long outer locks' second child is the tangled look; it goes with the combing.
    engine::World& w = world();
    // The count is tested because GetChild(1) needs a second child; a piece with fewer is left
    // alone.
    for (const char* name : {"L3", "R3"})
        if (engine::GameObject* piece = w.Find(name); piece && piece->transform()->childCount() > 1)
            w.Destroy(piece->transform()->GetChild(1)->gameObject());
    if (auto* next = NextGui.Get()) next->SetActive(true);
    if (auto* current = CurrentGui.Get()) w.Destroy(current);
}

}  // namespace salon
