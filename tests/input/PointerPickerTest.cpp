/*
 * Feeds pointer samples to a world frame by frame and checks which objects hear them as down, drag
 * and up. A frame hands Input its samples, steps the world so that the picker turns them into
 * calls, and takes out the lines written. A press settles who owns the pointer, weighing blockers,
 * open modals, a capture and the nearest collider; later frames go to that owner until the
 * release, unless a capture takes over. This state carries on between frames, so the frames of a
 * test have to run in the order written.
 */
#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/input/Modal.hpp"
#include "platform/input/PointerBlocker.hpp"
#include "platform/input/PointerPicker.hpp"
#include "platform/input/PointerSample.hpp"
#include "platform/input/ScreenToWorld.hpp"
#include "tests/physics/PhysicsTestWorld.hpp"

namespace salon::testing::input {
namespace {

using physics::Lines;
using physics::PhysicsWorld;
using physics::Probe;

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::PointerSample;
using engine::Vector2;

class PointerTest : public PhysicsWorld {
protected:
    std::shared_ptr<engine::Input> input = std::make_shared<engine::Input>();
    engine::PointerPicker& picker = engine::PointerPicker::Install(world);

    void SetUp() override { world.Provide(input); }
    // One frame with the pointer held (or not) at a screen point.
    Lines Frame(bool down, Vector2 at) {
        input->BeginFrame(PointerSample{down, at}, false);
        world.Step(0.02);
        return Take();
    }
};

// Unit boxes: a spans x -0.5 to 0.5 and b 2.5 to 3.5, so 1.5 is on neither. The press chooses a,
// and the later frames of that press go to a wherever the pointer is, one call a frame: down
// first, then drag, then up.
TEST_F(PointerTest, PressDragReleaseGoToThePressedObject) {
    world.scenes().Build([&](engine::World&) {
        Make<BoxCollider2D>("a", {0, 0, 0});
        Make<BoxCollider2D>("b", {3, 0, 0});
    });
    EXPECT_EQ(Frame(false, {0, 0}), Lines{});
    EXPECT_EQ(Frame(true, {0.2f, 0}), Lines{"a down"});
    EXPECT_EQ(picker.pressedObject()->name, "a");
    EXPECT_EQ(Frame(true, {1.5f, 0}), Lines{"a drag"});  // off every collider
    EXPECT_EQ(Frame(true, {3, 0}), Lines{"a drag"});     // over another one
    EXPECT_EQ(Frame(false, {3, 0}), Lines{"a up"});
    EXPECT_EQ(picker.pressedObject(), nullptr);
    EXPECT_EQ(Frame(false, {3, 0}), Lines{});
    // Pressing on nothing starts nothing, even if the pointer is then dragged over a collider.
    EXPECT_EQ(Frame(true, {1.5f, 0}), Lines{});
    EXPECT_EQ(Frame(true, {0, 0}), Lines{});
    EXPECT_EQ(Frame(false, {0, 0}), Lines{});
}

// Whatever is drawn over the world (the UI) takes its presses: the collider under it hears none.
TEST_F(PointerTest, APressThatTheBlockerTakesReachesNoCollider) {
    struct LeftHalfMenu final : engine::PointerBlocker {
        bool BlocksPress(Vector2 p) const override { return p.x < 1; }
    };
    world.Provide<engine::PointerBlocker>(std::make_shared<LeftHalfMenu>());
    world.scenes().Build([&](engine::World&) {
        Make<BoxCollider2D>("under", {0, 0, 0});
        Make<BoxCollider2D>("clear", {3, 0, 0});
    });
    // Blocked, as 0 is less than 1. Moving to 3 while held leaves the menu's area, but the
    // blocker's answer counted at the press; only a new press there reaches "clear".
    EXPECT_EQ(Frame(true, {0, 0}), Lines{});
    EXPECT_EQ(Frame(true, {3, 0}), Lines{}) << "a press taken stays taken while it is held";
    EXPECT_EQ(Frame(false, {3, 0}), Lines{});
    EXPECT_EQ(Frame(true, {3, 0}), Lines{"clear down"});
    EXPECT_EQ(Frame(false, {3, 0}), Lines{"clear up"});
}

TEST_F(PointerTest, ATapWithinOneFrameIsDownThenUp) {
    world.scenes().Build([&](engine::World&) { Make<BoxCollider2D>("a", {0, 0, 0}); });
    // Both samples arrive in one step and are handled in order, so a quick tap is not lost to the
    // sample that ends the frame; no drag is sent between them.
    const PointerSample tap[] = {{true, {0, 0}}, {false, {0, 0}}};
    input->BeginFrame(tap, false);
    world.Step(0.02);
    EXPECT_EQ(Take(), (Lines{"a down", "a up"}));
}

TEST_F(PointerTest, DeliveredWhilePaused) {
    world.scenes().Build([&](engine::World&) { Make<CircleCollider2D>("a", {0, 0, 0}); });
    world.SetTimeScale(0);
    EXPECT_EQ(Frame(true, {0, 0}), Lines{"a down"});
    EXPECT_EQ(Frame(true, {0, 0}), Lines{"a drag"});
    EXPECT_EQ(Frame(false, {0, 0}), Lines{"a up"});
}

TEST_F(PointerTest, ScreenPointsAreMappedToTheWorld) {
    auto toWorld = std::make_shared<engine::ScreenToWorld>();
    // Screen (0, 0) becomes world (-5, 0), well off the box, while (510, 20) becomes (0.1, 0.2),
    // inside it; unmapped points would give the opposite result.
    toWorld->convert = [](Vector2 s) { return Vector2{s.x / 100 - 5, s.y / 100}; };
    world.Provide(toWorld);
    world.scenes().Build([&](engine::World&) { Make<BoxCollider2D>("a", {0, 0, 0}); });
    EXPECT_EQ(Frame(true, {0, 0}), Lines{});
    EXPECT_EQ(Frame(false, {0, 0}), Lines{});
    EXPECT_EQ(Frame(true, {510, 20}), Lines{"a down"});
}

TEST_F(PointerTest, TheNearestColliderIsPickedTiesToTheLatestEnabled) {
    BoxCollider2D *back = nullptr, *front = nullptr, *twin = nullptr;
    world.scenes().Build([&](engine::World&) {
        // back spans x -0.5 to 0.5 and y -1.5 to 1.5; front spans x -0.2 to 0.8 and twin x -0.8 to
        // 0.2, both y -0.5 to 0.5. So (0, 0) lies in all three, (0.6, 0) in front alone, and (0,
        // 1.2) in back alone.
        back = Make<BoxCollider2D>("back", {0, 0, 5});
        back->size = {1, 3};
        front = Make<BoxCollider2D>("front", {0.3f, 0, -1});
        twin = Make<BoxCollider2D>("twin", {-0.3f, 0, -1});
    });
    for (BoxCollider2D* c : {back, front, twin}) c->isTrigger = false;  // solid ones are pressed too
    struct Case {
        const char* what;
        std::function<void()> arrange;
        Vector2 at;
        const char* picked;
    } cases[] = {
        {"smallest z wins over earlier and later", [] {}, {0.6f, 0}, "front"},
        {"equal z: the one enabled last", [] {}, {0, 0}, "twin"},
        {"re-enabling makes it the latest", [&] {
             front->SetEnabled(false);
             front->SetEnabled(true);
         },
         {0, 0}, "front"},
        {"a disabled collider is not there", [&] { front->SetEnabled(false); }, {0, 0}, "twin"},
        {"nor one on an inactive object", [&] { twin->gameObject()->SetActive(false); }, {0, 0}, "back"},
        {"only the back one reaches there", [&] {
             front->SetEnabled(true);
             twin->gameObject()->SetActive(true);
         },
         {0, 1.2f}, "back"},
    };
    // The cases are steps of one story, not independent: each arrange works on the state the
    // previous one left, such as front still being off when twin's object goes inactive. Their
    // order matters.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // Asked of physics directly and again through a press, so the two must agree. Each case
        // also releases, or the next case's press would count as a drag of this one.
        Collider2D* hit = physics.OverlapPoint(c.at);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->gameObject()->name, c.picked);
        EXPECT_EQ(Frame(true, c.at), Lines{std::string(c.picked) + " down"});
        EXPECT_EQ(Frame(false, c.at), Lines{std::string(c.picked) + " up"});
    }
    std::vector<std::string> names;
    for (Collider2D* c : physics.OverlapPointAll({0.1f, 0})) names.push_back(c->gameObject()->name);
    EXPECT_EQ(names, (Lines{"twin", "front", "back"}));  // twin was re-activated after front's re-enable
}

// The press holds on to the object. A disabled collider does not matter, an inactive object just
// misses its drags and hears them again once active, and a destroyed one is gone for good, its
// release included.
TEST_F(PointerTest, AfterThePressTheObjectMattersNotItsCollider) {
    BoxCollider2D* a = nullptr;
    world.scenes().Build([&](engine::World&) { a = Make<BoxCollider2D>("a", {0, 0, 0}); });
    EXPECT_EQ(Frame(true, {0, 0}), Lines{"a down"});
    a->SetEnabled(false);  // e.g. switched off while carried
    EXPECT_EQ(Frame(true, {1, 1}), Lines{"a drag"});
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Frame(true, {1, 1}), Lines{});
    a->gameObject()->SetActive(true);
    EXPECT_EQ(Frame(true, {1, 1}), Lines{"a drag"});
    world.Destroy(a->gameObject());
    EXPECT_EQ(Frame(true, {1, 1}), Lines{});
    EXPECT_EQ(Frame(false, {1, 1}), Lines{});
    EXPECT_EQ(picker.pressedObject(), nullptr);
}

TEST_F(PointerTest, AHandlerThatDestroysItsObjectOnPress) {
    BoxCollider2D* a = nullptr;
    world.scenes().Build([&](engine::World&) { a = Make<BoxCollider2D>("a", {0, 0, 0}); });
    struct Destroyer final : engine::Cloneable<Destroyer> {
        void OnMouseDown() override { world().Destroy(gameObject()); }
    };
    // Make's own probe was added before these two and writes the one "a down"; calls go in the
    // order of adding, so the destroyer sits between the two probes.
    world.scenes().Build([&](engine::World&) {
        a->gameObject()->AddComponent<Destroyer>();
        a->gameObject()->AddComponent<Probe>()->rec = &rec;  // after the destroyer: must not hear
    });
    EXPECT_EQ(Frame(true, {0, 0}), Lines{"a down"});
    EXPECT_EQ(Frame(false, {0, 0}), Lines{});
}

TEST_F(PointerTest, OnlyBehavioursOverridingAPointerCallbackHearIt) {
    // Notes everything but claims to override only OnMouseDown.
    struct DownOnly final : engine::Cloneable<DownOnly> {
        Recorder* rec = nullptr;
        // Runs after the base's constructor, so this mask is the one that stays. The drag and up
        // overrides exist and would write lines if called, which shows that delivery goes by the
        // mask.
        DownOnly() { callbacks_ = static_cast<engine::CallbackMask>(engine::Callback::MouseDown); }
        void OnMouseDown() override { rec->Call("only down"); }
        void OnMouseDrag() override { rec->Call("only drag"); }
        void OnMouseUp() override { rec->Call("only up"); }
    };
    world.scenes().Build([&](engine::World&) {
        Make<BoxCollider2D>("a", {0, 0, 0})->gameObject()->AddComponent<DownOnly>()->rec = &rec;
    });
    EXPECT_EQ(Frame(true, {0, 0}), (Lines{"a down", "only down"}));
    EXPECT_EQ(Frame(true, {0, 0}), Lines{"a drag"});
    EXPECT_EQ(Frame(false, {0, 0}), Lines{"a up"});
}

TEST_F(PointerTest, APressSeesWhereCollidersAreNotWhereTheLastStepSawThem) {
    BoxCollider2D* a = nullptr;
    world.scenes().Build([&](engine::World&) { a = Make<BoxCollider2D>("a", {0, 0, 0}); });
    world.SetTimeScale(0);  // no fixed step runs
    // Moved with no fixed step to tell physics. The old place must miss and the new one hit, which
    // works only if picking reads the transforms at the moment of the press.
    a->transform()->SetLocalPosition({4, 0, 0});
    EXPECT_EQ(Frame(true, {0, 0}), Lines{});
    EXPECT_EQ(Frame(false, {0, 0}), Lines{});
    EXPECT_EQ(Frame(true, {4, 0}), Lines{"a down"});
}

// A modal takes every press: only colliders inside it answer, a press beside them goes to the
// modal itself, and the one opened last is on top until it closes.
TEST_F(PointerTest, AnOpenModalTakesEveryPressAndOnlyItsOwnCollidersAnswer) {
    engine::GameObject *first = nullptr, *second = nullptr;
    world.scenes().Build([&](engine::World& w) {
        Make<BoxCollider2D>("game", {0, 0, -5});  // in front of everything, yet outside the modals
        first = w.CreateGameObject("first");
        first->AddComponent<Probe>()->rec = &rec;
        Make<BoxCollider2D>("key", {3, 0, 0}, first->transform());
        second = w.CreateGameObject("second");
        second->AddComponent<Probe>()->rec = &rec;
        first->AddComponent<engine::Modal>();
        // Off before it gets its Modal, so that it is not open when the test starts and first is
        // the only open modal; SetActive(true) opens it later, on top.
        second->SetActive(false);
        second->AddComponent<engine::Modal>();
    });
    auto tap = [&](Vector2 at) {
        Lines lines = Frame(true, at);
        for (std::string& l : Frame(false, at)) lines.push_back(std::move(l));
        return lines;
    };
    EXPECT_EQ(tap({0, 0}), (Lines{"first down", "first up"})) << "beside its keys: nothing else answers";
    EXPECT_EQ(tap({3, 0}), (Lines{"key down", "key up"}));
    EXPECT_EQ(picker.OwnerAt({0, 0}), first);
    second->SetActive(true);
    // The key lies at this point but belongs to first, no longer the top modal; second has no
    // collider there and takes the press itself.
    EXPECT_EQ(tap({3, 0}), (Lines{"second down", "second up"})) << "the modal opened last is on top";
    second->SetActive(false);
    EXPECT_EQ(tap({3, 0}), (Lines{"key down", "key up"}));
    first->SetActive(false);
    EXPECT_EQ(tap({0, 0}), (Lines{"game down", "game up"}));
    EXPECT_EQ(picker.topModal(), nullptr);
}

// A release during the pause, of a press made while the game ran: tidying up hears it at once, a
// tool that acts on it hears it when the game goes on, before any Update.
TEST_F(PointerTest, AReleaseDuringThePauseWaitsForTheGameOnlyForWhatActsOnIt) {
    // ReleaseAfterPause marks the component whose OnMouseUp may wait. The probe that Make adds to
    // the same object hears its "a up" during the pause.
    struct Tool final : engine::Cloneable<Tool>, engine::ReleaseAfterPause {
        Recorder* rec = nullptr;
        void OnMouseUp() override { rec->Call(gameObject()->name + " acts"); }
        void Update() override { rec->Call("update"); }
    };
    engine::GameObject* a = nullptr;
    world.scenes().Build([&](engine::World&) {
        a = Make<BoxCollider2D>("a", {0, 0, 0})->gameObject();
        a->AddComponent<Tool>()->rec = &rec;
    });
    Frame(true, {0, 0});
    world.SetTimeScale(0);
    EXPECT_EQ(Frame(false, {0, 0}), (Lines{"a up", "update"}));
    EXPECT_TRUE(picker.HoldsReleaseOf(*a));
    EXPECT_EQ(Frame(false, {0, 0}), Lines{"update"});
    world.SetTimeScale(1);
    // The held release comes out ahead of that frame's Update, so code in Update already finds the
    // tool's action done.
    EXPECT_EQ(Frame(false, {0, 0}), (Lines{"a acts", "update"}));
    EXPECT_FALSE(picker.HoldsReleaseOf(*a));
    EXPECT_EQ(Frame(false, {0, 0}), Lines{"update"}) << "delivered once";

    // Made during the pause, the whole press is the pause's: its release comes at once.
    world.SetTimeScale(0);
    Frame(true, {0, 0});
    EXPECT_EQ(Frame(false, {0, 0}), (Lines{"a up", "a acts", "update"}));
}

// What captures the pointer (a tool brought out under the finger) takes the press under way and
// every later one, except those an open modal takes.
TEST_F(PointerTest, ACaptureTakesThePressUnderWayAndLaterOnesButNotAModals) {
    engine::GameObject *hand = nullptr, *modal = nullptr;
    world.scenes().Build([&](engine::World& w) {
        Make<BoxCollider2D>("a", {0, 0, 0});
        hand = w.CreateGameObject("hand");
        hand->AddComponent<Probe>()->rec = &rec;
        modal = w.CreateGameObject("modal");
        modal->AddComponent<Probe>()->rec = &rec;
        modal->SetActive(false);
        modal->AddComponent<engine::Modal>();
    });
    EXPECT_EQ(Frame(true, {0, 0}), Lines{"a down"});
    // Called between frames, with a still pressed: the drag and the up go to hand, which has no
    // collider at all, and a gets neither.
    picker.Capture(*hand);
    EXPECT_EQ(Frame(true, {1, 0}), Lines{"hand drag"});
    EXPECT_EQ(Frame(false, {1, 0}), Lines{"hand up"}) << "the collider pressed first hears no release";
    EXPECT_EQ(picker.OwnerAt({0, 0}), hand) << "the question a press would be given the same answer";
    EXPECT_EQ(Frame(true, {0, 0}), Lines{"hand down"});
    EXPECT_EQ(picker.pressOwner(), hand);
    EXPECT_EQ(Frame(false, {0, 0}), Lines{"hand up"});
    // The capture stays in force under the modal, which outranks it; hence the Uncapture below
    // before a can be pressed again.
    modal->SetActive(true);
    EXPECT_EQ(picker.OwnerAt({0, 0}), modal);
    EXPECT_EQ(Frame(true, {0, 0}), Lines{"modal down"});
    EXPECT_EQ(Frame(false, {0, 0}), Lines{"modal up"});
    modal->SetActive(false);
    picker.Uncapture(*hand);
    EXPECT_EQ(picker.OwnerAt({0, 0}), world.Find("a"));
    EXPECT_EQ(Frame(true, {0, 0}), Lines{"a down"});
    EXPECT_EQ(Frame(false, {0, 0}), Lines{"a up"});
}

TEST(PointerPickerAlone, WithoutPhysicsOrInputItSaysSoOnceAndPicksNothing) {
    Recorder capture{Recorder::CapturingLog{}};
    engine::World world;
    engine::PointerPicker& picker = engine::PointerPicker::Install(world);
    EXPECT_EQ(&engine::PointerPicker::Install(world), &picker);
    // Two steps without an Input, so a message written each frame would be counted twice.
    world.Step(0.02);
    world.Step(0.02);
    EXPECT_EQ(std::count_if(capture.Of(Recorder::Kind::Log).begin(), capture.Of(Recorder::Kind::Log).end(),
                            [](const std::string& l) { return l.find("PointerPicker: the world has no Input") != l.npos; }),
              1);
    auto input = std::make_shared<engine::Input>();
    world.Provide(input);
    // With an Input there, the press finds no Physics2D to ask: that is logged, and nothing
    // becomes pressed.
    input->BeginFrame(PointerSample{true, {0, 0}}, false);
    world.Step(0.02);
    EXPECT_TRUE(capture.Contains(Recorder::Kind::Log, "PointerPicker: the world has no Physics2D"));
    EXPECT_EQ(picker.pressedObject(), nullptr);
}

}  // namespace
}  // namespace salon::testing::input
