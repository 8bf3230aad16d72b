#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"
#include "platform/audio/AudioClip.hpp"

namespace salon {
class KeoCutEffControl;
}

namespace salon::content {

// One falling-lock template: where it waits (world space) and the lock picture inside it.
struct FallingLockConfig {
    engine::Vector3 at{};
    std::string sprite{};
    float drop = 0;  // how far the lock inside falls while the template slides
    std::string rim;  // drawn just behind the lock, untinted, to set it off from the hair; may be empty
};

// A cut effect as plain values: the templates of each side (0 left, 1 right) by length - 1;
// a side without templates is left empty.
struct CutEffectConfig {
    std::string name = "KeoCutEffControl";
    std::array<std::array<std::optional<FallingLockConfig>, 4>, 2> locks{};
    std::shared_ptr<const engine::AudioClip> snip{};
    std::string hairBitSprite{};
    const char* lockLayer = kLayerItem;
    int lockOrder = 5;
};

// The controller with its sound source, its lock templates and the hair-bit particles.
KeoCutEffControl* MakeCutEffect(SceneBuilder& b, const CutEffectConfig& config);

}  // namespace salon::content
