#pragma once
#include <array>
#include <string_view>

#include "content/scenes/SceneNames.hpp"
#include "game/level/CheckCompare.hpp"
#include "game/sound/Sound.hpp"

namespace salon::content {

// How a scene is built: the start-up scene with the music object, the title, or the salon builder
// fed by the scene's level file, for a story level or for free mode.
enum class SceneKind { HomeLoading, Home, SelectLevel, SalonLevel, FreeMode };

struct SceneEntry {
    std::string_view name;
    int buildIndex;  // position in the world's scene list
    int playOrder;   // position in the story, from 1; 0 for scenes outside it
    bool start;      // the scene the program opens
    SceneKind kind;
};

// Every scene of the game. The registry and the program's default scene both read this table.
inline constexpr std::array kScenes = {
    SceneEntry{kHomeLoadingScene, 0, 0, true, SceneKind::HomeLoading},
    SceneEntry{kHomeScene, 1, 0, false, SceneKind::Home},
    SceneEntry{kSalonScene, 2, 1, false, SceneKind::SalonLevel},
    SceneEntry{kFreeModeScene, 3, 0, false, SceneKind::FreeMode},
    SceneEntry{kSelectLevelScene, 4, 0, false, SceneKind::SelectLevel},
};

constexpr bool SceneListIsWellFormed() {
    int starts = 0;
    for (size_t i = 0; i < kScenes.size(); ++i) {
        if (kScenes[i].buildIndex != static_cast<int>(i)) return false;
        if (kScenes[i].start) ++starts;
        for (size_t j = 0; j < i; ++j)
            if (kScenes[j].name == kScenes[i].name ||
                (kScenes[i].playOrder > 0 && kScenes[j].playOrder == kScenes[i].playOrder))
                return false;
    }
    return starts == 1;
}
static_assert(SceneListIsWellFormed(), "scene list: build indices in order, unique names and play order, one start");
static_assert(kHomeScene == Sound::kFirstScene, "the music object's start-up goes to the title scene");
static_assert(kSelectLevelScene == CheckCompare::kSelectLevelScene, "a level's result goes back to the level list");

// The first level of the story; the table's first scene if none is in the story.
constexpr std::string_view FirstLevel() {
    for (const SceneEntry& e : kScenes)
        if (e.playOrder == 1) return e.name;
    return kScenes[0].name;
}

constexpr std::string_view StartScene() {
    for (const SceneEntry& e : kScenes)
        if (e.start) return e.name;
    return kScenes[0].name;
}

}  // namespace salon::content
