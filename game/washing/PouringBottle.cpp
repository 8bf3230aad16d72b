/*
 * Common pouring behaviour for bottles. When the TargetHead collider enters the trigger, the
 * bottle calls StopMove on its DrapItem, jumps to the origin and starts the pour animation, once
 * only. ShowNextDrop_ reveals one drop per call, with indexshow as the running position, and
 * EndPour_ sends the bottle home.
 */
#include "game/washing/PouringBottle.hpp"

#include <string>

#include "game/sound/SoundGate.hpp"
#include "game/tools/DrapItem.hpp"
#include "game/washing/ToolReturn.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider2D.hpp"

namespace salon {

void PouringBottle::Start() { PlayAudioEffShow(); }

void PouringBottle::PlayOwn_(const std::shared_ptr<const engine::AudioClip>& clip) {
    SoundGate::Play(gameObject()->GetComponent<engine::AudioSource>(), clip, 1.0f, false);
}

void PouringBottle::PlayAudioEffShow() { PlayOwn_(audioshow); }
void PouringBottle::PlayAudioEffTaobot() { PlayOwn_(audiotaobot); }

void PouringBottle::OnTriggerEnter2D(engine::Collider2D& other) {
    if (poured_ || !TargetHead || TargetHead.Get() != &other) return;
    // Set before the animator lookup, so a bottle without an animator logs its error once, not on
    // each contact.
    poured_ = true;
    if (auto* drap = gameObject()->GetComponent<DrapItem>()) drap->StopMove(false);
    transform()->SetPosition({0, 0, 0});
    auto* animator = gameObject()->GetComponent<engine::Animator>();
    if (!animator) {
        engine::Log::Error("bottle '" + gameObject()->name + "': no animator to pour with; the washing stops here");
        return;
    }
    animator->SetEnabled(true);
    animator->SetInteger(engine::Animator::kState, kPourState);
}

void PouringBottle::ShowNextDrop_(const std::vector<engine::Ref<engine::GameObject>>& drops) {
    // With two drops and a start at 0, the calls show 0 and 1; a third only logs and leaves
    // indexshow at 2.
    if (indexshow < 0 || indexshow >= static_cast<std::int32_t>(drops.size())) {
        engine::Log::Warning("bottle '" + gameObject()->name + "': asked for drop " + std::to_string(indexshow) +
                             " of " + std::to_string(drops.size()) + "; none shown");
        return;
    }
    // An empty entry still plays the sound and is counted, so later calls reach the drops after
    // it.
    if (auto* drop = drops[static_cast<size_t>(indexshow)].Get()) drop->SetActive(true);
    PlayAudioEffTaobot();
    ++indexshow;
}

void PouringBottle::EndPour_() {
    if (auto* drap = gameObject()->GetComponent<DrapItem>()) drap->SetPosDefault_NotMoveEff();
    SlideHomeLater(*this, gameObject());
}

}  // namespace salon
