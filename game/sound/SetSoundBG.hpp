#pragma once
#include <cstdint>

#include "platform/core/Component.hpp"

namespace salon {

// Names the scene's music track; asking for the track already playing keeps it running.
class SetSoundBG final : public engine::Cloneable<SetSoundBG> {
public:
    bool SetSound = false;
    std::int32_t index = 0;

    void Awake() override;
};

}  // namespace salon
