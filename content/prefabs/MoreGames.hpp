#pragma once
#include <string>

#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"

namespace salon {
class CatalogueGate;
class DataManager;
class GrownUpCheck;
class LoadData;
class MoreGameIntroManager;
class MoreGameManager;
}  // namespace salon

namespace salon::content {

// The stand-in for an icon that cannot be fetched.
inline constexpr const char* kPlaceholderIcon = "ui/icon_placeholder";
// Where the title's strip of games sits: between the album and the more-games buttons, well
// below the play button.
inline constexpr engine::Vector3 kMoreStripAt{0, -5.0f, -1};

// The catalogue shown when nothing else can be read: one entry, the developer's store page.
std::string BuiltInCatalogue();

// What every catalogue tap goes through: `check` first (set it later when it is made later).
CatalogueGate* MakeCatalogueGate(SceneBuilder& b, GrownUpCheck* check);

// The catalogue manager on its own object that outlives scene loads ("DataManager"); made only
// when no manager lives yet, so a second visit of the start-up scene reads nothing again.
DataManager* MakeDataManager(SceneBuilder& b);

// The more-games panel, closed: a dimmed screen, a card with the scrolling list of games (icon
// and short name each), a close button. "MoreGame" sent to the manager's object opens it.
MoreGameManager* MakeMoreGamesPanel(SceneBuilder& b, CatalogueGate* gate);

// The title's strip of game icons at `at`, hidden until the catalogue has games.
MoreGameIntroManager* MakeMoreGamesStrip(SceneBuilder& b, CatalogueGate* gate, engine::Vector3 at = kMoreStripAt);

struct CatalogueListConfig {
    engine::Vector3 at{};           // the list's centre, relative to the parent
    engine::Vector2 size{5.8f, 7.4f};  // the visible window, world units
    GrownUpCheck* check = nullptr;    // null: the list makes its own grown-up check
    const char* layer = kLayerUI;
    int order = 40;
};

// The catalogue loader ("LoadData") with its own scrolling list, under `parent`: it downloads
// the catalogue from the world's catalogue address when it starts.
LoadData* MakeCatalogueList(SceneBuilder& b, engine::Transform* parent, const CatalogueListConfig& config = {});

}  // namespace salon::content
