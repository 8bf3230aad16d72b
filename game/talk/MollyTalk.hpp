#pragma once
#include <memory>
#include <string>

#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace engine {
class AudioSource;
}

namespace salon {

// The salon helper's speech bubble: bounces open, says its line, shrinks away, tells
// ReceiveMessOJ it is done and removes its own object. Lives once; another line is another popup.
class MollyTalk final : public engine::Cloneable<MollyTalk> {
public:
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Animator> CharMolly;
    std::shared_ptr<const engine::AudioClip> audiopopup;
    std::shared_ptr<const engine::AudioClip> audiopopup_phongto;
    std::shared_ptr<const engine::AudioClip> audiopopup_thunho;
    engine::Ref<engine::GameObject> ReceiveMessOJ;
    std::string mess;

    static constexpr float kOpenSeconds = 1.0f;
    static constexpr float kCloseSeconds = 0.7f;
    // How long the bubble stays open past its line, and without one.
    static constexpr float kAfterLineSeconds = 0.5f;
    static constexpr float kNoLineSeconds = 3.0f;
    static constexpr int kTalking = 1;
    static constexpr int kSilent = 0;

    void Awake() override;
    void Start() override;
    const engine::MethodTable& Methods() const override;

private:
    void PlayAudioZoom(const std::shared_ptr<const engine::AudioClip>& clip);
    void PlayAudioPopup();
    void ClosePopup();
    void MessCustom();
    engine::AudioSource* Source_() const;
    void SetTalking_(int state) const;
};

}  // namespace salon
