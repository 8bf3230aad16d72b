// The result screen, the finish control and the perfume, built in the headless world with the
// generated art.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "content/prefabs/FinishButton.hpp"
#include "content/prefabs/FinishPopups.hpp"
#include "content/prefabs/Perfume.hpp"
#include "content/prefabs/PhotoScreen.hpp"
#include "game/level/CheckCompare.hpp"
#include "game/level/FinishScreen.hpp"
#include "game/level/PopupFinishScreen.hpp"
#include "game/state/SaveUltil.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/render/Texture2D.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/UIRect.hpp"
#include "tests/support/TestWorld.hpp"
#include "tests/support/WalkTree.hpp"

namespace salon::testing::content {
namespace {
using namespace salon::content;

constexpr const char* kPhotoLevel = "NV_Datrang2";

// The walk begins at the object itself, so an object counts as under itself. It ends at the root,
// whose parent is null.
bool Under(const engine::GameObject* o, const engine::GameObject* ancestor) {
    for (const engine::Transform* t = o->transform(); t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

// The screen as a level scene makes it, with the level list to go back to.
class PhotoScreenTest : public ::testing::Test {
protected:
    // One step is 0.05 s of world time, so StepSeconds(0.5) covers ten steps.
    TestWorld tw{0.05};
    // Refilled by each build of the level scene. After a reload these pointers lead to the new
    // screen, not the one first made.
    PhotoScreen made;
    // Read when the scene is built, so a test that wants other settings changes them before
    // Make().
    PhotoScreenConfig config;
    int builds = 0;

    void Make() {
        // The builder stays registered and runs again on a reload, which is how Play Again shows
        // up as a second build.
        tw.world().scenes().Register(kPhotoLevel, [this](engine::World& w) {
            ++builds;
            SceneBuilder b(w);
            made = MakePhotoScreen(b, config);
        });
        // Back loads a scene by this name, so one has to be registered; a single object is enough
        // to arrive at.
        tw.world().scenes().Register(CheckCompare::kSelectLevelScene,
                                     [](engine::World& w) { w.CreateGameObject("LevelList"); });
        ASSERT_TRUE(tw.world().scenes().LoadNow(kPhotoLevel));
        tw.Step();
        // The score parts, Play Again and Back are left out of this check because free mode leaves
        // them null.
        ASSERT_TRUE(made.screen && made.panel && made.frame && made.photo && made.save && made.close && made.animator);
    }
    // Half a second lets the pop-in finish, so the panel is at full size and the buttons are at
    // their final places before a tap.
    void Open() {
        made.screen->SetActive(true);
        tw.StepSeconds(0.5);
    }
    // Press and release get a step each, so the world sees the button go down in one frame and
    // come up in a later one. The second step lets the click take effect before the test looks.
    void Tap(const engine::Button* button) {
        const engine::Vector3 at = button->transform()->position();
        tw.Press({at.x, at.y});
        tw.Step();
        tw.Release();
        tw.Step();
    }
};

TEST_F(PhotoScreenTest, IsBuiltInactiveOnTopWithEveryPieceWired) {
    Make();
    EXPECT_EQ(made.screen->name, "GrCapture");
    EXPECT_FALSE(made.screen->activeSelf());
    ASSERT_NE(made.screen->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_GE(made.screen->GetComponent<engine::Canvas>()->sortingOrder, 100);

    ASSERT_NE(made.compare, nullptr);
    EXPECT_EQ(made.screen->GetComponent<CheckCompare>(), made.compare) << "the photo step finds it on GrCapture";
    EXPECT_EQ(made.compare->renderStar.Get(), made.stars);
    // The array counts from 0 and the pictures from 1: imgStar[0] holds ui/stars_1 and imgStar[2]
    // holds ui/stars_3.
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(made.compare->imgStar[i]) << i;
        EXPECT_EQ(made.compare->imgStar[i]->name, "ui/stars_" + std::to_string(i + 1));
    }
    EXPECT_EQ(made.stars->sprite, nullptr) << "no stars before the look is scored";

    EXPECT_EQ(made.frame->name, "Khunghih");
    EXPECT_EQ(made.photo->gameObject()->name, "imgKhunghinh");
    EXPECT_TRUE(Under(made.photo->gameObject(), made.frame)) << "the save closes the photo with its frame";
    EXPECT_EQ(made.photo->sprite, nullptr) << "the capture fills it";
    EXPECT_TRUE(Under(made.save->gameObject(), made.frame)) << "a saved photo cannot be saved again";
    EXPECT_FALSE(Under(made.close->gameObject(), made.frame)) << "the screen can be closed after the save";
    const auto* frameArt = made.frame->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(frameArt && frameArt->sprite);
    EXPECT_LT(made.photo->sortingOrder, frameArt->sortingOrder) << "the frame's edge lies over the photo's";

    // Every button a whole finger wide, and every picture on the UI layer above the salon's UI.
    for (const engine::Button* button : {made.playAgain, made.back, made.save, made.close}) {
        ASSERT_NE(button, nullptr);
        const engine::GameObject* o = button->gameObject();
        ASSERT_TRUE(o->GetComponent<engine::Graphic>()) << o->name;
        ASSERT_TRUE(o->GetComponent<engine::UIRect>()) << o->name;
        // The shorter side is measured, so a button 2 units wide but 0.5 high would fail.
        EXPECT_GE(std::min(o->GetComponent<engine::UIRect>()->size.x, o->GetComponent<engine::UIRect>()->size.y), 0.96f)
            << o->name;
        ASSERT_TRUE(o->GetComponent<engine::SpriteRenderer>() && o->GetComponent<engine::SpriteRenderer>()->sprite)
            << o->name;
    }
    // The screen is still inactive at this point, so the walk has to reach pieces that are not
    // being shown. Objects without a SpriteRenderer are passed over.
    WalkTree(made.screen->transform(), [](engine::GameObject* o) {
        if (const auto* r = o->GetComponent<engine::SpriteRenderer>()) {
            EXPECT_EQ(r->sortingLayerName, "UI") << o->name;
            EXPECT_GE(r->sortingOrder, 100) << o->name;
        }
    });
}

// The photo is cut 432 x 572 px; hung on the photo renderer it fills the frame's window exactly.
TEST_F(PhotoScreenTest, ThePhotoFillsTheFrameWindowExactly) {
    Make();
    auto texture = std::make_shared<engine::Texture2D>(458, 752, engine::Color::White());
    auto photo = std::make_shared<engine::Sprite>();
    photo->texture = texture;
    // The rect counts y from the top, and here it works out to 0: the photo takes the upper 572
    // rows and leaves the lower 180. Across, 26 + 432 = 458 reaches the texture's right edge.
    photo->rect = {26, 752 - 180 - 572, 432, 572};
    made.photo->sprite = photo;

    const engine::Vector3 centre = made.photo->transform()->position();
    const engine::Vector3 frameAt = made.frame->transform()->position();
    EXPECT_NEAR(centre.x, frameAt.x, 1e-5f);
    EXPECT_NEAR(centre.y, frameAt.y, 1e-5f);
    EXPECT_NEAR(photo->size().x, kPhotoSize.x, 1e-5f);
    EXPECT_NEAR(photo->size().y, kPhotoSize.y, 1e-5f);

    // The frame's alpha at a world point, through its sprite's pivot at 100 px a unit.
    const engine::Sprite& frame = *made.frame->GetComponent<engine::SpriteRenderer>()->sprite;
    // The pivot is a fraction of the sprite, so pivot times size gives the pixel that lies at the
    // frame's position, and the world offset is added from there. With a pivot of 0.5 on a sprite
    // 500 wide, a point 0.1 units to the right is pixel 250 + 10 = 260.
    const auto alphaAt = [&](float x, float y) {
        const float px = frame.pivot.x * static_cast<float>(frame.rect.w) + (x - frameAt.x) * frame.pixelsPerUnit;
        const float py = frame.pivot.y * static_cast<float>(frame.rect.h) + (y - frameAt.y) * frame.pixelsPerUnit;
        // GetPixel counts rows from the bottom while the rect counts from the top, so the sprite's
        // lowest row is the height less the rect's lower end. For the photo's rect above that
        // would be 752 - (0 + 572) = 180. floor keeps a point just below the sprite below it: -0.3
        // becomes -1, where a plain cast would give 0.
        const int fromBottom = frame.texture->height() - (frame.rect.y + frame.rect.h) + static_cast<int>(std::floor(py));
        return frame.texture->GetPixel(frame.rect.x + static_cast<int>(std::floor(px)), fromBottom).a;
    };
    // The samples lie 0.04 units, 4 pixels at 100 a unit, to either side of the photo's edge. The
    // frame's inner edge has to fall within that narrow band.
    const float hw = kPhotoSize.x / 2, hh = kPhotoSize.y / 2, edge = 0.04f;
    int coveredPhoto = 0, gaps = 0;
    // t runs along a side as a fraction of its half length and stops at 0.98, just short of the
    // corners. For each t, s picks left and right in the upright checks, and bottom and top in the
    // level ones.
    for (float t = -0.98f; t <= 0.98f; t += 0.02f) {
        for (const float s : {-1.0f, 1.0f}) {
            // Just inside the edge the frame must be fully clear, so even a faint alpha counts as
            // covering the photo.
            coveredPhoto += alphaAt(centre.x + s * (hw - edge), centre.y + t * hh) > 0;
            coveredPhoto += alphaAt(centre.x + t * hw, centre.y + s * (hh - edge)) > 0;
            // Just outside it the frame must be nearly solid; an alpha under 0.8 would let the
            // salon show between photo and frame.
            gaps += alphaAt(centre.x + s * (hw + edge), centre.y + t * hh) < 0.8f;
            gaps += alphaAt(centre.x + t * hw, centre.y + s * (hh + edge)) < 0.8f;
        }
    }
    EXPECT_EQ(coveredPhoto, 0) << "the frame hides the photo's edge";
    EXPECT_EQ(gaps, 0) << "the window is larger than the photo";
}

TEST_F(PhotoScreenTest, BackGoesToTheLevelListFromThisLevel) {
    Make();
    Open();
    Tap(made.back);
    EXPECT_EQ(tw.world().scenes().activeName(), CheckCompare::kSelectLevelScene);
    // The level is remembered under the name it was loaded by, and both flags are raised for the
    // list to read.
    EXPECT_EQ(SaveUltil::LastSelectedScene, kPhotoLevel);
    EXPECT_TRUE(SaveUltil::ShowWhenBackMenusValue);
    EXPECT_TRUE(SaveUltil::ShowWhenBackMenusValue_MoveTo);
}

TEST_F(PhotoScreenTest, PlayAgainLoadsTheLevelAfresh) {
    Make();
    Open();
    Tap(made.playAgain);
    // One build comes from Make() and one from the button. The build also refills made, so the
    // last check looks at the new screen.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(tw.world().scenes().activeName(), kPhotoLevel);
    EXPECT_FALSE(SaveUltil::ShowWhenBackMenusValue) << "the level list is not where she is going";
    EXPECT_FALSE(made.screen->activeSelf()) << "the new level starts with the screen closed";
}

TEST_F(PhotoScreenTest, SaveAndCloseCallWhatTheSceneGivesThemAndTheBackdropTakesTheRest) {
    Make();
    int saved = 0, closed = 0, behind = 0;
    // The handlers are set after the screen is built, as the owning scene would do it.
    made.save->onClick = [&] { ++saved; };
    made.close->onClick = [&] { ++closed; };
    // Something pressable under the screen, where the backdrop has no button.
    engine::GameObject* under = tw.world().CreateGameObject("Under");
    // Order 0 puts this canvas below the screen, whose order is at least 100. Its size of 7.2 by
    // 12 makes it reachable wherever the screen lets a press through.
    under->AddComponent<engine::Canvas>()->sortingOrder = 0;
    under->AddComponent<engine::UIRect>()->size = {7.2f, 12};
    under->AddComponent<engine::Graphic>();
    under->AddComponent<engine::Button>()->onClick = [&] { ++behind; };
    Open();
    Tap(made.save);
    Tap(made.close);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(closed, 1);
    // This point is within the lower button's half width of 3.6 and half height of 6, so a press
    // that got past the backdrop would be counted.
    tw.Press({-3.2f, -2.5f});
    tw.Step();
    tw.Release();
    tw.Step();
    // The count covers the taps on Save and Close as well, so those presses must not reach the
    // lower button either.
    EXPECT_EQ(behind, 0);
}

TEST_F(PhotoScreenTest, OpensWithAPopAndClosingEndsInCloseCapAtFullSizeAgain) {
    Make();
    made.screen->SetActive(true);
    // Two steps are 0.1 s, early enough to catch the panel while it is still growing.
    tw.Step(2);
    EXPECT_LT(made.panel->transform()->localScale().x, 1.0f) << "it pops in";
    tw.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(made.panel->transform()->localScale().x, 1.0f);

    // Closing is started by the animator's state number, not by hiding the screen: the shrink has
    // to play before the message at its end is sent.
    made.animator->SetInteger(engine::Animator::kState, kPhotoClose);
    tw.StepSeconds(kPhotoCloseSeconds * 0.7);
    EXPECT_LT(made.panel->transform()->localScale().x, 0.8f) << "it shrinks away";
    // Held by reference, so the second count below sees messages sent after this line.
    const auto& sent = tw.sentMessages();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "GrCapture.CloseCap"), 0);
    tw.StepSeconds(0.3);
    // The message must come once and not before the clip ends: a repeat would run the closing step
    // twice.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "GrCapture.CloseCap"), 1);
    EXPECT_FLOAT_EQ(made.panel->transform()->localScale().x, 1.0f) << "ready for the next photo";
}

TEST_F(PhotoScreenTest, FreeModeHasNoScoreOnlyThePhotoToSaveOrClose) {
    // Set before Make(), because the scene builder reads the config while the level loads.
    config.scoring = false;
    Make();
    // Without scoring these pointers stay null, so code that handles both modes has to test them
    // before use.
    EXPECT_EQ(made.compare, nullptr);
    EXPECT_EQ(made.screen->GetComponent<CheckCompare>(), nullptr);
    EXPECT_EQ(made.stars, nullptr);
    EXPECT_EQ(made.playAgain, nullptr);
    EXPECT_EQ(made.back, nullptr);
    EXPECT_FALSE(made.screen->activeSelf());
}

TEST(FinishButton, ComesAndGoesWithTheTrayAndCallsWhatItIsGiven) {
    TestWorld tw{0.05};
    FinishButton made;
    engine::GameObject* tray = nullptr;
    tw.Build([&](engine::World& w) {
        SceneBuilder b(w);
        // The tray is well below the origin on purpose. The button is its child, yet the checks
        // below expect it at the config's own position in the world, so the tray's -5.2 must not
        // be added to it.
        tray = b.Object("Canvas", nullptr, {0, -5.2f, 0});
        tray->AddComponent<engine::Canvas>();
        FinishButtonConfig config;
        config.parent = tray->transform();
        made = MakeFinishButton(b, config);
    });
    tw.Step();
    ASSERT_TRUE(made.object && made.button);
    EXPECT_TRUE(Under(made.object, tray));
    const engine::Vector3 at = made.object->transform()->position();
    EXPECT_NEAR(at.x, FinishButtonConfig{}.at.x, 1e-5f);
    EXPECT_NEAR(at.y, FinishButtonConfig{}.at.y, 1e-5f);
    EXPECT_GT(made.object->GetComponent<engine::UIRect>()->size.x, 1.1f) << "bigger than a tray icon";
    int done = 0;
    made.button->onClick = [&] { ++done; };
    // The position was taken while the tray was shown, so the second tap lands on the same spot
    // after it is hidden.
    const auto tap = [&] {
        tw.Press({at.x, at.y});
        tw.Step();
        tw.Release();
        tw.Step();
    };
    tap();
    EXPECT_EQ(done, 1);
    // Only the parent is switched off; the button must stop answering because it hangs under the
    // tray.
    tray->SetActive(false);
    tw.Step();
    tap();
    EXPECT_EQ(done, 1) << "hidden with the tray";
}

TEST(Perfume, WaitsHiddenThenPuffsItsMistOverAndOver) {
    TestWorld tw{0.05};
    Perfume made;
    tw.Build([&](engine::World& w) {
        SceneBuilder b(w);
        made = MakePerfume(b, PerfumeConfig{});
    });
    tw.Step();
    ASSERT_TRUE(made.object && made.bottle && made.mist);
    EXPECT_EQ(made.object->name, "Nuochoa");
    EXPECT_FALSE(made.object->activeSelf());
    ASSERT_TRUE(made.bottle->GetComponent<engine::SpriteRenderer>()->sprite);
    EXPECT_GT(made.object->transform()->position().x, 2.0f) << "beside her head, right of the hair";

    made.object->SetActive(true);
    const auto* mist = made.mist->GetComponent<engine::SpriteRenderer>();
    int puffs = 0;
    bool shown = false;
    for (int frame = 0; frame < 70; ++frame) {  // 3.5 s
        tw.Step();
        // The mist object stays in place between puffs, and a puff shows as a sprite set on its
        // renderer.
        const bool now = mist->sprite != nullptr;
        // A puff is counted on the step where the sprite appears, not while it stays. Empty, set,
        // set, empty, set makes 2.
        puffs += now && !shown;
        shown = now;
    }
    EXPECT_EQ(puffs, 4) << "one puff every " << kPerfumePuffSeconds << " s";
}

// The checklist's own button leads to the finish popup a second later; its stars are the
// popup's three, the third the one that may go.
TEST(FinishPopups, TheChecklistButtonLeadsToTheFinishPopupWithItsStars) {
    TestWorld tw{0.05};
    FinishPopups made;
    engine::GameObject* next = nullptr;
    tw.Build([&](engine::World& w) {
        SceneBuilder b(w);
        // A plain object is enough for the next button, since the popups have to hold it and hide
        // it but the test does not press it.
        next = b.Object("btNext");
        FinishPopupsConfig config;
        config.next = next;
        made = MakeFinishPopups(b, config);
    });
    tw.Step();
    ASSERT_TRUE(made.finish && made.checklist && made.checklistDone && made.finishPopup && made.popup && made.star3);
    EXPECT_FALSE(made.checklist->activeSelf());
    EXPECT_FALSE(made.finishPopup->activeSelf());
    EXPECT_EQ(made.finish->btNext.Get(), next);
    EXPECT_EQ(made.finish->PopupChecklist.Get(), made.checklist);
    EXPECT_EQ(made.finish->PopupFinish.Get(), made.finishPopup);
    EXPECT_EQ(made.popup->Star3.Get(), made.star3);
    EXPECT_EQ(made.star3->name, "Star3");
    EXPECT_TRUE(Under(made.star3, made.finishPopup));

    // Finish() opens the checklist, and its button is pressed only after that.
    made.finish->Finish();
    tw.Step();
    ASSERT_TRUE(made.checklist->activeSelf());
    const engine::Vector3 at = made.checklistDone->transform()->position();
    tw.Press({at.x, at.y});
    tw.Step();
    tw.Release();
    tw.Step();
    // The call is in the log straight after the tap, while the popup itself comes later.
    EXPECT_TRUE(tw.log().Contains("Call_ShowPopupFinish"));
    // The wait is a second plus 0.1 s, two steps to spare for the delayed call.
    tw.StepSeconds(1.1);
    // The change is complete: the finish popup is up, and both the checklist and the next button
    // are gone.
    EXPECT_TRUE(made.finishPopup->activeSelf());
    EXPECT_FALSE(made.checklist->activeSelf());
    EXPECT_FALSE(next->activeSelf());
}

}  // namespace
}  // namespace salon::testing::content
