#include "content/SceneRegistry.hpp"

#include "content/scenes/SalonScene.hpp"
#include "content/scenes/SceneNames.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SortingLayers.hpp"

namespace salon::content {

void RegisterScenes(engine::World& world) {
    engine::SortingLayers::Define({kLayerBackground, kLayerDefault, kLayerItem, kLayerParticle, kLayerUI});
    world.RegisterScene(std::string(kSalonScene), [](engine::World& w) {
        CustomerLook look;
        BuildSalonScene(w, look);
    });
}

}  // namespace salon::content
