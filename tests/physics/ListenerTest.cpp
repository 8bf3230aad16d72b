// Who hears trigger callbacks, and what the physics re-tests from step to step.
#include <random>
#include <set>
#include <sstream>

#include "platform/physics/ColliderShape.hpp"
#include "tests/physics/PhysicsTestWorld.hpp"

namespace salon::testing::physics {
namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Vector3;

// Records like Probe but claims to override only some callbacks: whatever it hears beyond
// those was delivered to a behaviour that does not listen.
class Partial final : public engine::Cloneable<Partial> {
public:
    // The inherited mask is overwritten in the body, so by default only stay is claimed although
    // all three callbacks are overridden below.
    explicit Partial(engine::CallbackMask mask = static_cast<engine::CallbackMask>(engine::Callback::TriggerStay)) {
        callbacks_ = mask;
    }
    Recorder* rec = nullptr;
    void OnTriggerEnter2D(Collider2D& o) override { Write("enter", o); }
    void OnTriggerStay2D(Collider2D& o) override { Write("stay", o); }
    void OnTriggerExit2D(Collider2D& o) override { Write("exit", o); }

private:
    void Write(const char* what, Collider2D& o) {
        // The "partial" prefix tells these lines from those of the Probe that may sit on the same
        // object. Without a recorder nothing is written, so a test must set rec before it steps.
        if (rec) rec->Call("partial " + gameObject()->name + " " + what + " " + o.gameObject()->name);
    }
};

// Two circles of default size, each with a Probe, start 3 apart and so do not touch. Tests bring b
// near a by moving its transform: at 0.95 they overlap, at 1.05 they do not.
class ListenerTest : public PhysicsWorld {
protected:
    CircleCollider2D* a = nullptr;
    CircleCollider2D* b = nullptr;

    void SetUp() override {
        world.scenes().Build([&](engine::World&) {
            a = Make<CircleCollider2D>("a", {0, 0, 0});
            b = Make<CircleCollider2D>("b", {3, 0, 0});
        });
    }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.Step(0.02);
    }
};

TEST_F(ListenerTest, StayComesOnEveryStepOfAnOverlapTheFirstIncluded) {
    b->transform()->SetLocalPosition({0.5f, 0, 0});
    Step(3);
    // The order is part of the check: both enters come before the first stay, and a is told before
    // b each time.
    EXPECT_EQ(Take(), (Lines{"a enter b", "b enter a", "a stay b", "b stay a", "a stay b", "b stay a", "a stay b",
                             "b stay a"}));
    b->transform()->SetLocalPosition({3, 0, 0});
    Step();
    // The step that ends the overlap sends no stay.
    EXPECT_EQ(Take(), (Lines{"a exit b", "b exit a"}));
}

TEST_F(ListenerTest, OnlyBehavioursOverridingACallbackHearIt) {
    world.scenes().Build([&](engine::World&) { b->gameObject()->AddComponent<Partial>()->rec = &rec; });
    b->transform()->SetLocalPosition({0.5f, 0, 0});
    Step();
    // Both listeners on b hear the stay, but the enter reaches only the Probe.
    EXPECT_EQ(Take(), (Lines{"a enter b", "b enter a", "a stay b", "b stay a", "partial b stay a"}));
    b->transform()->SetLocalPosition({3, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"a exit b", "b exit a"}));
}

TEST_F(ListenerTest, ListenersAddedOrEnabledLaterStartHearing) {
    b->transform()->SetLocalPosition({0.5f, 0, 0});
    Step();
    // Drops the enter and first stay, so the lines below belong to the late listener's time alone.
    Take();
    Partial* later = nullptr;
    world.scenes().Build([&](engine::World&) {
        later = b->gameObject()->AddComponent<Partial>();
        later->rec = &rec;
    });
    Step();
    // The pair was already open, so the newcomer starts with a stay and no enter is repeated for
    // it.
    EXPECT_EQ(Take(), (Lines{"a stay b", "b stay a", "partial b stay a"}));
    later->SetEnabled(false);
    // With a's Probe off, b's Probe still listens and keeps the pair open. That is why switching
    // a's back on below brings a stay and not a second enter.
    ProbeOf(a)->SetEnabled(false);
    Step();
    EXPECT_EQ(Take(), (Lines{"b stay a"}));
    later->SetEnabled(true);
    ProbeOf(a)->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"a stay b", "b stay a", "partial b stay a"}));
    // Taken off at the end of the frame: it hears nothing more.
    world.Destroy(later);
    Step();
    // The step around the removal is left unchecked; only the one after it must be free of the
    // partial's lines.
    Take();
    Step();
    EXPECT_EQ(Take(), (Lines{"a stay b", "b stay a"}));
}

TEST_F(ListenerTest, AStillPairIsNotTestedAgainButStaysEveryStep) {
    b->transform()->SetLocalPosition({0.5f, 0, 0});
    Step();
    Take();
    const auto tests = physics.pairTests();
    Step(10);
    // Ten steps with two sides each give 20 stays, while the test counter stands still.
    EXPECT_EQ(Take().size(), 20u);
    EXPECT_EQ(physics.pairTests(), tests);
    // Setting the same place again is not a move either.
    b->transform()->SetLocalPosition({0.5f, 0, 0});
    Step();
    EXPECT_EQ(physics.pairTests(), tests);
    b->transform()->SetLocalPosition({0.6f, 0, 0});
    Step();
    // One collider moved and it has one possible partner, so exactly one more test.
    EXPECT_EQ(physics.pairTests(), tests + 1);
    // Nothing was taken since the still step above, so this holds two steps of stays.
    EXPECT_EQ(Take(), (Lines{"a stay b", "b stay a", "a stay b", "b stay a"}));
}

// A still step after a new overlap: every touching pair stays, the new one and the older ones.
TEST_F(ListenerTest, AStillStepAfterAnEnterStaysForEveryTouchingPair) {
    world.scenes().Build([&](engine::World&) { Make<CircleCollider2D>("c", {0, 0.5f, 0}); });
    b->transform()->SetLocalPosition({1.05f, 0, 0});  // near a, not touching
    Step(2);
    EXPECT_EQ(Take(), (Lines{"a enter c", "c enter a", "a stay c", "c stay a", "a stay c", "c stay a"}));
    // b now overlaps a at distance 0.95 but not c, which is about 1.07 away, so one pair opens
    // while a and c stay still.
    b->transform()->SetLocalPosition({0.95f, 0, 0});
    Step();
    // The new pair's stays come before those of the older pair: the order does not follow the age
    // of the overlap.
    EXPECT_EQ(Take(), (Lines{"a enter b", "b enter a", "a stay b", "b stay a", "a stay c", "c stay a"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"a stay b", "b stay a", "a stay c", "c stay a"}));
}

TEST_F(ListenerTest, MovingAnAncestorRetestsTheChildsPairs) {
    GameObject* grand = nullptr;
    world.scenes().Build([&](engine::World& w) {
        grand = w.CreateGameObject("grand");
        GameObject* parent = w.CreateGameObject("parent", grand->transform());
        b->transform()->SetParent(parent->transform(), false);
        b->transform()->SetLocalPosition({0, 0, 0});
        grand->transform()->SetLocalPosition({0.5f, 0, 0});
    });
    Step();
    EXPECT_EQ(Take(), (Lines{"a enter b", "b enter a", "a stay b", "b stay a"}));
    grand->transform()->SetLocalPosition({3, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"a exit b", "b exit a"}));
    grand->transform()->SetLocalEulerZ(90);  // turns b around the grandparent, onto a's side
    grand->transform()->SetLocalPosition({0.5f, 0, 0});
    // Turned by 90 degrees, the parent's offset (0, 0.3) becomes (-0.3, 0), which puts b at x =
    // 0.5 - 0.3 = 0.2. b's own local position never changes.
    b->transform()->parent()->SetLocalPosition({0, 0.3f, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"a enter b", "b enter a", "a stay b", "b stay a"}));
    // A collider scaled to zero overlaps nothing, so the pair ends even though nothing was moved
    // away.
    grand->transform()->SetLocalScale({0, 0, 1});
    Step();
    EXPECT_EQ(Take(), (Lines{"a exit b", "b exit a"}));
}

// Whatever moves, small steps or jumps, by itself or through a parent's turn or scale, or changes
// parent, or is switched off and on: the pairs the callbacks report open are exactly the pairs a
// test of every pair of live colliders finds overlapping.
TEST_F(ListenerTest, ReportedPairsMatchATestOfEveryPair) {
    // The fixed seed repeats the run on one platform. The standard does not fix how
    // uniform_real_distribution computes its values, so other standard libraries may play a
    // different sequence.
    std::mt19937 random(11);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    std::vector<Collider2D*> all{a, b};
    std::vector<engine::Transform*> parents;
    world.scenes().Build([&](engine::World& w) {
        for (int i = 0; i < 3; ++i) parents.push_back(w.CreateGameObject(std::string("p").append(std::to_string(i)))->transform());
        for (int i = 0; i < 30; ++i) {
            engine::Transform* parent = i % 3 == 0 ? parents[static_cast<size_t>(i) % 3] : nullptr;
            const std::string name = std::string("n").append(std::to_string(i));
            const Vector3 at{uniform(-3, 3), uniform(-3, 3), 0};
            if (i % 2) Make<CircleCollider2D>(name, at, parent)->radius = uniform(0.05f, 0.6f);
            else Make<BoxCollider2D>(name, at, parent)->size = {uniform(0.1f, 1), uniform(0.1f, 1)};
            // The two Make calls return different types, so the collider is fetched by name. Names
            // must stay unique, because the pairs below are keyed by them.
            all.push_back(w.Find(name)->GetComponent<Collider2D>());
        }
    });
    // Holds ordered pairs, so one overlap appears twice, as (a, b) and (b, a), once for each side
    // told.
    std::set<std::pair<std::string, std::string>> open;
    int enters = 0;
    for (int step = 0; step < 300; ++step) {
        for (Collider2D* c : all) {
            engine::Transform* t = c->transform();
            // Of 20 rolls, 0 to 5 drift, 6 jumps, 7 rescales, 8 changes parent and 9 switches on
            // or off one time in four. 10 to 19 leave the object alone, so still pairs are always
            // in the mix.
            const int roll = static_cast<int>(random() % 20);
            if (roll < 6) t->SetLocalPosition(t->localPosition() + Vector3{uniform(-0.1f, 0.1f), uniform(-0.1f, 0.1f), 0});
            else if (roll == 6) t->SetLocalPosition({uniform(-3, 3), uniform(-3, 3), 0});
            else if (roll == 7) t->SetLocalScale(random() % 4 ? Vector3{uniform(0.5f, 2), 1, 1} : Vector3{0, 0, 1});
            else if (roll == 8) t->SetParent(random() % 4 ? parents[random() % 3] : nullptr, random() % 2 == 0);
            else if (roll == 9 && random() % 4 == 0) c->SetEnabled(!c->enabled());
        }
        // Turning the parents moves their children without touching the children's own transforms.
        for (engine::Transform* p : parents) {
            p->SetLocalEulerZ(p->localEulerZ() + uniform(-10, 10));
            if (step % 50 == 0) p->SetLocalScale({uniform(0.5f, 1.5f), uniform(0.5f, 1.5f), 1});
        }
        // Parents nest and part too.
        if (step % 40 == 0) parents[2]->SetParent(step % 80 ? parents[1] : nullptr);
        world.Step(0.02);
        std::set<std::pair<std::string, std::string>> stayed;
        for (const std::string& line : Take()) {
            std::istringstream words(line);
            std::string self, event, other;
            words >> self >> event >> other;
            if (event == "enter") {
                open.insert({self, other});
                ++enters;
            }
            // Switching a collider off reports its exits at once, so they stand in the same batch
            // ahead of the step's own lines. Reading in order keeps the set right.
            if (event == "exit") open.erase({self, other});
            if (event == "stay") {
                ASSERT_TRUE(stayed.insert({self, other}).second) << "two stays: " << line;
            }
        }
        std::set<std::pair<std::string, std::string>> expected;
        // Compares live shapes directly, with no use of the physics' own pair list. Visiting both
        // (x, y) and (y, x) matches the two-sided entries in open.
        for (Collider2D* x : all)
            for (Collider2D* y : all)
                if (x != y && x->IsLive() && y->IsLive() && x->WorldShape().Overlaps(y->WorldShape()))
                    expected.insert({x->gameObject()->name, y->gameObject()->name});
        ASSERT_EQ(open, expected) << "step " << step;
        // Moved or still, every open pair stays once a step, to both sides.
        ASSERT_EQ(stayed, expected) << "step " << step;
    }
    // Guards against a run in which little overlaps and the comparisons above pass on nearly empty
    // sets.
    EXPECT_GT(enters, 500);  // the crowd did meet and part
}

// Colliders with nothing on their objects that overrides a trigger callback: their pairs are not
// kept, until a listener appears on either side.
class UnheardPairTest : public PhysicsWorld {
protected:
    CircleCollider2D* a = nullptr;
    CircleCollider2D* b = nullptr;

    // Builds the objects by hand because Make would add a Probe, which listens. The circles
    // overlap from the start, and the step lets the physics meet them while nobody hears.
    void SetUp() override {
        world.scenes().Build([&](engine::World& w) {
            for (auto [name, x] : {std::pair{"a", 0.0f}, std::pair{"b", 0.5f}}) {
                GameObject* go = w.CreateGameObject(name);
                go->transform()->SetLocalPosition({x, 0, 0});
                (std::string(name) == "a" ? a : b) = go->AddComponent<CircleCollider2D>();
            }
        });
        world.Step(0.02);
    }
    // Adds a listener without touching the collider or its transform, so a later enter cannot come
    // from a move.
    void Listen(Collider2D* c) {
        world.scenes().Build([&](engine::World&) { c->gameObject()->AddComponent<Probe>()->rec = &rec; });
    }
};

TEST_F(UnheardPairTest, APairGetsItsEnterWhenEitherSideStartsListening) {
    for (const char* side : {"a", "b"}) {
        SCOPED_TRACE(side);
        Collider2D* listener = std::string(side) == "a" ? a : b;
        const std::string other = listener == a ? "b" : "a";
        // On the second turn this also shows that the first left no pair behind.
        EXPECT_EQ(physics.pairCount(), 0);  // overlapping, but nobody hears it
        const auto tests = physics.pairTests();
        world.Step(0.02);
        EXPECT_EQ(physics.pairTests(), tests);
        Listen(listener);  // neither collider moves
        world.Step(0.02);
        // The overlap is old, but the enter is still sent, as the pair is kept only from now on.
        // The other side has no Probe and writes nothing.
        EXPECT_EQ(Take(), (Lines{std::string(side) + " enter " + other, std::string(side) + " stay " + other}));
        EXPECT_EQ(physics.pairCount(), 1);
        world.Step(0.02);
        EXPECT_EQ(Take(), (Lines{std::string(side) + " stay " + other}));
        // The last listener gone: the pair ends with nobody to tell, and the next one starts afresh.
        world.Destroy(ProbeOf(listener));
        world.Step(0.02);
        Take();
        world.Step(0.02);
        EXPECT_EQ(Take(), Lines{});
        EXPECT_EQ(physics.pairCount(), 0);
    }
}

TEST_F(UnheardPairTest, AHeardSideStillSeesPairsWithUnheardOnes) {
    Listen(a);
    world.Step(0.02);
    EXPECT_EQ(Take(), (Lines{"a enter b", "a stay b"}));
    b->SetEnabled(false);
    // The exit arrives during SetEnabled itself, with no step in between; the enter after
    // switching back on is looked for only after a step.
    EXPECT_EQ(Take(), (Lines{"a exit b"}));
    b->SetEnabled(true);
    world.Step(0.02);
    EXPECT_EQ(Take(), (Lines{"a enter b", "a stay b"}));
    b->transform()->SetLocalPosition({3, 0, 0});
    world.Step(0.02);
    EXPECT_EQ(Take(), (Lines{"a exit b"}));
}

class OverlapQueryTest : public PhysicsWorld {};

TEST_F(OverlapQueryTest, WhatOverlapsACollidersNow) {
    BoxCollider2D *self = nullptr, *far = nullptr, *touching = nullptr, *solid = nullptr, *sibling = nullptr,
                  *late = nullptr;
    world.scenes().Build([&](engine::World&) {
        self = Make<BoxCollider2D>("self", {0, 0, 0});
        // Made second but placed far off, so that its later place in the answers shows order of
        // enabling, not of arrival.
        late = Make<BoxCollider2D>("late", {5, 5, 0});
        far = Make<BoxCollider2D>("far", {5, 0, 0});
        touching = Make<BoxCollider2D>("touching", {1, 0, 0});  // edge to edge
        solid = Make<BoxCollider2D>("solid", {0, 0.5f, 0});
        solid->isTrigger = false;
        // A second collider on self's own object. Neither may appear in the other's answer.
        sibling = self->gameObject()->AddComponent<BoxCollider2D>();
    });
    auto names = [&](const Collider2D& c) {
        Lines out;
        for (Collider2D* o : physics.Overlapping(c)) out.push_back(o->gameObject()->name);
        return out;
    };
    world.Step(0.02);
    // Boxes that only share an edge count as overlapping, and a collider that is not a trigger is
    // listed as well.
    EXPECT_EQ(names(*self), (Lines{"touching", "solid"}));
    // Moved since the last step: the answer is about now, and in the order of enabling.
    late->transform()->SetLocalPosition({-0.5f, 0, 0});
    far->transform()->SetLocalPosition({0.2f, -0.2f, 0});
    EXPECT_EQ(names(*self), (Lines{"late", "far", "touching", "solid"}));
    EXPECT_EQ(names(*sibling), (Lines{"late", "far", "touching", "solid"}));
    EXPECT_EQ(self->Overlapping(), physics.Overlapping(*self));
    far->SetEnabled(false);
    touching->gameObject()->SetActive(false);
    world.Destroy(solid->gameObject());
    // Disabled, on an inactive object, or on a destroyed one: all three drop out at once, without
    // a step.
    EXPECT_EQ(names(*self), (Lines{"late"}));
    EXPECT_EQ(names(*far), Lines{});  // not live: nothing
    self->transform()->SetLocalScale({0, 0, 1});
    EXPECT_EQ(names(*self), Lines{});
    // late is still live, but self and sibling share the zero scale and the others are gone, so
    // nothing is left to find.
    EXPECT_EQ(names(*late), Lines{});
}

}  // namespace
}  // namespace salon::testing::physics
