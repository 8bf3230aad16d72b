/*
 * Plays one speech bubble from opening to its own removal as a chain in which each step starts the
 * next. The end of the growing tween starts the spoken line, a timed call closes the bubble, and
 * the end of the shrinking tween sends Message and destroys the object. A missing bubble, speaker
 * or line clip is skipped or replaced by a fixed time, so the receiver still gets its message.
 */
#include "game/talk/PopupDanchuyen.hpp"

#include "game/talk/PopupSound.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/tween/Tween.hpp"

namespace salon {

const engine::MethodTable& PopupDanchuyen::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<PopupDanchuyen>({
        {"ShowPopup", &PopupDanchuyen::ShowPopup},
        {"PlayAudioPopup", &PopupDanchuyen::PlayAudioPopup},
        {"ClosePopup", &PopupDanchuyen::ClosePopup},
        {"DestroyPopup", &PopupDanchuyen::DestroyPopup},
    });
    return table;
}

void PopupDanchuyen::Awake() {
    // Start's tween grows the bubble from here; left at its laid-out size it would show open at
    // once.
    if (auto* bubble = root.Get()) bubble->transform()->SetLocalScale({0, 0, 0});
}

void PopupDanchuyen::Start() {
    if (!root) engine::Log::Warning("PopupDanchuyen '" + gameObject()->name + "': no root bubble to open; it talks without one");
    CharPopupTmp = Speaker_();
    if (auto* speaker = CharPopupTmp.Get()) speaker->SetActive(true);
    else
        engine::Log::Warning("PopupDanchuyen '" + gameObject()->name + "': no picture for speaker " +
                             std::to_string(static_cast<int>(chartype)) + "; the bubble opens without one");
    ShowPopup();
}

void PopupDanchuyen::ShowPopup() {
    PlayAudio(Audio_ZoomOut);
    ScaleRoot_({1, 1, 1}, kOpenSeconds, &PopupDanchuyen::PlayAudioPopup);
}

void PopupDanchuyen::PlayAudio(const std::shared_ptr<const engine::AudioClip>& clip) {
    PlayPopupSound(gameObject()->GetComponent<engine::AudioSource>(), clip);
}

void PopupDanchuyen::PlayAudioPopup() {
    SetSpeaking_(true);
    PlayAudio(Audio_Popup);
    // The line's length is the bubble's clock; without one it keeps a fixed time, so the scene
    // waiting for its message still goes on.
    if (!Audio_Popup)
        engine::Log::Warning("PopupDanchuyen '" + gameObject()->name + "': no Audio_Popup; the bubble closes after " +
                             std::to_string(static_cast<int>(kNoLineSeconds)) + " s");
    // A 2.5 s line closes after 2.5 + 1 = 3.5 s, counted from when the bubble is fully open.
    Invoke(&PopupDanchuyen::ClosePopup, Audio_Popup ? Audio_Popup->length() + kAfterLineSeconds : kNoLineSeconds);
}

void PopupDanchuyen::ClosePopup() {
    // The closing sound shares this source with the line, so the line is stopped first.
    if (auto* source = gameObject()->GetComponent<engine::AudioSource>()) source->Stop();
    PlayAudio(Audio_ZoomIn);
    SetSpeaking_(false);
    ScaleRoot_({0, 0, 0}, kCloseSeconds, &PopupDanchuyen::DestroyPopup);
}

void PopupDanchuyen::DestroyPopup() {
    if (auto* receiver = ControlReceiveMess.Get()) receiver->SendMessage(Message);
    world().Destroy(gameObject());
}

engine::GameObject* PopupDanchuyen::Speaker_() const {
    switch (chartype) {
        case CharType::Mom: return MomPopup.Get();
        case CharType::Dad: return DadPopup.Get();
        case CharType::Baby: return BabyPopup.Get();
        case CharType::Nhanvien: return NhanvienPopup.Get();
    }
    // Reached only if chartype holds a number outside the four; Start then warns and goes on.
    return nullptr;
}

void PopupDanchuyen::SetSpeaking_(bool on) const {
    if (auto* speaker = CharPopupTmp.Get())
        if (auto* animator = speaker->GetComponent<engine::Animator>()) animator->SetEnabled(on);
}

void PopupDanchuyen::ScaleRoot_(engine::Vector3 scale, float seconds, void (PopupDanchuyen::*then)()) {
    engine::GameObject* bubble = root.Get();
    // Without a bubble the next step runs inside this call, so Start goes straight on to the line.
    if (!bubble) return (this->*then)();
    // The tween may outlive the popup; the Ref then yields null and the chain ends quietly.
    engine::Ref<PopupDanchuyen> self(this);
    // The library's default ease, the soft landing.
    engine::Tween::Scale(bubble->transform(), scale, seconds).OnComplete([self, then] {
        if (auto* popup = self.Get()) (popup->*then)();
    });
}

}  // namespace salon
