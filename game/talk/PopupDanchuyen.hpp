#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace engine {
class AudioSource;
}

namespace salon {

// A chat bubble with one of four speakers: grows, the speaker talks its line, shrinks, tells
// ControlReceiveMess it is done and removes its own object.
class PopupDanchuyen final : public engine::Cloneable<PopupDanchuyen> {
public:
    enum class CharType : std::int32_t { Mom = 0, Dad = 1, Baby = 2, Nhanvien = 3 };

    engine::Ref<engine::GameObject> root;
    std::shared_ptr<const engine::AudioClip> Audio_Popup;
    std::shared_ptr<const engine::AudioClip> Audio_ZoomOut;
    std::shared_ptr<const engine::AudioClip> Audio_ZoomIn;
    CharType chartype = CharType::Mom;
    engine::Ref<engine::GameObject> MomPopup;
    engine::Ref<engine::GameObject> DadPopup;
    engine::Ref<engine::GameObject> BabyPopup;
    engine::Ref<engine::GameObject> NhanvienPopup;
    engine::Ref<engine::GameObject> ControlReceiveMess;
    std::string Message;

    static constexpr float kOpenSeconds = 1.0f;
    static constexpr float kCloseSeconds = 1.0f;
    static constexpr float kAfterLineSeconds = 1.0f;
    // How long a bubble without its line stays open, as the other popup does.
    static constexpr float kNoLineSeconds = 3.0f;

    engine::GameObject* CharPopupTmp_() const { return CharPopupTmp.Get(); }

    void Awake() override;
    void Start() override;
    const engine::MethodTable& Methods() const override;

private:
    void ShowPopup();
    void PlayAudio(const std::shared_ptr<const engine::AudioClip>& clip);
    void PlayAudioPopup();
    void ClosePopup();
    void DestroyPopup();
    engine::GameObject* Speaker_() const;
    void SetSpeaking_(bool on) const;
    // Runs `then` once the bubble has reached `scale`, or at once when there is no bubble.
    void ScaleRoot_(engine::Vector3 scale, float seconds, void (PopupDanchuyen::*then)());

    engine::Ref<engine::GameObject> CharPopupTmp;
};

}  // namespace salon
