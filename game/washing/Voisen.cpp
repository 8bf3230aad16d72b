/*
 * Wets the hair while the shower is held over it, then hands over to the next tool. Each trigger
 * call from Target lowers the hair's sprite colour a little. Once that colour matches the wet one,
 * the tool is put back through its DrapItem and Next is scheduled, which switches on NextItem and
 * destroys the tool.
 */
#include "game/washing/Voisen.hpp"

#include <algorithm>
#include <utility>

#include "game/sound/SoundGate.hpp"
#include "game/tools/DrapItem.hpp"
#include "game/washing/ToolReturn.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon {

const engine::MethodTable& Voisen::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<Voisen>({
        {"Next", &Voisen::Next},
        {"PlayAudioEffShow", &Voisen::PlayAudioEffShow},
    });
    return table;
}

void Voisen::Start() { PlayAudioEffShow(); }

void Voisen::PlayAudioEffShow() {
    SoundGate::Play(gameObject()->GetComponent<engine::AudioSource>(), audioshow, 1.0f, false);
}

void Voisen::OnTriggerStay2D(engine::Collider2D& other) {
    if (done_ || !Target || Target.Get() != &other) return;
    if (auto* h = Help.Get(); h && h->activeSelf()) h->SetActive(false);
    auto* hair = other.gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!hair) {
        if (!std::exchange(warnedNoSprite_, true))
            engine::Log::Warning("shower '" + gameObject()->name + "': hair '" + other.gameObject()->name +
                                 "' has no sprite renderer to wet");
        return;
    }
    // Only darkens towards the wet colour; a channel already below it is raised to it at once.
    engine::Color c = hair->color;
    // The clamp makes each channel land on its target: with a wet red of 0.6, 0.6004 becomes
    // max(0.5994, 0.6) = 0.6, not a value just below it.
    c.r = std::max(c.r - kWetStep, HairColorNew.r);
    c.g = std::max(c.g - kWetStep, HairColorNew.g);
    c.b = std::max(c.b - kWetStep, HairColorNew.b);
    hair->color = c;
    // Alpha is never wetted, so it cannot decide: the wet colour is matched at the hair's own alpha.
    engine::Color wet = HairColorNew;
    wet.a = c.a;
    if (!engine::Color::Same(c, wet)) return;

    // The hair can stay in the trigger after this, so the flag keeps later calls from scheduling
    // Next again.
    done_ = true;
    if (auto* drap = mydrap.Get()) {
        drap->StopMove(true);
        drap->SetPosDefault_MoveEff();
        // The slide starts after 1 s and Next destroys the tool after 2 s, so kNextDelay has to
        // leave room for both.
        SlideHomeLater(*this, drap->gameObject());
    } else {
        engine::Log::Warning("shower '" + gameObject()->name + "': no DrapItem set; it stays where it is");
    }
    Invoke(&Voisen::Next, kNextDelay);
}

void Voisen::Next() {
    if (auto* next = NextItem.Get()) next->SetActive(true);
    else engine::Log::Error("shower '" + gameObject()->name + "': no next tool to show; the washing stops here");
    if (auto* drap = mydrap.Get()) world().Destroy(drap->gameObject());
}

}  // namespace salon
