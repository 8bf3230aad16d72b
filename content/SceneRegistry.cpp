#include "content/SceneRegistry.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "content/levels/LevelFile.hpp"
#include "content/SceneList.hpp"
#include "content/scenes/AlbumScene.hpp"
#include "content/scenes/LevelSelectScene.hpp"
#include "content/scenes/ParentsCorner.hpp"
#include "content/scenes/SalonScene.hpp"
#include "content/scenes/StartupScenes.hpp"
#include "game/state/PrefKeys.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SortingLayers.hpp"
#include "platform/resources/Resources.hpp"

namespace salon::content {

namespace {

// Once a salon scene is up, the art only the scenes before it held goes: eighteen levels' pictures
// do not pile up in memory, and what two levels share is never read twice. The menus between two
// levels keep what the last level showed, so the next one builds from memory.
engine::SceneBuilder ThenReleaseUnused(engine::SceneBuilder build) {
    return [build = std::move(build)](engine::World& w) {
        build(w);
        if (auto* resources = w.Get<engine::Resources>()) resources->ReleaseUnused();
    };
}

}  // namespace

void RegisterScenes(engine::World& world) {
    engine::SortingLayers::Define({kLayerBackground, kLayerDefault, kLayerItem, kLayerParticle, kLayerTarget, kLayerUI});
    const auto* resources = world.Get<engine::Resources>();
    const std::filesystem::path root = resources ? resources->root() : std::filesystem::path();
    for (const SceneEntry& entry : kScenes) {
        const std::string name(entry.name);
        switch (entry.kind) {
            case SceneKind::Terms: world.scenes().Register(name, BuildTermsScene); break;
            case SceneKind::HomeLoading: world.scenes().Register(name, BuildHomeLoadingScene); break;
            case SceneKind::Home: world.scenes().Register(name, BuildHomeScene); break;
            case SceneKind::Loading: world.scenes().Register(name, BuildLoadingScene); break;
            case SceneKind::SelectLevel: world.scenes().Register(name, BuildLevelSelectScene); break;
            case SceneKind::ParentsCorner: world.scenes().Register(name, BuildParentsCornerScene); break;
            case SceneKind::Album: world.scenes().Register(name, [](engine::World& w) { BuildAlbumScene(w); }); break;
            case SceneKind::SalonLevel: {
                // Level files are read and checked once, at start, so a bad one is reported before anyone plays.
                SalonSceneConfig config;
                std::optional<std::string> next;
                if (auto data = LoadLevel(root, name)) {
                    config.look = data->start;
                    config.target = data->target;
                    next = data->next;
                } else {
                    config.look = LoadLevelLook(root, name);
                }
                // A file that names no next level follows the story's order.
                if (!next) {
                    const auto at = std::find(kLevelScenes.begin(), kLevelScenes.end(), name);
                    next = at != kLevelScenes.end() && at + 1 != kLevelScenes.end() ? std::string(*(at + 1)) : std::string();
                }
                config.nextLevel = *next;
                world.scenes().Register(name,
                                        ThenReleaseUnused([config](engine::World& w) { BuildSalonScene(w, config); }));
                break;
            }
            case SceneKind::FreeMode: {
                SalonSceneConfig config;
                config.look = LoadLevelLook(root, name);
                config.freeMode = true;
                world.scenes().Register(name,
                                        ThenReleaseUnused([config](engine::World& w) { BuildSalonScene(w, config); }));
                break;
            }
        }
    }
}

}  // namespace salon::content
