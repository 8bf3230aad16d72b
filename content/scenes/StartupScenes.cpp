#include "content/scenes/StartupScenes.hpp"

#include <string>

#include "content/prefabs/CameraAndWall.hpp"
#include "content/prefabs/GrownUpCheck.hpp"
#include "content/prefabs/MoreGames.hpp"
#include "content/prefabs/MusicObject.hpp"
#include "content/prefabs/OnlineServices.hpp"
#include "content/prefabs/PauseDialog.hpp"
#include "content/prefabs/TitleButtons.hpp"
#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/flow/ButtonControl.hpp"
#include "game/flow/Loading.hpp"
#include "game/flow/LoadingSpinner.hpp"
#include "game/flow/PrepareScene.hpp"
#include "game/flow/SceneRelay.hpp"
#include "game/flow/TermOfUse.hpp"
#include "game/gate/GrownUpCheck.hpp"
#include "game/hair/HairPaths.hpp"
#include "game/online/catalogue/CatalogueGate.hpp"
#include "game/online/catalogue/MoreGameManager.hpp"
#include "game/sound/SetSoundBG.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Text.hpp"

namespace salon::content {
namespace {

// The music object's second track is the title's.
constexpr int kTitleTrack = 1;
// Seconds into the start-up scene before the title is readied (its jingle lasts a second).
constexpr float kTitlePreparedAfter = 0.1f;

// The object has no parent, so the place is in the scene itself. One scale serves both width and
// height, which keeps the picture's proportions.
void Sign(SceneBuilder& b, const char* name, const char* picture, engine::Vector3 at, float scale, int order) {
    engine::GameObject* o = b.Object(name, nullptr, at);
    b.Picture(o, picture, kLayerUI, order);
    o->transform()->SetLocalScale({scale, scale, 1});
}

// The terms in short, for the grown-up beside the child: what is kept, what is behind the check,
// where the whole text is. One line a row, centred on the paper (5.2 units wide, its top at 4.1).
struct TermsLine {
    const char* words;
    float y;
    int size;
};
constexpr TermsLine kTermsSummary[] = {
    {"For grown-ups", 3.5f, 40},
    {"The game keeps its progress and", 2.4f, 24},
    {"the photos on this device only.", 2.0f, 24},
    {"Links out of the game and the", 1.35f, 24},
    {"store open after a grown-up check.", 0.95f, 24},
    {"The full terms are behind the", 0.3f, 24},
    {"page button below.", -0.1f, 24},
    {"The tick says you accept them.", -0.75f, 24},
};
const engine::Color kTermsInk{0.27f, 0.32f, 0.42f, 1};

}  // namespace

void BuildTermsScene(engine::World& world) {
    SceneBuilder b(world);
    MakeCameraAndWall(b);
    Sign(b, "TermsPaper", "ui/terms_paper", {0, 0.9f, 0}, 1, 5);
    int row = 0;
    for (const TermsLine& line : kTermsSummary) {
        auto* text = b.Object("TermsLine" + std::to_string(row++), nullptr, {0, line.y, 0})->AddComponent<engine::Text>();
        text->text = line.words;
        text->fontSize = line.size;
        text->color = kTermsInk;
        text->sortingLayerName = kLayerUI;
        text->sortingOrder = 6;
    }
    engine::GameObject* screen = b.Object("TermOfUse");
    auto* terms = screen->AddComponent<TermOfUse>();
    MakeTapPicture(b, "BtTermsLink", {0, -1.55f, -1}, "ui/button_link", 1.1f, screen, "OpenLinkHome");
    MakeTapPicture(b, "BtOK", {0, -3.9f, -1}, "ui/button_ok", 2.4f, screen, "PressOK");
    terms->gate_ = MakeGrownUpCheck(b);
}

void BuildHomeLoadingScene(engine::World& world) {
    SceneBuilder b(world);
    MakeCameraAndWall(b);
    MakeMusicObject(b);
    MakeOnlineServices(b);
    // The jingle's time readies the title, so its first frame reads nothing; begun a few frames
    // in, so the game's own first frame is up before any of that work.
    auto* home = b.Object("PrepareHome")->AddComponent<PrepareScene>();
    home->scene_ = std::string(kHomeScene);
    home->delaySeconds_ = kTitlePreparedAfter;
}

void BuildHomeScene(engine::World& world) {
    SceneBuilder b(world);
    engine::GameObject* camera = MakeCameraAndWall(b);
    // Made on the first visit, before the lists that read it: by then the start-up scene's fetch
    // of the remote settings has had its time, so a catalogue fetched this run is the one shown.
    MakeDataManager(b);
    Sign(b, "TitleSign", "ui/title_sign", {0, 2.6f, 0}, 1.15f, 5);
    // The gate starts with no check because the three parts form a circle: the panel needs the
    // gate, the title buttons need the panel, and the check comes from the buttons. Making the
    // gate empty and filling it in afterwards breaks that circle.
    CatalogueGate* gate = MakeCatalogueGate(b, nullptr);
    MoreGameManager* moreGames = MakeMoreGamesPanel(b, gate);
    // The gate borrows the title buttons' own check, so both use the same one and no second is
    // made.
    gate->check = MakeTitleButtons(b, moreGames->gameObject())->gate_;
    MakeMoreGamesStrip(b, gate);
    auto* music = b.Object("SetSoundBG")->AddComponent<SetSoundBG>();
    music->SetSound = true;
    music->index = kTitleTrack;
    MakePauseDialog(b, camera);
}

void BuildLoadingScene(engine::World& world) {
    SceneBuilder b(world);
    engine::GameObject* camera = MakeCameraAndWall(b);
    engine::GameObject* relay = b.Object("Loading");
    relay->AddComponent<Loading>();
    relay->AddComponent<PrepareScene>();
    // In the mirror.
    engine::GameObject* ring = b.Object("LoadingRing", nullptr, {0, 1.7f, -1});
    b.Picture(ring, "ui/loading_ring", kLayerUI, 10);
    ring->transform()->SetLocalScale({1.6f, 1.6f, 1});
    ring->AddComponent<LoadingSpinner>();
    MakePauseDialog(b, camera);
}


}  // namespace salon::content
