/*
 * Plays a scene's effects on the one audio source of its own object, beginning with the start
 * sound when the scene starts. The fixed effects go through PlayGated_ and so through SoundGate,
 * which loads the clip into the source and plays it. PlayAudioStep drives the source directly, and
 * StopAudioEffect silences whichever of them is sounding.
 */
#include "game/sound/SoundEffect.hpp"

#include "game/sound/SoundGate.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"

namespace salon {

const engine::MethodTable& SoundEffect::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<SoundEffect>({
        {"PlayAudioStart", &SoundEffect::PlayAudioStart},
        {"PlayAudioCap", &SoundEffect::PlayAudioCap},
        {"PlayAudioCapSucess", &SoundEffect::PlayAudioCapSucess},
        {"PlayAudioCapFail", &SoundEffect::PlayAudioCapFail},
        {"PlayAudioFinishScreen", &SoundEffect::PlayAudioFinishScreen},
        {"PlayAudioShowChecklist", &SoundEffect::PlayAudioShowChecklist},
        {"PlayAudioFinishAction", &SoundEffect::PlayAudioFinishAction},
        {"StopAudioEffect", &SoundEffect::StopAudioEffect},
    });
    return table;
}

SoundEffect* SoundEffect::Find(engine::World& world) {
    engine::GameObject* screen = world.Find(kObjectName);
    return screen ? screen->GetComponent<SoundEffect>() : nullptr;
}

// Looked up afresh on each call; it may be null, and the callers then stay silent.
engine::AudioSource* SoundEffect::Source_() const { return gameObject()->GetComponent<engine::AudioSource>(); }

void SoundEffect::PlayGated_(const std::shared_ptr<const engine::AudioClip>& clip) {
    SoundGate::Play(Source_(), clip, 1.0f, false);
}

void SoundEffect::Start() { PlayAudioStart(); }

void SoundEffect::PlayAudioStart() { PlayGated_(audio_start); }
void SoundEffect::PlayAudioCap() { PlayGated_(audio_Cap); }
void SoundEffect::PlayAudioCapSucess() { PlayGated_(audio_CapSucess); }
void SoundEffect::PlayAudioCapFail() { PlayGated_(audio_CapFail); }
void SoundEffect::PlayAudioFinishScreen() { PlayGated_(audio_Finish); }
void SoundEffect::PlayAudioShowChecklist() { PlayGated_(audio_showChecklist); }

void SoundEffect::PlayAudioFinishAction() {
    const int count = static_cast<int>(audio_DoneAction.size());
    const int i = world().RandomRange(0, count);
    // An empty list gives a count of 0, so an i of 0 already returns here, before the vector is
    // indexed.
    if (i >= count) return;
    const auto& clip = audio_DoneAction[static_cast<size_t>(i)];
    if (!SoundGate::Allows(world(), clip.get())) return;
    // The source is shared, so a step sound still looping holds the done sound back until
    // StopAudioEffect or another effect ends it.
    if (auto* source = Source_(); source && source->isPlaying()) return;
    PlayGated_(clip);
}

void SoundEffect::PlayAudioStep(const std::shared_ptr<const engine::AudioClip>& clip, bool loop) {
    engine::AudioSource* source = Source_();
    if (!source) return;
    // Clip, volume and loop are all set again because the source keeps the values of the effect
    // before.
    source->clip = clip;
    source->volume = 1.0f;
    source->loop = loop;
    source->Play();
}

void SoundEffect::StopAudioEffect() {
    if (auto* source = Source_()) source->Stop();
}

}  // namespace salon
