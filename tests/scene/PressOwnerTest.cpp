#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "content/scenes/AlbumScene.hpp"
#include "content/scenes/SalonScene.hpp"
#include "content/scenes/SceneNames.hpp"
#include "content/scenes/StylingMenu.hpp"
#include "game/album/PhotoAlbum.hpp"
#include "game/gate/GrownUpCheck.hpp"
#include "game/hair/HairComponent.hpp"
#include "game/handtools/DragKeo.hpp"
#include "game/pickers/CreatColorClone.hpp"
#include "game/tools/DrapItem.hpp"
#include "platform/input/PointerPicker.hpp"
#include "platform/render/Png.hpp"
#include "content/prefabs/GrownUpCheck.hpp"
#include "tests/support/GrownUpAnswer.hpp"
#include "tests/support/TestWorld.hpp"

// Who gets a press, in the real scenes, through the pointer only: an open modal, then the menu,
// then the topmost collider; and a held tool hears its lift even when it came during the pause.
namespace salon::testing::scene {
namespace {

namespace fs = std::filesystem;

engine::Vector2 At(const engine::GameObject* o) {
    const engine::Vector3 p = o->transform()->position();
    return {p.x, p.y};
}

bool Inside(const engine::GameObject* o, const engine::GameObject* root) {
    for (const engine::Transform* t = o ? o->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

engine::GameObject* Owner(TestWorld& tw) { return tw.world().Get<engine::PointerPicker>()->pressOwner(); }

void Tap(TestWorld& tw, engine::Vector2 at) {
    tw.Press(at);
    tw.Release();
    tw.Step();
}

// The grown-up check is drawn with colliders over the album, which is all menu: while it asks, its
// answers answer and the bin, the house, the arrows and the swipe under its dim panel do not.
TEST(PressOwner, OverTheAlbumOnlyTheGrownUpChecksKeysAnswer) {
    const fs::path folder = fs::temp_directory_path() / ("salon-press-owner-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* name : {"salon-20261224-080000-1.png", "salon-20261224-081000-1.png"})
        ASSERT_TRUE(engine::SavePngFile(engine::Texture2D(8, 12, engine::Color::White()), folder / name));
    TestWorld tw;
    engine::World& w = tw.world();
    w.scenes().Register("Album", [&](engine::World& world) { content::BuildAlbumScene(world, folder); });
    ASSERT_TRUE(w.scenes().LoadNow("Album"));
    tw.Step();
    PhotoAlbum* album = w.FindObjectOfType<PhotoAlbum>();
    ASSERT_NE(album, nullptr);
    GrownUpCheck* gate = album->gate.Get();
    ASSERT_NE(gate, nullptr);
    engine::GameObject* bin = w.Find("BtDelete");
    ASSERT_NE(bin, nullptr);

    Tap(tw, At(bin));
    ASSERT_TRUE(gate->IsAsking()) << "the bin asks the grown-up first";
    engine::GameObject* panel = gate->panel.Get();
    const int left = gate->Left_(), right = gate->Right_();
    const size_t shown = album->index();

    for (const char* name : {"BtDelete", "BtHome", "BtNext", "BtPrevious"}) {
        SCOPED_TRACE(name);
        tw.Press(At(w.Find(name)));
        EXPECT_TRUE(Inside(Owner(tw), panel)) << "the dim panel takes the press";
        tw.Release();
        tw.Step(3);
    }
    tw.Press({0, 0.6f});
    tw.DragBy({-30, 0}, 5);
    tw.Release();
    tw.Step();
    EXPECT_EQ(w.scenes().activeName(), "Album") << "the house did not go home";
    EXPECT_EQ(album->index(), shown) << "no arrow or swipe turned the page";
    ASSERT_TRUE(gate->IsAsking());
    EXPECT_EQ(gate->Left_(), left) << "the bin did not ask anew";
    EXPECT_EQ(gate->Right_(), right);

    // The pad's keys answer through the dim panel: a wrong answer is judged (and rests the keys),
    // the right one lets the bin through.
    auto type = [&](bool correct) {
        for (int d : GrownUpDigits(*gate, correct)) Tap(tw, At(w.Find(content::GrownUpKeyName(d))));
    };
    type(false);
    EXPECT_TRUE(gate->Resting_()) << "the wrong answer was typed on the keys and judged";
    EXPECT_EQ(album->count(), 2u);
    tw.StepSeconds(2.5);
    ASSERT_TRUE(gate->IsAsking());
    ASSERT_FALSE(gate->Resting_());
    const fs::path doomed = album->files().at(album->index());
    type(true);
    EXPECT_FALSE(gate->IsAsking());
    EXPECT_EQ(album->count(), 1u) << "the right answer deletes the photo shown";
    EXPECT_FALSE(fs::exists(doomed));
    fs::remove_all(folder);
}

// The welcome's dark backdrop lies in front of the mode choice: it takes the press until it goes,
// then the door under the finger does.
TEST(PressOwner, TheTopmostColliderTakesThePress) {
    TestWorld tw;
    engine::World& w = tw.world();
    ASSERT_TRUE(tw.runtime().LoadScene(std::string(content::kSelectLevelScene)));
    tw.Step();
    engine::GameObject* story = w.Find("Story");
    engine::Ref<engine::GameObject> welcome(w.Find("BlackBG"));
    ASSERT_TRUE(story && welcome);

    tw.Press(At(story));
    EXPECT_EQ(Owner(tw), welcome.Get());
    tw.Release();
    tw.StepSeconds(0.5);
    EXPECT_EQ(w.Find("Levels"), nullptr) << "the door under the backdrop heard nothing";

    for (int i = 0; i < 600 && welcome; ++i) tw.Step();
    ASSERT_FALSE(welcome) << "the welcome goes by itself";
    tw.Press(At(story));
    EXPECT_EQ(Owner(tw), story);
    tw.Release();
    tw.StepSeconds(0.5);
    EXPECT_NE(w.Find("Levels"), nullptr) << "the story's doors open";
}

// A level with the tray out, as a child finds it after the combing.
class PressOwnerInALevel : public ::testing::Test {
protected:
    TestWorld tw;
    engine::World& w = tw.world();
    engine::GameObject* tray = nullptr;
    engine::GameObject* icon = nullptr;
    engine::GameObject* done = nullptr;
    engine::GameObject* clip = nullptr;

    void SetUp() override {
        ASSERT_TRUE(tw.runtime().LoadScene("NV_Datrang1"));
        tw.Step();
        ASSERT_TRUE(content::SkipToTheTray(w));
        tw.StepSeconds(0.5);
        tray = w.Find("Canvas");
        icon = w.Find(content::kIconScissors);
        done = w.Find("BtDone");
        engine::Transform* kep = tray ? tray->transform()->Find("Kep") : nullptr;
        clip = kep ? kep->gameObject() : nullptr;
        ASSERT_TRUE(tray && icon && done && clip);
    }
    DrapItem* Clip() const { return clip->GetComponent<DrapItem>(); }
    // The upward flick on the icon that brings the scissors out under the finger.
    engine::GameObject* BringOutScissors() {
        tw.Press(At(icon));
        tw.DragBy({0, 8}, 4);
        tw.Step(2);
        DragKeo* scissors = w.FindObjectOfType<DragKeo>();
        return scissors ? scissors->gameObject() : nullptr;
    }
    bool TrayBack() const { return tray->activeSelf() && icon->activeInHierarchy() && done->activeInHierarchy(); }
};

TEST_F(PressOwnerInALevel, TheMenuOverAToolTakesThePressAndTheToolItsOwnOtherwise) {
    auto* colours = w.FindObjectOfType<CreatColorClone>();
    ASSERT_NE(colours, nullptr);
    colours->ShowGui();
    tw.StepSeconds(1.0);
    const engine::Vector2 rest = At(clip);
    tw.Press(rest);
    EXPECT_TRUE(Inside(Owner(tw), colours->GuiColorSelect.Get())) << "the colour panel lies over the clip";
    EXPECT_FALSE(Clip()->IsMoving_());
    tw.Release();

    colours->ShowGui();
    tw.StepSeconds(1.0);
    tw.Press(rest);
    EXPECT_EQ(Owner(tw), clip);
    tw.DragTo({-2.0f, -4.0f}, 6);
    EXPECT_TRUE(Clip()->IsMoving_());
    EXPECT_NEAR(clip->transform()->position().x, -2.0f, 0.05f);
    tw.Release();
}

TEST_F(PressOwnerInALevel, ThePauseDialogTakesEveryPressOverTheToolsAndTheTray) {
    tw.Back();
    ASSERT_TRUE(w.time().paused());
    engine::GameObject* dialog = w.Find("DialogQuit");
    ASSERT_NE(dialog, nullptr);

    tw.Press(At(clip));
    EXPECT_TRUE(Inside(Owner(tw), dialog));
    tw.DragTo({-2.0f, -4.0f}, 4);
    tw.Release();
    EXPECT_FALSE(Clip()->IsMoving_());
    EXPECT_EQ(BringOutScissors(), nullptr) << "a flick on the tray under the dialog brings nothing out";
    tw.Release();
    EXPECT_TRUE(icon->activeInHierarchy());

    Tap(tw, At(w.Find("BtContinue")));
    EXPECT_FALSE(w.time().paused());
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_NE(BringOutScissors(), nullptr) << "going on, the tray answers again";
    tw.Release();
}

// The finger lifts while the pause dialog is open: when the game goes on, the tool hears the lift
// where it was, acts or goes home, and the tray and the done button come back.
struct LiftCase {
    const char* name;
    bool scissors;  // else the clip
    engine::Vector2 to;
    bool cuts;
    bool goOnWithBack;  // the back key again instead of the dialog's "go on"
};

class LiftDuringThePause : public PressOwnerInALevel, public ::testing::WithParamInterface<LiftCase> {
protected:
    std::vector<int> Lengths() const {
        std::vector<int> out;
        for (HairComponent* piece : w.FindObjectsOfType<HairComponent>()) out.push_back(piece->DefaultSize);
        return out;
    }
};

TEST_P(LiftDuringThePause, ReachesTheHeldToolWhenTheGameGoesOn) {
    const LiftCase& c = GetParam();
    const std::vector<int> lengths = Lengths();
    engine::GameObject* held = nullptr;
    if (c.scissors) {
        held = BringOutScissors();
        ASSERT_NE(held, nullptr);
    } else {
        held = clip;
        tw.Press(At(held));
    }
    tw.DragTo(c.to, 10);
    tw.Step(3);
    const engine::Vector2 where = At(held);
    if (c.cuts) {
        bool any = false;
        for (HairComponent* piece : w.FindObjectsOfType<HairComponent>()) any = any || piece->IsSelect;
        ASSERT_TRUE(any) << "the scissors highlight a piece";
    }

    tw.Back();
    ASSERT_TRUE(w.time().paused());
    tw.DragTo({2.5f, 3.0f}, 3);  // the finger wanders off while paused, then lifts
    tw.Release();
    tw.Step(5);
    EXPECT_TRUE(held->activeSelf()) << "nothing acts while paused";
    EXPECT_EQ(At(held).x, where.x);

    if (c.goOnWithBack) tw.Back();
    else Tap(tw, At(w.Find("BtContinue")));
    ASSERT_FALSE(w.time().paused());
    tw.Step(2);

    if (c.scissors) {
        EXPECT_FALSE(held->activeSelf()) << "no tool is left in the hand without a finger";
        EXPECT_EQ(Lengths() != lengths, c.cuts);
    } else {
        EXPECT_FALSE(Clip()->IsMoving_());
        EXPECT_TRUE(DrapItem::IsEnableDrag);
        EXPECT_EQ(Lengths(), lengths);
    }
    tw.StepSeconds(1.5);
    EXPECT_TRUE(TrayBack());
    if (!c.scissors) {
        EXPECT_EQ(held->transform()->localPosition(), Clip()->positionDefaultToUse) << "at rest again";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tools, LiftDuringThePause,
    ::testing::Values(LiftCase{"ScissorsOverNoHairGoBackToTheTray", true, {-3.2f, 5.5f}, false, false},
                      LiftCase{"ScissorsOverTheHairCut", true, {-1.1f, -1.0f}, true, false},
                      LiftCase{"ScissorsGoingOnWithTheBackKey", true, {-3.2f, 5.5f}, false, true},
                      LiftCase{"TheClipGlidesHome", false, {-2.0f, -3.6f}, false, false}),
    [](const ::testing::TestParamInfo<LiftCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace salon::testing::scene
