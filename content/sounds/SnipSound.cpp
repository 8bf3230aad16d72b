#include "content/sounds/SnipSound.hpp"

#include "game/sound/SoundNames.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/Resources.hpp"

namespace salon::content {

std::shared_ptr<const engine::AudioClip> LoadSnipSound(engine::Resources* resources) {
    // A missing file is named once by the resources themselves; the cut then plays nothing.
    if (resources) return resources->Load<engine::AudioClip>(sounds::kSnip);
    engine::Log::Warning(std::string("no asset tree: '") + sounds::kSnip + "' is not loaded and the scissors cut silently");
    return nullptr;
}

}  // namespace salon::content
