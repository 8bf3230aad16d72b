/*
 * Checks two components that slide an object by tween. TweenManager travels between its default
 * position and posNew and can remove the object on arrival; TweenCustom moves a list to a chosen
 * place, then sends a named message to a receiver. On start, TweenCustom also depends on static
 * SaveUltil values, which can send it to the page of the last level in place of its own target.
 * Positions are local and time advances in steps of 1/50 s.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/state/SaveUltil.hpp"
#include "game/tween/TweenCustom.hpp"
#include "game/tween/TweenManager.hpp"
#include "platform/core/World.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::tools {
namespace {

constexpr float kNear = 1e-4f;

// Records the completion message a mover sends.
class Listener final : public engine::Cloneable<Listener> {
public:
    int arrived = 0;
    void Arrived() { ++arrived; }
    // The mover knows its receiver's method only as a string, so the name has to be registered
    // here for the message to arrive. The table is built once and shared by all listeners.
    const engine::MethodTable& Methods() const override {
        static const engine::MethodTable t = engine::MethodTable::Of<Listener>({{"Arrived", &Listener::Arrived}});
        return t;
    }
};

// A tray created at (0, -5) under a parent at (1, 0), which slides up to (0, 0) in 1 s.
class TweenManagerTest : public ::testing::Test {
protected:
    TestWorld tw{1.0 / 50.0};
    engine::GameObject* tray = nullptr;
    engine::Ref<engine::GameObject> alive;
    TweenManager* mover = nullptr;

    void SetUp() override {
        auto* parent = tw.world().CreateGameObject("Canvas");
        // The offset makes local and world positions differ: the tray is at (0, -5) locally but
        // (1, -5) in the world, so mixing them up fails the checks on whole vectors.
        parent->transform()->SetLocalPosition({1, 0, 0});
        tray = tw.world().CreateGameObject("Tray", parent->transform());
        tray->transform()->SetLocalPosition({0, -5, 0});
        mover = tray->AddComponent<TweenManager>();
        mover->posNew = {0, 0, 0};
        mover->TimeMove = 1;
        mover->easeType = engine::Ease::Linear;
        alive = tray;
        // The tray is in place before this step. Its default stays (0, -5, 0) afterwards, even
        // when a test puts the tray elsewhere by hand.
        tw.Step();
    }
    float Y() const { return tray->transform()->localPosition().y; }
};

TEST_F(TweenManagerTest, GoesOutWithItsOwnEaseAndBackWithTheDefaultOne) {
    EXPECT_EQ(mover->PosDefault_(), (engine::Vector3{0, -5, 0}));
    mover->MoveToNewPosition(false);
    tw.StepSeconds(0.5);
    // The tray covers 5 units in 1 s, or 0.1 per step, so the tolerance of 0.15 allows for one
    // step of timing difference.
    EXPECT_NEAR(Y(), -2.5f, 0.15f);  // linear: half way at half time
    tw.StepSeconds(0.55);
    EXPECT_NEAR(Y(), 0, kNear);

    mover->MoveBackPositionDefault(false);
    tw.StepSeconds(0.5);
    // The default ease has covered 0.75 of the way at half time, and 5 * 0.75 = 3.75.
    EXPECT_NEAR(Y(), -3.75f, 0.15f);  // the library's quick start, soft landing
    tw.StepSeconds(0.55);
    EXPECT_NEAR(Y(), -5, kNear);
    EXPECT_TRUE(alive);
}

TEST_F(TweenManagerTest, TheLastRequestDecidesWhetherTheObjectGoes) {
    struct Case {
        bool firstDestroy, thenDestroy, removed;
    };
    for (const Case c : {Case{true, false, false}, Case{false, true, true}}) {
        SCOPED_TRACE(c.firstDestroy);
        TestWorld fresh{1.0 / 50.0};
        auto* o = fresh.world().CreateGameObject("Panel");
        auto* m = o->AddComponent<TweenManager>();
        m->posNew = {0, 3, 0};
        engine::Ref<engine::GameObject> ref(o);
        fresh.Step();
        m->MoveBackPositionDefault(c.firstDestroy);
        // The second request replaces the first while it is under way, including its wish to
        // remove the object. With true then false the object stays; with false then true it goes.
        m->MoveToNewPosition(c.thenDestroy);
        fresh.StepSeconds(1.1);
        EXPECT_EQ(!ref, c.removed);
    }
}

TEST_F(TweenManagerTest, BackWithRemovalTakesTheObjectAwayWhenTheMoveEnds) {
    mover->MoveBackPositionDefault(true);
    tw.StepSeconds(0.5);
    EXPECT_TRUE(alive);
    tw.StepSeconds(0.6);
    EXPECT_FALSE(alive);
}

TEST_F(TweenManagerTest, DelayedReturnWaitsAndEndsWithTheCaller) {
    tray->transform()->SetLocalPosition({0, 0, 0});
    auto* caller = tw.world().CreateGameObject("Washer")->AddComponent<Listener>();
    tw.Step();
    // The coroutine belongs to the caller and not to the mover, so its wait lasts only as long as
    // the caller is active.
    caller->StartCoroutine(mover->MoveBackPositionDefault_Delay(false, 1));
    tw.StepSeconds(0.9);
    EXPECT_NEAR(Y(), 0, kNear);
    // The total of 2.1 s covers the wait of 1 s and the move of 1 s.
    tw.StepSeconds(1.2);
    EXPECT_NEAR(Y(), -5, kNear);

    tray->transform()->SetLocalPosition({0, 0, 0});
    caller->StartCoroutine(mover->MoveBackPositionDefault_Delay(true, 1));
    tw.StepSeconds(0.5);
    // The caller goes inactive halfway through the wait, so neither the move nor the requested
    // removal may happen.
    caller->gameObject()->SetActive(false);
    tw.StepSeconds(2);
    EXPECT_NEAR(Y(), 0, kNear);
    EXPECT_TRUE(alive);
}

TEST_F(TweenManagerTest, SetPositionDefaultPutsItBackAtOnce) {
    tray->transform()->SetLocalPosition({4, 4, 0});
    mover->SetPositionDefault();
    EXPECT_EQ(tray->transform()->localPosition(), (engine::Vector3{0, -5, 0}));
}

// The level list's page, coming back from a level or entering in any other way.
class TweenCustomTest : public ::testing::Test {
protected:
    TestWorld tw{1.0 / 50.0};
    Listener* listener = nullptr;

    // Each place has its own y, 1 for the list's own target and 2, 3 and 4 for the pages, so the
    // final height tells which was chosen. No step runs here, which leaves callers free to change
    // fields before start-up. A second call makes `listener` point to the newer receiver.
    TweenCustom* MakeList(bool activeStart) {
        auto* receiver = tw.world().CreateGameObject("LevelSelect");
        listener = receiver->AddComponent<Listener>();
        auto* list = tw.world().CreateGameObject("List");
        auto* custom = list->AddComponent<TweenCustom>();
        custom->OJReceive = receiver;
        custom->Message = "Arrived";
        custom->moveTo = {0, 1, 0};
        custom->beginTo = {0, 2, 0};
        custom->midTo = {0, 3, 0};
        custom->endTo = {0, 4, 0};
        custom->time = 0.5f;
        custom->activeStart = activeStart;
        return custom;
    }
    float Y(const TweenCustom* c) const { return c->transform()->localPosition().y; }
};

TEST_F(TweenCustomTest, ComingBackFromALevelShowsItsPage) {
    struct Case {
        const char* scene;
        float page;
    };
    // Levels 1 and 2 give the first page, 3 and 4 the second, 5 and 6 the third, and other names
    // fall back to the first. "NV_Davang44" makes sure that a final 4 alone, or a matching
    // beginning, is not enough.
    const Case cases[] = {{"NV_Datrang1", 2}, {"NV_Davang2", 2}, {"NV_Davang4", 3}, {"NV_Daden3", 3},
                          {"NV_Datrang5", 4}, {"NV_Daden6", 4},  {"NV_Daden7", 2}, {"Home", 2},
                          {"NV_Davang44", 2}, {"", 2}};
    const TweenCustom* list = MakeList(true);
    for (const Case& c : cases) EXPECT_EQ(list->PageOf_(c.scene).y, c.page) << c.scene;

    SaveUltil::LastSelectedScene = "NV_Daden6";
    // Set before the first step, because the list chooses where to go when it starts. It then ends
    // at 4 and not at its own target of 1.
    SaveUltil::ShowWhenBackMenusValue_MoveTo = true;
    tw.StepSeconds(0.6);
    EXPECT_NEAR(Y(list), 4, kNear);
    // The flag is used up by one return, so a later entry is not mistaken for another.
    EXPECT_FALSE(SaveUltil::ShowWhenBackMenusValue_MoveTo);
    EXPECT_EQ(listener->arrived, 1);
}

TEST_F(TweenCustomTest, EnteringOtherwiseGoesToItsOwnPlaceOnlyWhenAsked) {
    const TweenCustom* still = MakeList(false);
    const TweenCustom* moving = MakeList(true);
    tw.StepSeconds(0.6);
    EXPECT_NEAR(Y(still), 0, kNear);
    EXPECT_NEAR(Y(moving), 1, kNear);
}

TEST_F(TweenCustomTest, WaitsItsDelayThenTellsTheReceiverAndMayRemoveItself) {
    TweenCustom* custom = MakeList(false);
    custom->delay = 0.5f;
    custom->autoDestroy = true;
    // Taken now because the component destroys itself later, after which `custom` must not be
    // used.
    engine::GameObject* list = custom->gameObject();
    engine::Ref<TweenCustom> ref(custom);
    tw.Step();
    custom->MoveTo({0, -2, 0});
    tw.StepSeconds(0.45);
    EXPECT_NEAR(list->transform()->localPosition().y, 0, kNear);
    // Delay and move take 0.5 s each, and the two waits add up to 1.05 s.
    tw.StepSeconds(0.6);
    EXPECT_NEAR(list->transform()->localPosition().y, -2, kNear);
    EXPECT_EQ(listener->arrived, 1);
    tw.Step();
    EXPECT_FALSE(ref);
    // autoDestroy removes the component alone; the object that carried it stays active.
    EXPECT_TRUE(list->activeSelf());
}

TEST_F(TweenCustomTest, WithoutAReceiverItStillArrivesAndSaysWhoCouldNotTell) {
    TweenCustom* custom = MakeList(true);
    custom->OJReceive = nullptr;
    tw.StepSeconds(0.6);
    EXPECT_NEAR(Y(custom), 1, kNear);
    // With no receiver to name, the message names the object that was sending.
    EXPECT_TRUE(tw.log().Contains("'List'"));
}

}  // namespace
}  // namespace salon::testing::tools
