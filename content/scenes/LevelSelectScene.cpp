#include "content/scenes/LevelSelectScene.hpp"

#include <array>
#include <string>

#include "content/prefabs/CameraAndWall.hpp"
#include "content/prefabs/LevelButton.hpp"
#include "content/prefabs/PauseDialog.hpp"
#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/flow/btclose.hpp"
#include "game/flow/LoadPlayScreen.hpp"
#include "game/hair/HairPaths.hpp"
#include "game/select/LevelPages.hpp"
#include "game/select/ScaleLevelPlay.hpp"
#include "game/select/SelectControl.hpp"
#include "game/select/showgrcoymode.hpp"
#include "game/sound/SoundNames.hpp"
#include "game/state/PrefKeys.hpp"
#include "game/state/SaveUltil.hpp"
#include "game/ui/TapButton.hpp"
#include "game/tween/TweenCustom.hpp"
#include "game/tween/TweenManager.hpp"
#include "game/ui/TweenPress2.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider2D.hpp"

namespace salon::content {

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kPageWidth = art::kScreenWidth;
constexpr float kColumnX = 1.55f;
constexpr std::array<float, 3> kRowY = {3.45f, 0.4f, -2.65f};
// Picked first (smallest z wins): the intro over the list, the list over the choice beneath it.
constexpr float kChoiceZ = 0, kGroupZ = -1, kListZ = -1, kTopButtonsZ = -3, kIntroZ = -5;
// The page arrows and, between them, a dot a page; the open page's is sunny like the arrows.
constexpr float kArrowsY = -5.35f, kDotStep = 0.6f;
constexpr engine::Color kDotOpen{1.0f, 0.82f, 0.25f, 1};

// The press squashes the button to 0.8 and back to 1, so a picture drawn bigger sits on a child.
GameObject* TapButton(SceneBuilder& b, const std::string& name, engine::Transform* parent, Vector3 at,
                      const std::string& picture, float size, int order, GameObject* receiver, const char* message,
                      float artScale = 1.0f, bool mirror = false) {
    GameObject* o = b.Object(name, parent, at);
    GameObject* art = b.Object("Art", o->transform());
    art->transform()->SetLocalScale({artScale, artScale, 1});
    b.Picture(art, picture, kLayerUI, order)->flipX = mirror;
    o->AddComponent<engine::BoxCollider2D>()->size = {size, size};
    auto* press = o->AddComponent<TweenPress2>();
    press->OJCallback = receiver ? receiver : o;
    press->MessageCallback = message;
    return o;
}

GameObject* SceneJump(SceneBuilder& b, const std::string& name, engine::Transform* parent, Vector3 at,
                      const std::string& picture, float size, int order, std::string_view scene,
                      float artScale = 1.0f) {
    GameObject* o = TapButton(b, name, parent, at, picture, size, order, nullptr, "Load", artScale);
    o->AddComponent<LoadPlayScreen>()->NameLevel = std::string(scene);
    return o;
}

// Stops a finger on the list from reaching what lies under it.
void BlockTaps(GameObject* o) { o->AddComponent<engine::BoxCollider2D>()->size = {art::kScreenWidth, art::kScreenHeight}; }

void MakeIntro(SceneBuilder& b, GameObject* control) {
    GameObject* dim = b.Object("BlackBG", nullptr, {0, 0, kIntroZ});
    b.Picture(dim, "ui/select_dim", kLayerUI, 60);
    BlockTaps(dim);

    // A wordless "hello": the talk bubble with a heart drops in from the top and rises away.
    GameObject* text = b.Object("IntroText", nullptr, {0, art::kScreenHeight, kIntroZ - 1});
    auto* slide = text->AddComponent<TweenManager>();
    slide->posNew = {0, 1.0f, kIntroZ - 1};
    slide->TimeMove = 0.6f;
    slide->easeType = engine::Ease::OutBack;
    b.Picture(text, "ui/talk_bubble", kLayerUI, 70)->transform()->SetLocalScale({1.6f, 1.6f, 1});
    b.Picture(b.Object("Heart", text->transform(), {0, 0.2f, 0}), "ui/talk_heart", kLayerUI, 71)
        ->transform()->SetLocalScale({1.6f, 1.6f, 1});

    auto* sc = control->GetComponent<SelectControl>();
    sc->BlackBG = dim;
    sc->IntroText = text;
    sc->playIntroOnStart_ = true;
    if (b.resources)
        for (const char* clip : {sounds::kVoiceOoh, sounds::kVoiceGiggle})
            sc->audioIntro.push_back(b.resources->Load<engine::AudioClip>(clip));
}

void MakeLevelList(SceneBuilder& b, GameObject* group, const LevelDoorLooks& looks) {
    GameObject* panel = b.Object("Panel", group->transform());
    b.Picture(panel, "ui/select_panel", kLayerUI, 20);
    BlockTaps(panel);

    // The visible window's edges: a tap that starts beyond them is on a page out of sight.
    GameObject* minX = b.Object("ListMinX", group->transform(), {-art::kScreenWidth * 0.5f, 0, 0});
    GameObject* maxX = b.Object("ListMaxX", group->transform(), {art::kScreenWidth * 0.5f, 0, 0});

    const Vector3 first{0, -0.2f, kListZ};
    GameObject* list = b.Object("List", group->transform(), first);
    auto* pages = list->AddComponent<LevelPages>();
    for (int p = 0; p < 3; ++p) pages->pages.push_back({first.x - kPageWidth * static_cast<float>(p), first.y, first.z});
    auto* mover = list->AddComponent<TweenCustom>();
    mover->easeMove = engine::Ease::OutQuad;
    mover->OJReceive = list;
    mover->Message = "OnPage_";
    mover->time = 0.45f;
    mover->moveTo = pages->pages[0];
    mover->beginTo = pages->pages[0];
    mover->midTo = pages->pages[1];
    mover->endTo = pages->pages[2];

    for (size_t i = 0; i < kLevelScenes.size(); ++i) {
        const int row = static_cast<int>(i) / 6;
        const int number = static_cast<int>(i) % 6;  // 0..5: the digit at the end of the name, less one
        const int page = number / 2;
        MakeLevelButton(b, {
            .level = std::string(kLevelScenes[i]),
            // Each door shows her as she comes in.
            .look = looks[i],
            .parent = list->transform(),
            .at = {kPageWidth * static_cast<float>(page) + (number % 2 == 0 ? -kColumnX : kColumnX),
                   kRowY[static_cast<size_t>(row)], 0},
            .minX = minX,
            .maxX = maxX,
            .order = 30,
        });
    }

    // Every tap counts at once, however quick the next: the pages keep up, one a tap.
    auto arrow = [&](const char* name, float x, const char* message, bool mirror) {
        GameObject* o = b.Object(name, group->transform(), {x, kArrowsY, kListZ});
        GameObject* art = b.Object("Art", o->transform());
        art->transform()->SetLocalScale({0.8f, 0.8f, 1});
        b.Picture(art, "ui/select_arrow", kLayerUI, 30)->flipX = mirror;
        o->AddComponent<engine::BoxCollider2D>()->size = {1.2f, 1.2f};
        auto* tap = o->AddComponent<salon::TapButton>();
        tap->receiver = list;
        tap->message = message;
        return o;
    };
    pages->prevArrow = arrow("PagePrev", -2.6f, "PrevPage", true);
    pages->nextArrow = arrow("PageNext", 2.6f, "NextPage", false);
    pages->dotOpen = kDotOpen;
    for (size_t p = 0; p < pages->pages.size(); ++p) {
        const float x = (static_cast<float>(p) - 0.5f * static_cast<float>(pages->pages.size() - 1)) * kDotStep;
        GameObject* dot = b.Object("PageDot" + std::to_string(p), group->transform(), {x, kArrowsY, kListZ});
        pages->dots.emplace_back(b.Picture(dot, "ui/page_dot", kLayerUI, 31));
    }
}

}  // namespace

void BuildLevelSelectScene(engine::World& world, const LevelDoorLooks& looks) {
    SceneBuilder b(world);
    GameObject* camera = MakeCameraAndWall(b);

    // Read before showgrcoymode clears it: back from a result there is no welcome to sit through.
    const bool backFromLevel = SaveUltil::ShowWhenBackMenusValue;

    GameObject* control = b.Object("SelectControl");
    control->AddComponent<engine::AudioSource>();
    control->AddComponent<SelectControl>();

    // The group that holds the doors, closed until the story is chosen or a level sends her back.
    GameObject* group = b.Object("Levels", nullptr, {0, 0, kGroupZ});
    group->AddComponent<ScaleLevelPlay>();
    MakeLevelList(b, group, looks);
    GameObject* opener = b.Object("GrCoyMode");
    opener->AddComponent<showgrcoymode>()->gr = group;
    GameObject* close = TapButton(b, "CloseLevels", group->transform(), {2.8f, 5.2f, kTopButtonsZ - kGroupZ},
                                  "ui/button_close", 1.3f, 40, nullptr, "Close");
    close->AddComponent<btclose>()->Gr = group;
    group->SetActive(false);

    // The choice under it: the story's doors, or free play.
    GameObject* choice = b.Object("ModeChoice", nullptr, {0, 0, kChoiceZ});
    TapButton(b, "Story", choice->transform(), {0, 1.9f, 0}, "ui/level_tile_golden", 3.4f, 5, opener, "ShowGr", 1.45f);
    SceneJump(b, "FreePlay", choice->transform(), {0, -2.7f, 0}, "ui/icon_dress", 3.0f, 5, kFreeModeScene, 2.4f);

    SceneJump(b, "Home", nullptr, {-2.8f, 5.2f, kTopButtonsZ}, "ui/button_levels", 1.3f, 45, kHomeScene);

    // Once a run: a child who comes back to the list is not made to sit through it again.
    if (!backFromLevel && !SelectControl::IntroPlayed_) MakeIntro(b, control);
    // The back key here too: a child's back press is never lost.
    MakePauseDialog(b, camera);
}

}  // namespace salon::content
