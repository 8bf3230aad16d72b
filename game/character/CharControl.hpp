#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace salon {

// The customer's moods: turns smile, blink, stand, eat and drink into the "state" of the
// character's animator and of the eye animator, and speaks through the character's one audio
// source, so a new clip always replaces the one before.
class CharControl final : public engine::Cloneable<CharControl> {
public:
    // The character animator's "state".
    static constexpr int kStand = 0;
    static constexpr int kBlink = 1;
    static constexpr int kSmile = 2;
    // The eye animator's "state".
    static constexpr int kEyeOpen = 0;
    static constexpr int kEyeShut = 1;

    static constexpr double kSmileSeconds = 2.0;  // smile, then back to standing
    static constexpr double kBlinkSeconds = 1.0;  // blink, then smile

    std::vector<std::shared_ptr<const engine::AudioClip>> audio_smile;
    std::vector<std::shared_ptr<const engine::AudioClip>> audio_waiting;
    std::shared_ptr<const engine::AudioClip> audio_eat;
    std::shared_ptr<const engine::AudioClip> audio_dink;
    // Carries the eye animator; Smile and Nhaymat need it.
    engine::Ref<engine::GameObject> Eye;

    void Smile();
    void Nhaymat();
    void Stand();
    void Sad();
    void Speak();
    void Eat();
    void Drink();
    void PlayAudioSmile();
    void PlayAudioWaiting();
    void PlayAudioEat();
    void PlayAudioDink();

    // Every mood and sound above, for animation events and delayed calls by name.
    const engine::MethodTable& Methods() const override;

private:
    engine::Animator* CharacterAnimator_() const;
    engine::Animator* EyeAnimator_() const;
    engine::AudioSource* Voice_() const;
    void SetCharacterState_(int value);
    void SetEyeState_(int value);
    void Say_(const std::shared_ptr<const engine::AudioClip>& clip, bool loop);
};

}  // namespace salon
