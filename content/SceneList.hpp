#pragma once
#include <array>
#include <string_view>

#include "content/scenes/SceneNames.hpp"
#include "game/flow/ButtonControl.hpp"
#include "game/flow/Loading.hpp"
#include "game/flow/TermOfUse.hpp"
#include "game/level/CheckCompare.hpp"
#include "game/sound/Sound.hpp"
#include "game/state/PrefKeys.hpp"

namespace salon::content {

// How a scene is built: the terms screen, the start-up scene with the music object, the title, the
// loading screen, or the salon builder fed by the scene's level file, for a story level or for free mode.
enum class SceneKind { Terms, HomeLoading, Home, Loading, SelectLevel, SalonLevel, FreeMode, Album, ParentsCorner };

struct SceneEntry {
    std::string_view name{};
    int buildIndex{};  // position in the world's scene list
    int playOrder{};  // position in the story, from 1; 0 for scenes outside it
    bool start{};    // the scene the program opens
    SceneKind kind{};
};

// Every scene of the game. The registry and the program's default scene both read this table.
inline constexpr std::array kScenes = {
    SceneEntry{kHomeLoadingScene, 0, 0, false, SceneKind::HomeLoading},
    SceneEntry{kHomeScene, 1, 0, false, SceneKind::Home},
    SceneEntry{kSalonScene, 2, 1, false, SceneKind::SalonLevel},
    SceneEntry{kFreeModeScene, 3, 0, false, SceneKind::FreeMode},
    SceneEntry{kSelectLevelScene, 4, 0, false, SceneKind::SelectLevel},
    SceneEntry{"NV_Datrang2", 5, 2, false, SceneKind::SalonLevel},
    SceneEntry{"NV_Datrang3", 6, 3, false, SceneKind::SalonLevel},
    SceneEntry{"NV_Datrang4", 7, 4, false, SceneKind::SalonLevel},
    SceneEntry{"NV_Datrang5", 8, 5, false, SceneKind::SalonLevel},
    SceneEntry{"NV_Datrang6", 9, 6, false, SceneKind::SalonLevel},
    SceneEntry{"NV_Davang1", 10, 7, false, SceneKind::SalonLevel},
    SceneEntry{"NV_Davang2", 11, 8, false, SceneKind::SalonLevel},
    SceneEntry{"NV_Davang3", 12, 9, false, SceneKind::SalonLevel},
    SceneEntry{"NV_Davang4", 13, 10, false, SceneKind::SalonLevel},
    SceneEntry{"NV_Davang5", 14, 11, false, SceneKind::SalonLevel},
    SceneEntry{"NV_Davang6", 15, 12, false, SceneKind::SalonLevel},
    SceneEntry{"NV_Daden1", 16, 13, false, SceneKind::SalonLevel},
    SceneEntry{"NV_Daden2", 17, 14, false, SceneKind::SalonLevel},
    SceneEntry{"NV_Daden3", 18, 15, false, SceneKind::SalonLevel},
    SceneEntry{"NV_Daden4", 19, 16, false, SceneKind::SalonLevel},
    SceneEntry{"NV_Daden5", 20, 17, false, SceneKind::SalonLevel},
    SceneEntry{"NV_Daden6", 21, 18, false, SceneKind::SalonLevel},
    SceneEntry{kTermsScene, 22, 0, true, SceneKind::Terms},
    SceneEntry{kLoadingScene, 23, 0, false, SceneKind::Loading},
    SceneEntry{kAlbumScene, 24, 0, false, SceneKind::Album},
    SceneEntry{kParentsCornerScene, 25, 0, false, SceneKind::ParentsCorner},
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

// The story in the table is the story the saved keys know: level n plays n-th.
constexpr bool StoryIsTheLevelList() {
    for (size_t i = 0; i < kLevelScenes.size(); ++i) {
        bool found = false;
        for (const SceneEntry& e : kScenes)
            found = found || (e.name == kLevelScenes[i] && e.playOrder == static_cast<int>(i) + 1 && e.kind == SceneKind::SalonLevel);
        if (!found) return false;
    }
    return true;
}
static_assert(StoryIsTheLevelList(), "scene list: the eighteen levels, each at its place in the story");
static_assert(kHomeScene == Sound::kFirstScene, "the music object's start-up goes to the title scene");
static_assert(kSelectLevelScene == CheckCompare::kSelectLevelScene, "a level's result goes back to the level list");
static_assert(kLoadingScene == Loading::kSceneName, "the loading relay loads the loading scene");
static_assert(kHomeLoadingScene == TermOfUse::kNextScene, "the terms screen goes on to start-up");
static_assert(kHomeScene == ButtonControl::kHomeScene && kSelectLevelScene == ButtonControl::kSelectLevelScene,
              "the title's buttons name the title and the level list");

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

// Where the program opens: the start scene, except that terms once accepted are skipped for the
// start-up scene they lead to.
inline std::string_view OpeningScene(const engine::PlayerPrefs* prefs) {
    const std::string_view start = StartScene();
    return start == kTermsScene && prefs && TermOfUse::Accepted(*prefs) ? kHomeLoadingScene : start;
}

}  // namespace salon::content
