/*
 * Stands between the sources and an optional output: it numbers the voices, logs starts and stops,
 * and passes calls on when output_ is set. With no output the numbering and logging go on
 * unchanged. The pause flag is kept here as well, for sources to read and for an output set later.
 */
#include "platform/audio/AudioSystem.hpp"

#include "platform/audio/AudioSource.hpp"

namespace engine {

AudioSystem& AudioSystem::Install(World& world, IAudioOutput* output) {
    if (AudioSystem* existing = world.Get<AudioSystem>()) {
        existing->SetOutput(output);
        return *existing;
    }
    auto system = std::make_shared<AudioSystem>(world);
    system->output_ = output;
    world.Provide<AudioSystem>(system);
    world.AddSystem(system.get());
    return *system;
}

// A new output takes over the pause flag, but voices already playing are not started on it.
void AudioSystem::SetOutput(IAudioOutput* output) {
    output_ = output;
    if (output_) output_->SetPaused(paused_);
}

void AudioSystem::SetPaused(bool paused) {
    paused_ = paused;
    if (output_) output_->SetPaused(paused);
}

void AudioSystem::Record(AudioEvent event) {
    // When full, played_ loses its oldest half at once and history_ just its oldest entry, so the
    // two reach back over different spans.
    if (played_.size() >= kKept) played_.erase(played_.begin(), played_.begin() + kKept / 2);
    if (history_.size() >= kKept) history_.pop_front();
    if (event.kind == AudioEvent::Kind::Start) played_.push_back(event.clip);
    history_.push_back(std::move(event));
}

VoiceId AudioSystem::NotifyPlay(const AudioSource& source) {
    const VoiceId voice = nextVoice_++;
    Record({AudioEvent::Kind::Start, source.clip ? source.clip->name : std::string(), world_.time().unscaledTime,
            source.loop});
    if (output_) output_->Start(voice, source.clip, source.volume, source.loop);
    return voice;
}

void AudioSystem::NotifyStop(const AudioSource& source) {
    // Takes the name from what was started, not from `clip`, which may have changed. The source
    // must still count as playing here, or the name comes out empty.
    const AudioClip* stopped = source.playingClip();
    Record({AudioEvent::Kind::Stop, stopped ? stopped->name : std::string(), world_.time().unscaledTime, source.loop});
    if (output_) output_->Stop(source.voice());
}

void AudioSystem::NotifyChange(const AudioSource& source) {
    if (output_) output_->Change(source.voice(), source.volume, source.loop);
}

void AudioSystem::OnPhase(Phase phase, World& world) {
    // Before Update: what started last frame is heard from this frame's first sample.
    if (phase == Phase::Input && output_) output_->Advance(world.time().unscaledDeltaTime);
}

}  // namespace engine
