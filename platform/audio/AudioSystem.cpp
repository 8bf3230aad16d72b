#include "platform/audio/AudioSystem.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/World.hpp"

namespace engine {

AudioSystem& AudioSystem::Install(World& world, IAudioOutput* output) {
    auto system = std::make_shared<AudioSystem>();
    system->output_ = output;
    world.Provide<AudioSystem>(system);
    return *system;
}

void AudioSystem::SetPaused(bool paused) {
    paused_ = paused;
    if (output_) output_->SetPaused(paused);
}

void AudioSystem::NotifyPlay(const AudioSource& source) {
    // A record of the recent past, not of a whole afternoon's play.
    constexpr size_t kKept = 512;
    if (played_.size() >= kKept) played_.erase(played_.begin(), played_.begin() + kKept / 2);
    played_.push_back(source.clip ? source.clip->name : std::string());
    if (output_) output_->OnPlay(source);
}

void AudioSystem::NotifyStop(const AudioSource& source) {
    if (output_) output_->OnStop(source);
}

}  // namespace engine
