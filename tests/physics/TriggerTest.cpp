#include <random>
#include <set>
#include <sstream>

#include "platform/core/Log.hpp"
#include "tests/physics/PhysicsTestWorld.hpp"

namespace salon::testing::physics {
namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Vector3;

// What the first step of overlapping pairs brings, pair by pair, earlier-enabled side first:
// enter to both sides, then stay to both.
Lines Met(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    // Four lines a pair, so Met({{"a", "b"}, {"a", "c"}}) has the stays of a and b before the
    // enters of a and c.
    Lines out;
    for (auto [x, y] : pairs) {
        const std::string a = x, b = y;
        out.insert(out.end(), {a + " enter " + b, b + " enter " + a, a + " stay " + b, b + " stay " + a});
    }
    return out;
}
Lines Met(const char* a, const char* b) { return Met({{a, b}}); }

// Two unit boxes, "a" enabled first; "b" starts out of reach.
class TriggerTest : public PhysicsWorld {
protected:
    BoxCollider2D* a = nullptr;
    BoxCollider2D* b = nullptr;

    void SetUp() override {
        world.scenes().Build([&](engine::World&) {
            a = Make<BoxCollider2D>("a", {0, 0, 0});
            b = Make<BoxCollider2D>("b", {5, 0, 0});
        });
    }
    void MoveB(Vector3 to) { b->transform()->SetLocalPosition(to); }
    // b moved into a and the first step seen.
    void Touch() {
        MoveB({0.5f, 0, 0});
        world.Step(0.02);
        ASSERT_EQ(Take(), Met("a", "b"));
    }
};

TEST_F(TriggerTest, EnterThenStayEveryFixedStepThenExitToBothSides) {
    world.Step(0.02);
    EXPECT_EQ(Take(), Lines{});
    Touch();
    world.Step(0.02);
    EXPECT_EQ(Take(), (Lines{"a stay b", "b stay a"}));
    world.Step(0.04);  // two fixed steps in one frame
    EXPECT_EQ(Take(), (Lines{"a stay b", "b stay a", "a stay b", "b stay a"}));
    // Half a fixed step is carried over to the next frame, where another 0.01 completes it and one
    // round of stays follows.
    world.Step(0.01);  // no fixed step due yet
    EXPECT_EQ(Take(), Lines{});
    world.Step(0.01);
    EXPECT_EQ(Take(), (Lines{"a stay b", "b stay a"}));
    MoveB({1.5f, 0, 0});
    world.Step(0.02);
    EXPECT_EQ(Take(), (Lines{"a exit b", "b exit a"}));
    world.Step(0.02);
    EXPECT_EQ(Take(), Lines{});
    // The pair is forgotten after its exit, not kept as a closed one.
    EXPECT_EQ(physics.pairCount(), 0);
}

TEST_F(TriggerTest, ChangedSettingsOfStillCollidersAreSeen) {
    MoveB({0.9f, 0, 0});
    world.Step(0.02);
    EXPECT_EQ(Take(), Met("a", "b"));
    // b's left edge moves from 0.4 to 0.895, past a's right edge at 0.5, while its transform stays
    // the same.
    b->size = {0.01f, 0.01f};  // now clear of a, without moving
    world.Step(0.02);
    EXPECT_EQ(Take(), (Lines{"a exit b", "b exit a"}));
    b->size = {1, 1};
    world.Step(0.02);
    EXPECT_EQ(Take(), Met("a", "b"));
    // With neither side a trigger the overlap no longer counts, and the pair ends with exits to
    // both although nothing moved.
    a->isTrigger = b->isTrigger = false;
    world.Step(0.02);
    EXPECT_EQ(Take(), (Lines{"a exit b", "b exit a"}));
    // One trigger is enough, and since the pair had ended, this is a new enter.
    b->isTrigger = true;
    world.Step(0.02);
    EXPECT_EQ(Take(), Met("a", "b"));
    b->transform()->SetLocalScale({0, 0, 1});  // scaled to nothing: no shape, the pair ends
    world.Step(0.02);
    EXPECT_EQ(Take(), (Lines{"a exit b", "b exit a"}));
    b->transform()->SetLocalScale({1, 1, 1});
    world.Step(0.02);
    EXPECT_EQ(Take(), Met("a", "b"));
}

// Game code asks a collider about points between steps, which rebuilds its shape: the next step
// must still see that it moved or changed.
TEST_F(TriggerTest, AShapeRebuiltByAQueryBetweenStepsStillCountsAsAChange) {
    world.Step(0.02);
    MoveB({0.5f, 0, 0});
    EXPECT_TRUE(b->OverlapPoint({0.5f, 0}));
    world.Step(0.02);
    EXPECT_EQ(Take(), Met("a", "b"));
    b->offset = {5, 0};
    EXPECT_FALSE(b->OverlapPoint({0.5f, 0}));
    world.Step(0.02);
    EXPECT_EQ(Take(), (Lines{"a exit b", "b exit a"}));
    b->offset = {};
    b->size = {0.01f, 0.01f};
    EXPECT_FALSE(b->OverlapPoint({0.1f, 0}));
    b->size = {1, 1};
    EXPECT_TRUE(b->OverlapPoint({0.1f, 0}));
    world.Step(0.02);
    EXPECT_EQ(Take(), Met("a", "b"));
}

TEST_F(TriggerTest, NoFixedStepWhilePaused) {
    Touch();
    // At scale 0 frames still run but no fixed step comes due, so not even stays are heard.
    world.SetTimeScale(0);
    for (int i = 0; i < 5; ++i) world.Step(0.02);
    MoveB({5, 0, 0});
    world.Step(0.02);
    EXPECT_EQ(Take(), Lines{});
    MoveB({0.5f, 0, 0});
    world.SetTimeScale(1);
    world.Step(0.02);
    EXPECT_EQ(Take(), (Lines{"a stay b", "b stay a"}));  // never left, as far as any step saw
}

// How the pair is broken, and who hears the exit: right away, or on the frame after.
struct EndCase {
    const char* what;
    std::function<void(engine::World&, BoxCollider2D& b)> end;
    Lines atOnce;
    Lines nextFrame;
};

TEST_F(TriggerTest, ExitWhenOneSideGoesAway) {
    const EndCase cases[] = {
        {"collider disabled: its object is still active and hears it too",
         [](engine::World&, BoxCollider2D& c) { c.SetEnabled(false); }, {"a exit b", "b exit a"}, {}},
        {"object deactivated", [](engine::World&, BoxCollider2D& c) { c.gameObject()->SetActive(false); },
         {"a exit b"}, {}},
        {"parent deactivated",
         [](engine::World& w, BoxCollider2D& c) {
             GameObject* parent = w.CreateGameObject("parent");
             c.transform()->SetParent(parent->transform());
             parent->SetActive(false);
         },
         {"a exit b"}, {}},
        {"object destroyed: seen as gone by the frame's fixed step",
         [](engine::World& w, BoxCollider2D& c) { w.Destroy(c.gameObject()); }, {}, {"a exit b"}},
        {"collider destroyed: goes at the end of the frame, after one more stay",
         [](engine::World& w, BoxCollider2D& c) { w.Destroy(&c); }, {},
         {"a stay b", "b stay a", "a exit b", "b exit a"}},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        world.scenes().Build([&](engine::World&) { b = Make<BoxCollider2D>("b", {5, 0, 0}); });
        Touch();
        engine::Ref<GameObject> object(b->gameObject());
        c.end(world, *b);
        EXPECT_EQ(Take(), c.atOnce);
        world.Step(0.02);
        EXPECT_EQ(Take(), c.nextFrame);
        world.Step(0.02);
        EXPECT_EQ(Take(), Lines{});
        EXPECT_EQ(physics.pairCount(), 0);
        if (object) world.Destroy(object->transform()->root()->gameObject());  // clear the way for the next case
        world.Step(0.001);
        Take();
    }
}

TEST_F(TriggerTest, ExitIsImmediateEvenWhilePausedAndComingBackEntersAgain) {
    Touch();
    world.SetTimeScale(0);
    b->gameObject()->SetActive(false);
    // The exit comes from SetActive itself, without a step. b hears nothing, as its object is
    // already inactive.
    EXPECT_EQ(Take(), Lines{"a exit b"});
    b->gameObject()->SetActive(true);
    world.Step(0.02);
    // Becoming active calls nobody; the overlap is found by a fixed step, and none runs during the
    // pause.
    EXPECT_EQ(Take(), Lines{});
    world.SetTimeScale(1);
    world.Step(0.02);
    // The exit closed the pair, so this is a full meeting, unlike a move away and back during a
    // pause, which no step sees.
    EXPECT_EQ(Take(), Met("a", "b"));
}

TEST_F(TriggerTest, OnlyEnabledBehavioursHear) {
    Probe* second = nullptr;
    world.scenes().Build([&](engine::World&) {
        second = b->gameObject()->AddComponent<Probe>();
        second->rec = &rec;
    });
    ProbeOf(b)->SetEnabled(false);
    Touch();  // once from b, not twice
    ProbeOf(b)->SetEnabled(true);
    second->SetEnabled(false);
    a->gameObject()->GetComponent<Probe>()->SetEnabled(false);
    world.Step(0.02);
    EXPECT_EQ(Take(), Lines{"b stay a"});
}

TEST_F(TriggerTest, CallbackThatDestroysTheOtherSide) {
    ProbeOf(a)->onTrigger = [](Probe& self, Collider2D& other, const std::string& event) {
        // a is called first, so b is already dying when its own enter is due. That call is skipped
        // and a gets its exit with no stay between.
        if (event == "enter") self.world().Destroy(other.gameObject());
    };
    MoveB({0.5f, 0, 0});
    world.Step(0.02);  // b is dying before its turn; it goes at the end of the frame
    EXPECT_EQ(Take(), (Lines{"a enter b", "a exit b"}));
    world.Step(0.02);
    EXPECT_EQ(Take(), Lines{});
    // Just a's collider is left once b is gone.
    EXPECT_EQ(physics.colliderCount(), 1);
}

TEST_F(TriggerTest, CallbackThatSwitchesItsOwnObjectOff) {
    ProbeOf(a)->onTrigger = [](Probe& self, Collider2D&, const std::string& event) {
        // a switches itself off inside its own enter, before b has been told of the pair.
        if (event == "enter") self.gameObject()->SetActive(false);
    };
    MoveB({0.5f, 0, 0});
    world.Step(0.02);  // b never got its enter, so it gets no exit either
    EXPECT_EQ(Take(), Lines{"a enter b"});
    // Without this a would switch itself off again at the next enter.
    ProbeOf(a)->onTrigger = nullptr;
    a->gameObject()->SetActive(true);
    world.Step(0.02);
    // Being activated again puts a behind b in the order, so b is now called first.
    EXPECT_EQ(Take(), Met("b", "a"));
}

// Many overlapping colliders whose callbacks destroy, switch off, move and create things:
// nothing may crash, every side hears enter (stay)* exit in that order, and nothing inactive hears.
TEST_F(TriggerTest, CallbacksThatRearrangeTheWorld) {
    std::mt19937 random(7);
    int made = 0;
    std::function<void(Probe&, Collider2D&, const std::string&)> chaos;
    auto spawn = [&](engine::World& w) {
        // Appended: GCC 12 at -O3 takes "n" + string for an overlapping copy (-Wrestrict).
        GameObject* go = w.CreateGameObject(std::string("n").append(std::to_string(made++)));
        go->transform()->SetLocalPosition({std::uniform_real_distribution<float>(-1, 1)(random), 0, 0});
        go->AddComponent<CircleCollider2D>()->radius = 0.4f;
        auto* r = go->AddComponent<Probe>();
        r->rec = &rec;
        r->onTrigger = chaos;
        return go;
    };
    std::vector<engine::Ref<GameObject>> all;
    // An object switched off hears no exits (nothing inactive is called): the recorder notes it.
    auto switchOff = [&](GameObject& go) {
        if (go.activeInHierarchy()) rec.Call(go.name + " off");
        go.SetActive(false);
    };
    chaos = [&](Probe& self, Collider2D& other, const std::string&) {
        switch (random() % 8) {
            case 0: self.world().Destroy(other.gameObject()); break;
            case 1: switchOff(*other.gameObject()); break;
            case 2: switchOff(*self.gameObject()); break;
            case 3: other.SetEnabled(false); break;
            case 4: other.transform()->SetLocalPosition({std::uniform_real_distribution<float>(-1, 1)(random), 0, 0}); break;
            case 5: all.emplace_back(spawn(self.world())); break;
            case 6: self.world().Destroy(self.gameObject()); break;
            default: break;
        }
    };
    world.scenes().Build([&](engine::World& w) {
        for (int i = 0; i < 12; ++i) all.emplace_back(spawn(w));
    });
    for (int frame = 0; frame < 200; ++frame) {
        world.Step(frame % 3 ? 0.02 : 0.04);
        for (auto& ref : all)  // bring some back, keep the crowd up
            if (GameObject* go = ref.Get(); go && random() % 4 == 0) {
                go->SetActive(true);
                if (auto* c = go->GetComponent<Collider2D>()) c->SetEnabled(true);
            }
        std::erase_if(all, [](const engine::Ref<GameObject>& r) { return !r; });
        while (all.size() < 12) all.emplace_back(spawn(world));
    }
    std::set<std::pair<std::string, std::string>> open;
    int enters = 0;
    for (const std::string& line : rec.Of(Recorder::Kind::Call)) {
        ASSERT_EQ(line.rfind("WRONG", 0), std::string::npos) << line;
        std::istringstream words(line);
        std::string self, event, other;
        words >> self >> event >> other;
        auto key = std::make_pair(self, other);
        if (event == "off") {
            std::erase_if(open, [&](const auto& k) { return k.first == self; });
        } else if (event == "enter") {
            ++enters;
            EXPECT_TRUE(open.insert(key).second) << "second enter: " << line;
        } else if (event == "stay") {
            EXPECT_TRUE(open.count(key)) << "stay without enter: " << line;
        } else {
            EXPECT_EQ(open.erase(key), 1u) << "exit without enter: " << line;
        }
    }
    EXPECT_GT(enters, 100);
}

TEST_F(TriggerTest, PairsNeedATriggerAndTwoObjects) {
    struct Case {
        bool aTrigger, bTrigger;
        bool reported;
    } cases[] = {{true, true, true}, {true, false, true}, {false, true, true}, {false, false, false}};
    MoveB({0.5f, 0, 0});
    for (const Case& c : cases) {
        a->isTrigger = c.aTrigger;
        b->isTrigger = c.bTrigger;
        world.Step(0.02);
        EXPECT_EQ(Take(), c.reported ? Met("a", "b") : Lines{})
            << c.aTrigger << " " << c.bTrigger;
        MoveB({5, 0, 0});
        world.Step(0.02);
        Take();
        MoveB({0.5f, 0, 0});
    }

    // A second collider on a's own object never pairs with the first.
    world.scenes().Build([&](engine::World&) { a->gameObject()->AddComponent<CircleCollider2D>(); });
    MoveB({5, 0, 0});
    world.Step(0.02);
    EXPECT_EQ(Take(), Lines{});
    EXPECT_EQ(physics.pairCount(), 0);
}

TEST_F(TriggerTest, OrderFollowsTheOrderOfEnabling) {
    CircleCollider2D* c = nullptr;
    world.scenes().Build([&](engine::World&) { c = Make<CircleCollider2D>("c", {0.2f, 0, 0}); });
    MoveB({0.5f, 0, 0});
    world.Step(0.02);
    EXPECT_EQ(Take(), Met({{"a", "b"}, {"a", "c"}, {"b", "c"}}));
    // Re-enabling a puts it last; exits come before the rest.
    a->SetEnabled(false);
    EXPECT_EQ(Take(), (Lines{"a exit b", "b exit a", "a exit c", "c exit a"}));
    a->SetEnabled(true);
    c->SetEnabled(false);
    Take();
    c->SetEnabled(true);
    world.Step(0.02);
    EXPECT_EQ(Take(), Met({{"b", "a"}, {"b", "c"}, {"a", "c"}}));
}

TEST_F(TriggerTest, ColliderBuiltBeforeThePhysicsJoinsWhenItIsInstalled) {
    Recorder heard;
    engine::World bare;
    Recorder capture{Recorder::CapturingLog{}};
    bare.scenes().Build([&](engine::World& w) {
        for (const char* name : {"x", "y"}) {
            GameObject* go = w.CreateGameObject(name);
            go->AddComponent<BoxCollider2D>();
            go->AddComponent<Probe>()->rec = &heard;
        }
    });
    EXPECT_TRUE(capture.Contains(Recorder::Kind::Log, "collider on 'x' has no Physics2D"));
    Collider2D* x = bare.Find("x")->GetComponent<Collider2D>();
    EXPECT_TRUE(x->Overlapping().empty());
    engine::Physics2D& late = engine::Physics2D::Install(bare);
    ASSERT_EQ(x->Overlapping().size(), 1u);
    EXPECT_EQ(x->Overlapping()[0]->gameObject()->name, "y");
    EXPECT_EQ(&engine::Physics2D::Install(bare), &late);
    EXPECT_EQ(late.colliderCount(), 2);
    bare.Step(0.02);
    EXPECT_EQ(heard.Of(Recorder::Kind::Call), Met("x", "y"));
}

TEST_F(TriggerTest, CopiesOfATemplateAreCollidersOfTheirOwn) {
    GameObject* copy = world.Instantiate(*b->gameObject(), Vector3{0.5f, 0, 0}, 0);
    // The copy would otherwise share b's name, and their lines could not be told apart.
    copy->name = "copy";
    world.Step(0.02);
    // The copied probe kept its recorder, or the lines of the copy's side would be missing.
    EXPECT_EQ(Take(), Met("a", "copy"));
    EXPECT_EQ(physics.colliderCount(), 3);
    world.Destroy(b->gameObject());
    world.Step(0.02);
    // The copy's pair with a goes on undisturbed when the template is destroyed.
    EXPECT_EQ(Take(), (Lines{"a stay copy", "copy stay a"}));
}

TEST_F(TriggerTest, MovingAParentCarriesTheChildCollider) {
    GameObject* holder = nullptr;
    world.scenes().Build([&](engine::World& w) {
        holder = w.CreateGameObject("holder");
        holder->transform()->SetLocalPosition({5, 0, 0});
        b->transform()->SetParent(holder->transform(), false);
        b->transform()->SetLocalPosition({0, 0, 0});
    });
    world.Step(0.02);
    EXPECT_EQ(Take(), Lines{});
    holder->transform()->SetLocalPosition({0.9f, 0, 0});
    world.Step(0.02);
    EXPECT_EQ(Take(), Met("a", "b"));
}


// The physics hears of moves from the transforms: a collider must follow whichever parent it has
// now, and stop following the one it left.
TEST_F(TriggerTest, AColliderFollowsItsCurrentParentOnly) {
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    world.scenes().Build([&](engine::World& w) {
        first = w.CreateGameObject("first");
        second = w.CreateGameObject("second", w.CreateGameObject("grand")->transform());
        second->transform()->parent()->SetLocalPosition({10, 0, 0});
        b->transform()->SetParent(first->transform());
    });
    world.Step(0.02);
    first->transform()->SetLocalPosition({-4.5f, 0, 0});
    world.Step(0.02);
    EXPECT_EQ(Take(), Met("a", "b"));
    b->transform()->SetParent(nullptr);  // stays where it is
    first->transform()->SetLocalPosition({10, 0, 0});
    world.Step(0.02);
    EXPECT_EQ(Take(), (Lines{"a stay b", "b stay a"}));
    b->transform()->SetParent(second->transform(), false);  // its local place, now near x = 10.5
    world.Step(0.02);
    EXPECT_EQ(Take(), (Lines{"a exit b", "b exit a"}));
    second->transform()->parent()->SetLocalPosition({0, 0, 0});  // the grandparent brings it back
    world.Step(0.02);
    EXPECT_EQ(Take(), Met("a", "b"));
    first->transform()->SetLocalPosition({-10, 0, 0});
    world.Step(0.02);
    EXPECT_EQ(Take(), (Lines{"a stay b", "b stay a"}));
    world.Destroy(second->transform()->parent()->gameObject());  // b goes with its ancestors
    world.Step(0.02);
    EXPECT_EQ(Take(), Lines{"a exit b"});
    a->transform()->SetLocalPosition({0.1f, 0, 0});
    world.Step(0.02);
    EXPECT_EQ(Take(), Lines{});
    EXPECT_EQ(physics.colliderCount(), 1);
}

// Switched off mid-overlap, moved while off, switched on: it starts again from where it is then.
TEST_F(TriggerTest, AColliderSwitchedOffAndOnAgainIsSeenWhereItIsNow) {
    Touch();
    b->SetEnabled(false);
    EXPECT_EQ(Take(), (Lines{"a exit b", "b exit a"}));
    MoveB({5, 0, 0});
    b->SetEnabled(true);
    world.Step(0.02);
    EXPECT_EQ(Take(), Lines{});
    MoveB({0.5f, 0, 0});
    world.Step(0.02);
    EXPECT_EQ(Take(), Met("a", "b"));
    b->gameObject()->SetActive(false);
    b->transform()->SetLocalScale({0.01f, 0.01f, 1});
    b->gameObject()->SetActive(true);
    EXPECT_EQ(Take(), Lines{"a exit b"});
    world.Step(0.02);
    EXPECT_EQ(Take(), Met("a", "b"));  // a tenth of a unit still touches a
    MoveB({0.6f, 0, 0});
    world.Step(0.02);
    EXPECT_EQ(Take(), (Lines{"a exit b", "b exit a"}));
}

// A concave area split into convex pieces is one collider to its listeners: one enter, one stay a
// step and one exit for the other side, however many of its pieces that side covers.
class CompoundTriggerTest : public PhysicsWorld {
protected:
    engine::PolygonCollider2D* comb = nullptr;

    void SetUp() override {
        world.scenes().Build([&](engine::World&) {
            // Three teeth hanging from a back: concave, so several convex pieces.
            comb = Make<engine::PolygonCollider2D>("comb", {0, 0, 0});
            comb->points = {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 0}, {3, 0}, {3, 1},
                            {4, 1}, {4, 0}, {5, 0}, {5, 2}, {0, 2}};
        });
    }
};

TEST_F(CompoundTriggerTest, ItsPiecesCountOnceAndItsExitWaitsForTheLastPiece) {
    ASSERT_GE(comb->pieceCount(), 4);
    const struct {
        const char* what;
        float width;  // across the teeth: 0.4 covers one tooth, 4.6 all three
    } cases[] = {{"one tooth", 0.4f}, {"three teeth", 4.6f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoxCollider2D* probe = nullptr;
        world.scenes().Build([&](engine::World&) {
            probe = Make<BoxCollider2D>("probe", {0, -3, 0});
            probe->size = {c.width, 0.4f};
        });
        const float x = 0.5f + c.width / 2;  // its left edge in the first tooth
        probe->transform()->SetLocalPosition({x, 0.5f, 0});
        world.Step(0.02);
        EXPECT_EQ(Take(), Met("comb", "probe"));
        world.Step(0.04);
        EXPECT_EQ(Take(), (Lines{"comb stay probe", "probe stay comb", "comb stay probe", "probe stay comb"}));
        // Off the first tooth but on the next, then only on the back: still the one pair.
        for (const Vector3 still : {Vector3{x + 1.5f, 0.5f, 0}, Vector3{x + 0.3f, 1.5f, 0}}) {
            probe->transform()->SetLocalPosition(still);
            world.Step(0.02);
            EXPECT_EQ(Take(), (Lines{"comb stay probe", "probe stay comb"}));
        }
        probe->transform()->SetLocalPosition({x + 5.1f, 0.5f, 0});
        world.Step(0.02);
        EXPECT_EQ(Take(), (Lines{"comb exit probe", "probe exit comb"}));
        EXPECT_EQ(physics.pairCount(), 0);
        world.Destroy(probe->gameObject());
        world.Step(0.02);
        Take();
    }
}

}  // namespace
}  // namespace salon::testing::physics
