#pragma once
#include <memory>

#include "platform/audio/AudioClip.hpp"

namespace engine {
class Resources;
}

namespace salon::content {

// The scissors' two blade clicks from the asset tree; null (a silent cut) when it is not there.
std::shared_ptr<const engine::AudioClip> LoadSnipSound(engine::Resources* resources);

}  // namespace salon::content
