/*
 * Builds the grown-ups' page once, from top to bottom, and leaves the rest to button handlers. A
 * canvas object holds the paper, the lines of text, the buttons and the slot for other games, so
 * their positions are relative to it. The handlers run long after the builder is gone, so they
 * reach the preferences, the scenes and the terms address through the world. The crash report
 * switch keeps its state in the preferences, and its picture only mirrors that.
 */
#include "content/scenes/ParentsCorner.hpp"

#include <string>

#include "content/prefabs/CameraAndWall.hpp"
#include "content/prefabs/MoreGames.hpp"
#include "content/prefabs/PauseDialog.hpp"
#include "content/prefabs/PictureButton.hpp"
#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/flow/TermOfUse.hpp"
#include "game/gate/OpenAddress.hpp"
#include "game/hair/HairPaths.hpp"
#include "game/online/services/appreview.hpp"
#include "game/state/PrefKeys.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Text.hpp"

namespace salon::content {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kCornerButton = 1.2f;
const engine::Color kInk{0.27f, 0.32f, 0.42f, 1};
const engine::Color kSoftInk{0.42f, 0.47f, 0.56f, 1};

// Puts one line of text on the UI layer at order 10, above the paper at order 1. Labels beside a
// button pass Left, so that they start at a common x whatever their length; the others stay
// centred.
engine::Text* Line(SceneBuilder& b, const char* name, engine::Transform* parent, Vector3 at, const char* words,
                   int size, engine::Color colour, engine::Text::Alignment align = engine::Text::Alignment::Center) {
    GameObject* o = b.Object(name, parent, at);
    auto* text = o->AddComponent<engine::Text>();
    text->text = words;
    text->fontSize = size;
    text->color = colour;
    text->alignment = align;
    text->sortingLayerName = kLayerUI;
    text->sortingOrder = 10;
    return text;
}

}  // namespace

void BuildParentsCornerScene(engine::World& world) {
    SceneBuilder b(world);
    GameObject* camera = MakeCameraAndWall(b);

    GameObject* page = b.Object("ParentsPage");
    page->AddComponent<engine::Canvas>();
    engine::Transform* p = page->transform();
    b.Picture(b.Object("Paper", p), "ui/parents_page", kLayerUI, 1);

    Line(b, "Heading", p, {0, 4.3f, 0}, "For parents", 52, kInk);
    Line(b, "Thanks", p, {0, 3.05f, 0}, "Thank you for playing with us.", 30, kSoftInk);
    Line(b, "Rating", p, {0, 2.5f, 0}, "A rating in the store helps us a lot.", 30, kSoftInk);

    // Asks the store each time the page opens; only a grown-up gets here.
    b.Object(kParentsReview, p)->AddComponent<appreview>();

    engine::Button* terms = MakePictureButton(b, "BtTerms", p, {-2.1f, 1.55f, 0}, "ui/button_link", kCornerButton, kLayerUI, 10);
    // The world is captured by reference, so it must outlive the button.
    terms->onClick = [&world] { OpenAddress::Open(world, TermOfUse::kTermsAddress); };
    Line(b, "TermsLabel", p, {-1.3f, 1.55f, 0}, "Terms of use and privacy", 30, kInk, engine::Text::Alignment::Left);

    // Nothing about a crash leaves the computer unless a grown-up turns this on (README: what a
    // report holds). Read again at the next start, when the reports are sent.
    const auto on = b.Load("ui/switch_on"), off = b.Load("ui/switch_off");
    auto* prefs = world.Get<engine::PlayerPrefs>();
    // Without a preferences store the switch starts as off.
    const bool sending = prefs && MaySendCrashReports(*prefs);
    engine::Button* crash = MakePictureButton(b, kCrashReportSwitch, p, {-2.1f, 0.5f, 0}, sending ? "ui/switch_on" : "ui/switch_off",
                                              0.9f, kLayerUI, 10);
    auto* look = crash->gameObject()->GetComponent<engine::SpriteRenderer>();
    // Both pictures are loaded beforehand and copied into the handler, because the builder is
    // local to this function and cannot be used at tap time.
    crash->onClick = [&world, look, on, off] {
        auto* store = world.Get<engine::PlayerPrefs>();
        // With nowhere to keep the choice, the tap changes nothing, so the picture never shows a
        // setting that was not stored.
        if (!store) return;
        // The new state comes from the stored setting, not from the picture: if reports may not be
        // sent now, the tap stores 1 and shows the on picture; the next tap stores 0 and shows
        // off.
        const bool now = !MaySendCrashReports(*store);
        store->SetInt(std::string(kSendCrashReports), now ? 1 : 0);
        if (look) look->sprite = now ? on : off;
    };
    Line(b, "CrashReportsLabel", p, {-1.3f, 0.5f, 0}, "Send crash reports", 30, kInk,
         engine::Text::Alignment::Left);

    // The developer's other games, downloaded when the page opens; each still asks the check.
    GameObject* slot = b.Object(kCatalogueSlot, p, {0, -1.55f, 0});
    MakeCatalogueList(b, slot->transform(), {.size = {5.8f, 3.0f}});

    engine::Button* back = MakePictureButton(b, "BtBack", p, {0, -3.75f, 0}, "ui/button_levels", kCornerButton, kLayerUI, 10);
    back->onClick = [&world] { world.scenes().Load(std::string(kHomeScene)); };
    Line(b, "BackLabel", p, {0, -4.6f, 0}, "Back to the game", 28, kSoftInk);
    // The back key works here as everywhere else.
    MakePauseDialog(b, camera);
}

}  // namespace salon::content
