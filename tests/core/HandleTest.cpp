#include "tests/core/CoreFixture.hpp"

namespace salon::testing::core {
namespace {

using engine::GameObject;
using engine::Phase;
using engine::Ref;
using engine::Transform;
using engine::World;
using ::testing::ElementsAre;

// Reads the handles it is given in a chosen phase.
class HandleWatcher : public engine::WorldSystem {
public:
    // Render comes after Update and before the end-of-frame destruction, so it can see a target
    // that was doomed earlier in the same frame.
    Phase phase = Phase::Render;
    Ref<GameObject> object;
    Ref<Probe> component;
    std::vector<bool> seen;  // both still there, once per frame
    void OnPhase(Phase p, World&) override {
        if (p == phase) seen.push_back(object.Get() != nullptr && component.Get() != nullptr);
    }
};

using Handles = CoreTest;

TEST_F(Handles, ReadEmptyOnlyOnceTheObjectIsGoneAtTheEndOfTheFrame) {
    Probe* a = nullptr;
    world.scenes().Build([&](World&) { a = Make("A"); });
    Ref<GameObject> object(a->gameObject());
    Ref<Probe> component(a);
    Ref<Transform> transform(a->transform());
    Ref<Probe> copy = component;
    HandleWatcher watcher;
    watcher.object = object;
    watcher.component = component;
    world.AddSystem(&watcher);

    a->on = [](Probe& self, std::string_view event) {
        if (event == "Update" && self.world().time().frameCount == 2) self.world().Destroy(self.gameObject());
    };
    world.Step(0.1);
    world.Step(0.1);  // asks for destruction in Update
    EXPECT_THAT(watcher.seen, ElementsAre(true, true)) << "still readable through the rest of that frame";
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_EQ(component.Get(), nullptr);
    EXPECT_EQ(transform.Get(), nullptr);
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_FALSE(object);
    EXPECT_TRUE(object == nullptr);
    EXPECT_TRUE(world.objects().empty());
}

TEST_F(Handles, DestroyingAParentTakesItsChildrenAndTheirHandles) {
    Probe *parent = nullptr, *child = nullptr, *grandchild = nullptr, *other = nullptr;
    world.scenes().Build([&](World&) {
        parent = Make("P");
        child = Make("C", parent->transform());
        grandchild = Make("G", child->transform());
        other = Make("Other");
    });
    world.Step(0.1);
    rec.Clear();
    Ref<GameObject> childObject(child->gameObject());
    Ref<Probe> grandchildProbe(grandchild);

    world.Destroy(parent->gameObject());
    EXPECT_TRUE(child->gameObject()->destroying());
    EXPECT_TRUE(childObject);
    world.Step(0.1);

    EXPECT_FALSE(childObject);
    EXPECT_FALSE(grandchildProbe);
    EXPECT_THAT(log, ElementsAre("Other.Update", "P.OnDisable", "C.OnDisable", "G.OnDisable", "P.OnDestroy",
                                 "C.OnDestroy", "G.OnDestroy"));
    ASSERT_EQ(world.objects().size(), 1u);
    EXPECT_EQ(world.objects()[0]->name, "Other");
}

TEST_F(Handles, DestroyingAChildDetachesItFromItsParent) {
    Probe *parent = nullptr, *child = nullptr;
    world.scenes().Build([&](World&) {
        parent = Make("P");
        child = Make("C", parent->transform());
    });
    world.Destroy(child->gameObject());
    world.Step(0.1);
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_EQ(world.objects().size(), 1u);
}

TEST_F(Handles, DestroyingAComponentLeavesItsObject) {
    Probe* a = nullptr;
    world.scenes().Build([&](World&) { a = Make("A"); });
    world.Step(0.1);
    rec.Clear();
    Ref<Probe> component(a);
    Ref<GameObject> object(a->gameObject());

    world.Destroy(a);
    EXPECT_TRUE(component);
    world.Step(0.1);
    EXPECT_FALSE(component);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
    EXPECT_THAT(log, ElementsAre("A.Update", "A.OnDisable", "A.OnDestroy"));
}

TEST_F(Handles, DelayedDestroyWaitsItsTime) {
    Probe* a = nullptr;
    world.scenes().Build([&](World&) { a = Make("A"); });
    Ref<GameObject> object(a->gameObject());
    world.Destroy(a->gameObject(), 0.25);
    Steps(2);
    EXPECT_TRUE(object);
    world.Step(0.1);
    EXPECT_FALSE(object);
}

class HandlesBothDestroyed : public CoreTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HandlesBothDestroyed, ParentAndChildInOneFrameInEitherOrder) {
    Probe *parent = nullptr, *child = nullptr;
    world.scenes().Build([&](World&) {
        parent = Make("P");
        child = Make("C", parent->transform());
    });
    world.Step(0.1);
    rec.Clear();
    const bool childFirst = GetParam();
    world.Destroy(childFirst ? child->gameObject() : parent->gameObject());
    world.Destroy(childFirst ? parent->gameObject() : child->gameObject());
    world.Step(0.1);
    EXPECT_EQ(Count("P.OnDestroy"), 1);
    EXPECT_EQ(Count("C.OnDestroy"), 1);
    EXPECT_TRUE(world.objects().empty());
}

INSTANTIATE_TEST_SUITE_P(Orders, HandlesBothDestroyed, ::testing::Bool());

TEST_F(Handles, OnDestroyMayDestroyOthersAndMakeNewObjects) {
    Probe *a = nullptr, *b = nullptr, *tpl = nullptr;
    world.scenes().Build([&](World&) {
        a = Make("A");
        b = Make("B");
        tpl = Make("Tpl");
        tpl->gameObject()->SetActive(false);
    });
    world.Step(0.1);
    rec.Clear();
    Ref<GameObject> other(b->gameObject());
    GameObject* made = nullptr;
    a->on = [&](Probe& self, std::string_view event) {
        if (event != "OnDestroy") return;
        self.world().Destroy(other.Get());
        made = self.world().Instantiate(*tpl->gameObject());
        made->name = "Made";
        made->SetActive(true);
    };
    world.Destroy(a->gameObject());
    world.Step(0.1);

    EXPECT_FALSE(other) << "destroyed in the same frame";
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(world.Find("Made"), made);
    EXPECT_EQ(world.objects().size(), 2u);  // the template and the copy
    EXPECT_EQ(Count("B.OnDestroy"), 1);
    EXPECT_EQ(Count("Tpl.Awake"), 1) << "the copy woke";
}

TEST(WorldTeardown, RunsNoCallbacksWithWorkInFlight) {
    Recorder rec;
    {
        World world;
        world.scenes().Register("Next", [](World&) {});
        Probe* a = nullptr;
        world.scenes().Build([&](World& w) {
            a = w.CreateGameObject("A")->AddComponent<Probe>();
            a->label = "A";
            a->rec = &rec;
            auto* child = w.CreateGameObject("C", a->transform())->AddComponent<Probe>();
            child->label = "C";
            child->rec = &rec;
        });
        world.Step(0.1);
        a->Invoke("Ping", 1);
        a->StartCoroutine([](Probe* r) -> engine::Coroutine {
            for (;;) {
                r->Note("tick");
                co_await engine::WaitForSeconds(0.05);
            }
        }(a));
        world.Destroy(a->gameObject(), 5);
        world.scenes().Load("Next");
        rec.Clear();
    }
    EXPECT_TRUE(rec.All().empty()) << "the world goes quietly";
}

TEST(Ref, ComparesByWhatItPointsAt) {
    World world;
    GameObject* a = world.CreateGameObject("A");
    GameObject* b = world.CreateGameObject("B");
    Ref<GameObject> ra(a), ra2(a), rb(b), empty;
    EXPECT_TRUE(ra == ra2);
    EXPECT_FALSE(ra == rb);
    EXPECT_TRUE(ra == a);
    EXPECT_TRUE(empty == nullptr);
    // Assigning a raw pointer redirects this handle alone; ra still points at the first object.
    ra2 = b;
    EXPECT_TRUE(ra2 == rb);
    ra2.Reset();
    EXPECT_FALSE(ra2);
}

}  // namespace
}  // namespace salon::testing::core
