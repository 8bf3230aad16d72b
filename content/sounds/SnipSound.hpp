#pragma once
#include <memory>

#include "platform/audio/AudioClip.hpp"

namespace salon::content {

// Two soft blade clicks, made here rather than recorded.
std::shared_ptr<const engine::AudioClip> MakeSnipSound();

}  // namespace salon::content
