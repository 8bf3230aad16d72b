/*
 * Runs one speech bubble as a chain in which each step starts the next: Awake shrinks it to
 * nothing, Start grows it, PlayAudioPopup talks and sets a timer, ClosePopup shrinks it, and
 * MessCustom reports and destroys the object. Tween ends and the timer carry the chain, and a
 * missing bubble skips the tweens without breaking it. The opening sound, the line and the closing
 * sound share one audio source.
 */
#include "game/talk/MollyTalk.hpp"

#include "game/talk/PopupSound.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/tween/Tween.hpp"

namespace salon {

const engine::MethodTable& MollyTalk::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<MollyTalk>({
        {"PlayAudioPopup", &MollyTalk::PlayAudioPopup},
        {"ClosePopup", &MollyTalk::ClosePopup},
        {"MessCustom", &MollyTalk::MessCustom},
    });
    return table;
}

void MollyTalk::Awake() {
    if (auto* bubble = root.Get()) bubble->transform()->SetLocalScale({0, 0, 0});
}

void MollyTalk::Start() {
    PlayAudioZoom(audiopopup_phongto);
    engine::GameObject* bubble = root.Get();
    // Without a bubble there is nothing to grow: the line is still said, so the scene goes on.
    if (!bubble) {
        engine::Log::Warning("MollyTalk '" + gameObject()->name + "': no root bubble to open; it talks without one");
        return PlayAudioPopup();
    }
    // The tween may outlast this component, so the callback holds a Ref and does nothing once the
    // component is gone.
    engine::Ref<MollyTalk> self(this);
    engine::Tween::Scale(bubble->transform(), {1.2f, 1.2f, 1}, kOpenSeconds)
        .SetEase(engine::Ease::OutBounce)
        .OnComplete([self] {
            if (auto* talk = self.Get()) talk->PlayAudioPopup();
        });
}

void MollyTalk::PlayAudioZoom(const std::shared_ptr<const engine::AudioClip>& clip) { PlayPopupSound(Source_(), clip); }

void MollyTalk::PlayAudioPopup() {
    SetTalking_(kTalking);
    PlayAudioZoom(audiopopup);
    // The clip alone sets the time, sound on or off, so a muted child reads the bubble as long.
    Invoke(&MollyTalk::ClosePopup, audiopopup ? audiopopup->length() + kAfterLineSeconds : kNoLineSeconds);
}

void MollyTalk::ClosePopup() {
    if (auto* source = Source_()) source->Stop();
    PlayAudioZoom(audiopopup_thunho);
    SetTalking_(kSilent);
    // Drops any timed call still pending, so a close that came early is not followed by a second
    // one.
    CancelInvoke();
    engine::GameObject* bubble = root.Get();
    if (!bubble) return MessCustom();
    engine::Ref<MollyTalk> self(this);
    engine::Tween::Scale(bubble->transform(), {0, 0, 0}, kCloseSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (auto* talk = self.Get()) talk->MessCustom();
        });
}

void MollyTalk::MessCustom() {
    // Sent before the object is destroyed, while mess is still there to read.
    if (auto* receiver = ReceiveMessOJ.Get()) receiver->SendMessage(mess);
    world().Destroy(gameObject());
}

engine::AudioSource* MollyTalk::Source_() const { return gameObject()->GetComponent<engine::AudioSource>(); }

void MollyTalk::SetTalking_(int state) const {
    if (auto* molly = CharMolly.Get()) molly->SetInteger(engine::Animator::kState, state);
}

}  // namespace salon
