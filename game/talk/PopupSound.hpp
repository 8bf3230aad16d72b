#pragma once
#include <memory>

#include "platform/audio/AudioClip.hpp"

namespace engine {
class AudioSource;
}

namespace salon {

// A popup's sounds share its one source: each is played through the sound gate, once, at the
// volume the source already has.
bool PlayPopupSound(engine::AudioSource* source, const std::shared_ptr<const engine::AudioClip>& clip);

}  // namespace salon
