#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"

namespace engine {
class AudioSource;
class World;
}  // namespace engine

namespace salon {

// The scene's effect player, on the object named "BGScreen": the fixed effects of a scene, played
// on its own audio source so that a new one replaces the one before.
class SoundEffect final : public engine::Cloneable<SoundEffect> {
public:
    static constexpr const char* kObjectName = "BGScreen";

    std::shared_ptr<const engine::AudioClip> audio_start;
    std::shared_ptr<const engine::AudioClip> audio_Finish;
    std::shared_ptr<const engine::AudioClip> audio_showChecklist;
    std::shared_ptr<const engine::AudioClip> audio_Cap;
    std::shared_ptr<const engine::AudioClip> audio_CapSucess;
    // A photo that could not be kept: not the saved chime.
    std::shared_ptr<const engine::AudioClip> audio_CapFail;
    // The done sounds; one at random per finished action.
    std::vector<std::shared_ptr<const engine::AudioClip>> audio_DoneAction;

    void PlayAudioStart();
    void PlayAudioCap();
    void PlayAudioCapSucess();
    void PlayAudioCapFail();
    void PlayAudioFinishScreen();
    void PlayAudioShowChecklist();
    // Skipped while another effect still plays, so quick actions do not stack chimes.
    void PlayAudioFinishAction();
    // Has no gate: it plays even with the sound switched off.
    void PlayAudioStep(const std::shared_ptr<const engine::AudioClip>& clip, bool loop);
    void StopAudioEffect();

    // The SoundEffect of the active object named "BGScreen", or null.
    static SoundEffect* Find(engine::World& world);

    void Start() override;

    const engine::MethodTable& Methods() const override;

private:
    engine::AudioSource* Source_() const;
    void PlayGated_(const std::shared_ptr<const engine::AudioClip>& clip);
};

}  // namespace salon
