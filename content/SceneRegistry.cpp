#include "content/SceneRegistry.hpp"

#include "content/levels/LevelFile.hpp"
#include "content/scenes/SalonScene.hpp"
#include "content/scenes/SceneNames.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SortingLayers.hpp"
#include "platform/resources/Resources.hpp"

namespace salon::content {

void RegisterScenes(engine::World& world) {
    engine::SortingLayers::Define({kLayerBackground, kLayerDefault, kLayerItem, kLayerParticle, kLayerUI});
    // Level files are read and checked once, at start, so a bad one is reported before anyone plays.
    const auto* resources = world.Get<engine::Resources>();
    const std::filesystem::path root = resources ? resources->root() : std::filesystem::path();
    CustomerLook look = LoadLevelLook(root, std::string(kSalonScene));
    world.RegisterScene(std::string(kSalonScene), [look](engine::World& w) { BuildSalonScene(w, look); });
}

}  // namespace salon::content
