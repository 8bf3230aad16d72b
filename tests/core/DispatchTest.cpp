#include "tests/core/CoreFixture.hpp"

namespace salon::testing::core {
namespace {

using engine::GameObject;
using engine::World;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Exists only to be found: overrides no per-frame callback.
class Marker final : public engine::Cloneable<Marker> {};

// Ticks only in fixed steps.
class FixedOnly final : public engine::Cloneable<FixedOnly> {
public:
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};

// Made without Cloneable: the world cannot know what it overrides, so it must still be called.
class HandMade : public engine::Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
    std::unique_ptr<engine::Component> CloneComponent() const override { return std::make_unique<HandMade>(*this); }
};

// A, B and C on their own objects, started, with Update recorded.
class Dispatch : public CoreTest {
protected:
    Probe *a = nullptr, *b = nullptr, *c = nullptr;
    void SetUp() override {
        world.scenes().Build([&](World&) {
            a = Make("A");
            b = Make("B");
            c = Make("C");
        });
        world.Step(0.1);
        rec.Clear();
    }
};

TEST_F(Dispatch, OnlyBehavioursThatOverrideACallbackAreCalledForIt) {
    GameObject* go = world.CreateGameObject("Props");
    go->AddComponent<Marker>();
    auto* fixed = go->AddComponent<FixedOnly>();
    auto* hand = go->AddComponent<HandMade>();
    world.Step(0.1);
    EXPECT_EQ(world.updateListeners(), 4u) << "the three recorders and the hand-made behaviour";
    EXPECT_EQ(world.fixedUpdateListeners(), 5u) << "the recorders, FixedOnly and the hand-made behaviour";
    world.Step(0.1);
    // Two steps of 0.1 s, each holding five fixed steps of 0.02 s.
    EXPECT_EQ(fixed->fixed, 10);
    EXPECT_EQ(hand->updates, 2);
}

TEST_F(Dispatch, OrderStaysObjectThenComponentOrderWhateverTheEnableOrder) {
    a->SetEnabled(false);
    a->SetEnabled(true);
    c->gameObject()->SetActive(false);
    b->gameObject()->SetActive(false);
    b->gameObject()->SetActive(true);
    c->gameObject()->SetActive(true);
    // A2 joins after B and C were listed but has to be called before them, so adding newcomers at
    // the end of the list would fail here.
    Record(a->gameObject(), "A2");  // attached later, still on the first object
    world.Step(0.1);
    rec.Clear();
    world.Step(0.1);
    EXPECT_THAT(log, ElementsAre("A.Update", "A2.Update", "B.Update", "C.Update"));
}

TEST_F(Dispatch, SwitchedOffDuringTheWalkGetsNoFurtherCallThatFrame) {
    a->on = [&](Probe&, std::string_view event) {
        if (event != "Update" || world.time().frameCount != 2) return;
        // B and C come after A in the walk under way, so their turns are still ahead and have to
        // be skipped.
        b->SetEnabled(false);
        c->gameObject()->SetActive(false);
    };
    world.Step(0.1);
    EXPECT_THAT(log, ElementsAre("A.Update", "B.OnDisable", "C.OnDisable")) << "OnDisable at the call, not later";
}

TEST_F(Dispatch, SwitchedOnDuringTheWalkJoinsFromTheNextFrame) {
    a->SetEnabled(false);
    world.Step(0.1);
    c->on = [&](Probe&, std::string_view event) {
        // A's place comes before C's and has already been passed in frame 3, so A gets its
        // OnEnable now but no late Update.
        if (event == "Update" && world.time().frameCount == 3) a->SetEnabled(true);
    };
    rec.Clear();
    world.Step(0.1);
    EXPECT_THAT(log, ElementsAre("B.Update", "C.Update", "A.OnEnable"));
    rec.Clear();
    world.Step(0.1);
    EXPECT_THAT(log, ElementsAre("A.Update", "B.Update", "C.Update"));
}

TEST_F(Dispatch, OffAndOnAgainWithinOneWalkTicksOnceFromTheNextFrame) {
    a->on = [&](Probe&, std::string_view event) {
        if (event != "Update" || world.time().frameCount != 2) return;
        // B's turn is still ahead, yet coming back counts as joining anew, so it misses this
        // frame. The next frame shows that it was not listed twice.
        b->gameObject()->SetActive(false);
        b->gameObject()->SetActive(true);
    };
    world.Step(0.1);
    EXPECT_THAT(log, ElementsAre("A.Update", "B.OnDisable", "B.OnEnable", "C.Update"));
    rec.Clear();
    world.Step(0.1);
    EXPECT_THAT(log, ElementsAre("A.Update", "B.Update", "C.Update"));
}

TEST_F(Dispatch, DestroyedDuringTheWalkIsNotCalledAgainBeforeItGoes) {
    a->recordFixed = b->recordFixed = true;
    a->on = [&](Probe&, std::string_view event) {
        // A step of 0.04 s holds two fixed steps, so this asks for B's destruction twice. B stays
        // alive until after C.Update, which keeps the pointer valid for the second request, and it
        // is still disabled and destroyed just once.
        if (event == "FixedUpdate" && world.time().frameCount == 2) world.Destroy(b->gameObject());
    };
    world.Step(0.04);
    EXPECT_THAT(log, ElementsAre("A.FixedUpdate", "A.FixedUpdate", "A.Update", "C.Update", "B.OnDisable",
                                 "B.OnDestroy"));
    rec.Clear();
    world.Step(0.1);
    EXPECT_EQ(Count("A.Update"), 1);
    EXPECT_EQ(world.updateListeners(), 2u);
}

TEST_F(Dispatch, ChangesAskedForDuringAWalkRunAfterItInOrder) {
    Recorder done;
    world.WhenUnlocked([&] { done.Call("now"); });
    EXPECT_THAT(done.Of(Recorder::Kind::Call), ElementsAre("now")) << "outside a walk a change runs at once";
    a->on = [&](Probe&, std::string_view event) {
        if (event != "Update" || world.time().frameCount != 2) return;
        EXPECT_TRUE(world.locked());
        // Held back until the walk is over, when the log holds the three Update notes, hence
        // "first:3". The world is unlocked by the time this runs, so the nested change runs at
        // once, ahead of "second", which was queued earlier.
        world.WhenUnlocked([&] {
            done.Call("first:" + std::to_string(log.size()));
            world.WhenUnlocked([&] { done.Call("nested"); });
        });
        world.WhenUnlocked([&] { done.Call("second"); });
    };
    world.Step(0.1);
    EXPECT_FALSE(world.locked());
    EXPECT_THAT(done.Of(Recorder::Kind::Call), ElementsAre("now", "first:3", "nested", "second")) << "after C.Update, the walk's last";
}

TEST_F(Dispatch, AComponentThatWakesItselfWhileBeingDestroyedStaysOutOfTheLists) {
    b->on = [](Probe& self, std::string_view event) {
        if (event == "OnDestroy") {
            self.SetEnabled(false);
            self.SetEnabled(true);
        }
    };
    // Destroys the component alone, not its object. The hook switches B off and on again in the
    // middle of its own teardown, which must not put it back among the listeners.
    world.Destroy(b);
    world.Step(0.1);
    rec.Clear();
    world.Step(0.1);  // would touch freed memory if B were listed again
    EXPECT_THAT(log, ElementsAre("A.Update", "C.Update"));
    EXPECT_EQ(world.updateListeners(), 2u);
}

}  // namespace
}  // namespace salon::testing::core
