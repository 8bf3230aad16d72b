// Callbacks of one system changing the lists of another: each change lands when the world unlocks,
// nothing is called on an object that is off or dying, and nothing asked for is lost.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/PointerPicker.hpp"
#include "platform/input/PointerSample.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Physics2D.hpp"
#include "tests/support/Recorder.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenSystem.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventHandlers.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/UIRect.hpp"

namespace salon::testing::input {
namespace {

using engine::BoxCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Tween;
using engine::Vector3;
using Lines = std::vector<std::string>;

// Writes "<object> <event> [<other>]"; a call that reaches an object that is off or dying, or a
// disabled probe, is written "WRONG ...". `act` runs after the line, to change things from inside.
class ChangeProbe final : public engine::Cloneable<ChangeProbe> {
public:
    Recorder* log = nullptr;
    // May stay empty. The collider is null for the mouse events, so a hook that uses `other` has
    // to look at the event first.
    std::function<void(const std::string& event, Collider2D* other)> act;

    void OnTriggerEnter2D(Collider2D& other) override { Note("enter", &other); }
    void OnTriggerStay2D(Collider2D& other) override { Note("stay", &other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("exit", &other); }
    void OnMouseDown() override { Note("down", nullptr); }
    void OnMouseUp() override { Note("up", nullptr); }

private:
    void Note(const std::string& event, Collider2D* other) {
        std::string line = gameObject()->name + " " + event;
        // Looked at before `act` runs, so the mark tells the state in which the call arrived, not
        // what the hook then did. A dying b that heard the pair start would give "WRONG b enter
        // a", because the other's name is added afterwards.
        if (!gameObject()->activeInHierarchy() || gameObject()->destroying() || !enabled()) line = "WRONG " + line;
        if (other) line += " " + other->gameObject()->name;
        log->Call(line);
        if (act) act(event, other);
    }
};

// A UI handler that writes "<tag> down|up|click".
class Button final : public engine::Cloneable<Button>,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler {
public:
    Recorder* log = nullptr;
    std::string tag;
    std::function<void()> onDown;

    void OnPointerDown(engine::PointerEventData&) override {
        log->Call(tag + " down");
        if (onDown) onDown();
    }
    void OnPointerUp(engine::PointerEventData&) override { log->Call(tag + " up"); }
    void OnPointerClick(engine::PointerEventData&) override { log->Call(tag + " click"); }
};

// Runs physics, picker and tweens in one world and writes to one log, so the order of the lines
// shows the order of calls between the systems. The world is declared first because the Install
// calls in the member initialisers below need it built.
class ChangesInCallbacks : public ::testing::Test {
protected:
    engine::World world;
    engine::Physics2D& physics = engine::Physics2D::Install(world);
    engine::PointerPicker& picker = engine::PointerPicker::Install(world);
    engine::TweenSystem& tweens = engine::TweenSystem::Install(world);
    std::shared_ptr<engine::Input> input = std::make_shared<engine::Input>();
    Recorder log;

    void SetUp() override { world.Provide(input); }

    // A unit box with a probe; boxes less than 1 apart overlap.
    GameObject* Make(const std::string& name, float x) {
        GameObject* go = world.CreateGameObject(name);
        go->transform()->SetLocalPosition({x, 0, 0});
        go->AddComponent<BoxCollider2D>();
        go->AddComponent<ChangeProbe>()->log = &log;
        return go;
    }
    static ChangeProbe* ProbeOf(GameObject* go) { return go->GetComponent<ChangeProbe>(); }
    static BoxCollider2D* ColliderOf(GameObject* go) { return go->GetComponent<BoxCollider2D>(); }
    // One frame, which is one fixed step; what was written during it.
    Lines Frame(bool pressed = false, engine::Vector2 at = {}) {
        // The sample goes in before the step so that this same step acts on it. By default the
        // pointer is not pressed, so tests that only watch colliders can ignore it.
        input->BeginFrame(engine::PointerSample{pressed, at}, false);
        world.Step(0.02);
        Lines out = log.Of(Recorder::Kind::Call);
        log.Clear();
        return out;
    }
};

// a hears the pair start and destroys b within that call. b's own enter would come next, but b is
// already dying, and neither side gets a stay; a still gets its exit in the same frame, so the
// enter it heard is matched.
TEST_F(ChangesInCallbacks, AnEnterThatDestroysTheOtherSideEndsThePairForTheSurvivorOnly) {
    GameObject* a = Make("a", 0);
    GameObject* b = Make("b", 0.5f);
    ProbeOf(a)->act = [&](const std::string& event, Collider2D* other) {
        if (event == "enter") world.Destroy(other->gameObject());
    };
    EXPECT_EQ(Frame(), (Lines{"a enter b", "a exit b"}));
    EXPECT_EQ(Frame(), Lines{});
    EXPECT_EQ(physics.colliderCount(), 1);
    EXPECT_EQ(physics.pairCount(), 0);
    (void)b;
}

TEST_F(ChangesInCallbacks, ExitsThatLandAfterTheWalkSkipAnObjectDestroyedMeanwhile) {
    GameObject* a = Make("a", 0);
    GameObject* b = Make("b", 0.5f);
    Make("c", -0.6f);
    // Lets the pairs a-b and a-c form first; b and c are 1.1 apart and do not touch. The lines of
    // this frame are dropped, as the test is about the next one.
    Frame();
    ProbeOf(b)->act = [&](const std::string& event, Collider2D*) {
        if (event != "stay") return;
        // Both changes come while stays are being handed out: a's collider going off also silences
        // the stays between a and c that were still due, and the exits follow at the end.
        ColliderOf(a)->SetEnabled(false);
        world.Destroy(b);
    };
    // a's pairs end when the walk does: a and c hear their exits, b is on its way out and hears none.
    EXPECT_EQ(Frame(), (Lines{"a stay b", "b stay a", "a exit b", "a exit c", "c exit a"}));
    EXPECT_EQ(Frame(), Lines{});
    EXPECT_EQ(physics.colliderCount(), 1);
}

TEST_F(ChangesInCallbacks, AColliderEnabledOrMadeInACallbackJoinsWhenTheWalkEnds) {
    for (bool makeNew : {false, true}) {
        SCOPED_TRACE(makeNew ? "made" : "enabled");
        // Removes the objects of the first pass, so the names and collider counts below start
        // over; the Frame after it carries the removal out and drops its lines.
        for (auto& o : world.objects()) world.Destroy(o.get());
        Frame();
        GameObject* a = Make("a", 0);
        Make("b", 0.5f);
        GameObject* c = nullptr;
        if (!makeNew) {
            c = Make("c", -0.6f);
            ColliderOf(c)->SetEnabled(false);
        }
        int seenInside = -1;
        ProbeOf(a)->act = [&](const std::string& event, Collider2D*) {
            // Acts once only: in the next frame a also enters c, and without the check on
            // seenInside the "made" pass would create another c then.
            if (event != "enter" || seenInside >= 0) return;
            if (makeNew) c = Make("c", -0.6f);
            else ColliderOf(c)->SetEnabled(true);
            // Counted while still inside the callback: 2 means c has not joined yet, and the 3
            // checked after the frame means it joined without a further step.
            seenInside = physics.colliderCount();
        };
        EXPECT_EQ(Frame(), (Lines{"a enter b", "b enter a", "a stay b", "b stay a"}));
        EXPECT_EQ(seenInside, 2);
        EXPECT_EQ(physics.colliderCount(), 3);
        EXPECT_EQ(Frame(), (Lines{"a stay b", "b stay a", "a enter c", "c enter a", "a stay c", "c stay a"}));
    }
}

TEST_F(ChangesInCallbacks, AColliderSwitchedOffAndOnInOneCallbackExitsThenEntersAgain) {
    GameObject* a = Make("a", 0);
    GameObject* b = Make("b", 0.5f);
    bool done = false;
    ProbeOf(a)->act = [&](const std::string& event, Collider2D*) {
        // The next frame brings a second enter for the same pair; without the flag b's collider
        // would be switched off and on again and the pair could not settle.
        if (event != "enter" || done) return;
        done = true;
        ColliderOf(b)->SetEnabled(false);
        ColliderOf(b)->SetEnabled(true);
    };
    // b's collider left during a's enter: b hears nothing of that pair, a hears it end.
    EXPECT_EQ(Frame(), (Lines{"a enter b", "a exit b"}));
    EXPECT_EQ(physics.colliderCount(), 2);
    EXPECT_EQ(Frame(), (Lines{"a enter b", "b enter a", "a stay b", "b stay a"}));
    EXPECT_EQ(physics.pairCount(), 1);
}

TEST_F(ChangesInCallbacks, ATriggerCallbackStartsAndKillsTweens) {
    GameObject* a = Make("a", 0);
    Make("b", 0.5f);
    GameObject* killed = world.CreateGameObject("killed");
    GameObject* started = world.CreateGameObject("started");
    GameObject* stillborn = world.CreateGameObject("stillborn");
    Tween::MoveLocal(killed->transform(), {10, 0, 0}, 1);
    Frame();
    Vector3 killedAt;
    ProbeOf(a)->act = [&](const std::string& event, Collider2D*) {
        // A nonzero x means the hook has already run, so the kill and the two starts happen in one
        // stay only.
        if (event != "stay" || killedAt.x != 0) return;
        killedAt = killed->transform()->localPosition();
        Tween::Kill(killed->transform());
        Tween::MoveLocal(started->transform(), {10, 0, 0}, 1);
        // Killed before it ran a single frame: it must neither move its object nor count as
        // active, which leaves the tween on `started` as the one counted below.
        Tween::MoveLocal(stillborn->transform(), {10, 0, 0}, 1).Kill();
    };
    Frame();
    ASSERT_GT(killedAt.x, 0);
    // Started during the step: it moves from the next frame, like a tween started in Update.
    EXPECT_EQ(started->transform()->localPosition().x, 0);
    EXPECT_EQ(tweens.activeCount(), 1);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(killed->transform()->localPosition().x, killedAt.x);
    EXPECT_GT(started->transform()->localPosition().x, 0);
    EXPECT_EQ(stillborn->transform()->localPosition().x, 0);
}

TEST_F(ChangesInCallbacks, ATweenThatDisablesAColliderOnCompletionEndsItsPairsThen) {
    Make("a", 0);
    GameObject* b = Make("b", 0.5f);
    EXPECT_EQ(Frame(), (Lines{"a enter b", "b enter a", "a stay b", "b stay a"}));
    // Lasts 0.02, exactly one frame's step, so it completes in the next Frame; the setter is empty
    // because just the completion matters.
    Tween::Value(b, 0.f, 1.f, 0.02f, [](float) {}).OnComplete([&] {
        log.Call("done");
        ColliderOf(b)->SetEnabled(false);
        log.Call(physics.pairCount() == 1 ? "pair kept until the walk ends" : "pair gone early");
    });
    EXPECT_EQ(Frame(), (Lines{"a stay b", "b stay a", "done", "pair kept until the walk ends", "a exit b", "b exit a"}));
    EXPECT_EQ(Frame(), Lines{});
    EXPECT_EQ(physics.pairCount(), 0);
}

// p carries two probes, hence two "p stay q" lines but a single "p down": the hook switches the
// object off before the other probe is called. The press at -0.3 hits p alone, since q's box
// starts at 0.
TEST_F(ChangesInCallbacks, APressThatSwitchesItsObjectOffStopsItsOtherHandlersAndItsPairs) {
    GameObject* p = Make("p", 0);
    Make("q", 0.5f);
    auto* second = p->AddComponent<ChangeProbe>();
    second->log = &log;
    ProbeOf(p)->act = [&](const std::string& event, Collider2D*) {
        if (event == "down") p->SetActive(false);
    };
    Frame();
    EXPECT_EQ(Frame(true, {-0.3f, 0}), (Lines{"p stay q", "p stay q", "q stay p", "p down", "q exit p"}));
    // Switching the object off does not end the press: p stays the pressed object until the
    // pointer is released, and it hears no "up" then.
    EXPECT_EQ(picker.pressedObject(), p);
    EXPECT_EQ(Frame(false, {-0.3f, 0}), Lines{});
    EXPECT_EQ(picker.pressedObject(), nullptr);
}

TEST_F(ChangesInCallbacks, AUiPressThatAddsAHandlerAndDisablesAColliderChangesThingsOnce) {
    engine::EventSystem::Install(world);
    GameObject* a = Make("a", 0);
    Make("b", 0.5f);
    GameObject* canvas = world.CreateGameObject("canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* face = world.CreateGameObject("face", canvas->transform());
    face->transform()->SetLocalPosition({500, 500, 0});
    face->AddComponent<engine::UIRect>()->size = {100, 100};
    face->AddComponent<engine::Graphic>();
    auto* button = face->AddComponent<Button>();
    button->log = &log;
    button->tag = "button";
    button->onDown = [&] {
        auto* late = face->AddComponent<Button>();
        late->log = &log;
        late->tag = "late";
        ColliderOf(a)->SetEnabled(false);
        button->onDown = nullptr;
    };
    Frame();
    // The handler added during the press hears the press's later events, not the one under way.
    EXPECT_EQ(Frame(true, {500, 500}), (Lines{"a stay b", "b stay a", "button down", "a exit b", "b exit a"}));
    // a's collider is off, so no stay lines are left; the release reaches both buttons, the ups
    // before the clicks.
    EXPECT_EQ(Frame(false, {500, 500}), (Lines{"button up", "late up", "button click", "late click"}));
}

}  // namespace
}  // namespace salon::testing::input
