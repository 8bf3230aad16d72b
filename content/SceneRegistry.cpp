#include "content/SceneRegistry.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "content/levels/LevelFile.hpp"
#include "content/SceneList.hpp"
#include "content/ScenePreparation.hpp"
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
// levels keep what the last level showed, so the next one builds from memory. It goes in the
// scene's second frame, once its objects have woken and started and taken the pictures they show.
engine::SceneBuilder ThenReleaseUnused(engine::SceneBuilder build) {
    return [build = std::move(build)](engine::World& w) {
        build(w);
        w.Post([&w] {
            w.Post([&w] {
                if (auto* resources = w.Get<engine::Resources>()) resources->ReleaseUnused();
            });
        });
    };
}

}  // namespace

// Every scene is prepared from what its builder asks for; `more` adds its own steps.
void RegisterPrepared(engine::World& world, const std::string& name, engine::SceneBuilder build,
                      engine::ScenePreparer more = {}) {
    world.scenes().Register(name, build, PrepareByListing(build, std::move(more)));
}

// A salon scene lets go of the art before it only when really built, never while listing.
void RegisterSalon(engine::World& world, const std::string& name, const SalonSceneConfig& config) {
    engine::SceneBuilder build = [config](engine::World& w) { BuildSalonScene(w, config); };
    world.scenes().Register(name, ThenReleaseUnused(build),
                            PrepareByListing(build, [config](engine::World& w, engine::PreparationQueue& q) {
                                PrepareSalonScene(w, config, q);
                            }));
}

namespace {

// A story level's settings from its file, which is read and checked once, at start, so a bad one
// is reported before anyone plays.
SalonSceneConfig ReadLevelConfig(const std::filesystem::path& root, const std::string& name) {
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
    return config;
}

}  // namespace

void RegisterScenes(engine::World& world) {
    engine::SortingLayers::Define({kLayerBackground, kLayerDefault, kLayerItem, kLayerParticle, kLayerTarget, kLayerUI});
    const auto* resources = world.Get<engine::Resources>();
    const std::filesystem::path root = resources ? resources->root() : std::filesystem::path();
    // The levels first: the list's doors show the customers their files describe.
    std::map<std::string, SalonSceneConfig, std::less<>> levels;
    for (const SceneEntry& entry : kScenes)
        if (entry.kind == SceneKind::SalonLevel) levels.emplace(entry.name, ReadLevelConfig(root, std::string(entry.name)));
    LevelDoorLooks doors{};
    for (size_t i = 0; i < kLevelScenes.size(); ++i) {
        const auto level = levels.find(kLevelScenes[i]);
        doors[i] = level != levels.end() ? level->second.look : LoadLevelLook(root, std::string(kLevelScenes[i]));
    }
    for (const SceneEntry& entry : kScenes) {
        const std::string name(entry.name);
        switch (entry.kind) {
            case SceneKind::Terms: RegisterPrepared(world, name, BuildTermsScene); break;
            case SceneKind::HomeLoading: RegisterPrepared(world, name, BuildHomeLoadingScene); break;
            case SceneKind::Home: RegisterPrepared(world, name, BuildHomeScene); break;
            case SceneKind::Loading: RegisterPrepared(world, name, BuildLoadingScene); break;
            case SceneKind::SelectLevel:
                RegisterPrepared(world, name, [doors](engine::World& w) { BuildLevelSelectScene(w, doors); });
                break;
            case SceneKind::ParentsCorner: RegisterPrepared(world, name, BuildParentsCornerScene); break;
            case SceneKind::Album: RegisterPrepared(world, name, [](engine::World& w) { BuildAlbumScene(w); }); break;
            case SceneKind::SalonLevel: RegisterSalon(world, name, levels.at(name)); break;
            case SceneKind::FreeMode: {
                SalonSceneConfig config;
                config.look = LoadLevelLook(root, name);
                config.freeMode = true;
                RegisterSalon(world, name, config);
                break;
            }
        }
    }
}

}  // namespace salon::content
