#pragma once
#include <memory>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"

namespace engine {
class World;
}

namespace salon {

// Every sound of the game passes here: it plays only when "IsSound" reads 0 and there is a clip.
class SoundGate {
public:
    static bool Allows(const engine::World& world, const engine::AudioClip* clip);
    // Puts the clip on the source and plays it if the gate allows; false when it stayed silent.
    static bool Play(engine::AudioSource* source, const std::shared_ptr<const engine::AudioClip>& clip,
                     float volume, bool loop);
};

}  // namespace salon
