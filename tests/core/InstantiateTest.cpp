#include "tests/core/CoreFixture.hpp"

namespace salon::testing::core {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using engine::World;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plain fields and every kind of handle a template may hold.
class Linker : public engine::Cloneable<Linker> {
public:
    int count = 0;
    std::string text;
    Ref<GameObject> object;
    Ref<Probe> probe;
    Ref<Transform> transform;
    // Points at the component that holds it, so in a copy it must name the new component.
    Ref<Linker> self;
    // Handles inside a container have to be redirected one by one, just like single fields.
    std::vector<Ref<GameObject>> list;
    // Set to an object that isn't part of the template, so copying must leave it alone.
    Ref<GameObject> outside;
};

// A template "Tpl" (under a holder at (10, 0) scaled by 2, at local (1, 2)) with a child "Child"
// and a grandchild "Leaf", plus an unrelated object "Out".
class Instantiate : public CoreTest {
protected:
    GameObject* holder = nullptr;
    GameObject* tpl = nullptr;
    GameObject* child = nullptr;
    GameObject* leaf = nullptr;
    GameObject* out = nullptr;
    Linker* rootLinker = nullptr;
    Linker* childLinker = nullptr;

    void SetUp() override {
        world.scenes().Build([&](World& w) {
            holder = w.CreateGameObject("Holder");
            holder->transform()->SetLocalPosition({10, 0, 0});
            holder->transform()->SetLocalScale({2, 2, 1});
            tpl = Make("Tpl", holder->transform())->gameObject();
            tpl->transform()->SetLocalPosition({1, 2, 0});
            child = Make("Child", tpl->transform())->gameObject();
            child->transform()->SetLocalPosition({1, 0, 0});
            leaf = w.CreateGameObject("Leaf", child->transform());
            out = w.CreateGameObject("Out");

            rootLinker = tpl->AddComponent<Linker>();
            rootLinker->count = 5;
            rootLinker->text = "comb";
            rootLinker->object = child;
            rootLinker->probe = child->GetComponent<Probe>();
            rootLinker->transform = leaf->transform();
            rootLinker->self = rootLinker;
            rootLinker->list = {child, leaf, out};
            rootLinker->outside = out;

            childLinker = child->AddComponent<Linker>();
            childLinker->object = tpl;  // up the tree
            childLinker->probe = tpl->GetComponent<Probe>();
        });
        for (auto* r : world.FindObjectsOfType<Probe>()) r->recordUpdate = false;
        world.Step(0.1);
        rec.Clear();
    }
};

TEST_F(Instantiate, CopiesFieldsAndPointsInnerHandlesIntoTheCopy) {
    GameObject* copy = world.Instantiate(*tpl);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, tpl);
    EXPECT_EQ(copy->name, "Tpl");
    // Looked up from the copy's own root, since the template's objects carry the same names.
    Transform* copyChildT = copy->transform()->Find("Child");
    Transform* copyLeafT = copy->transform()->Find("Child/Leaf");
    ASSERT_NE(copyChildT, nullptr);
    ASSERT_NE(copyLeafT, nullptr);
    GameObject* copyChild = copyChildT->gameObject();
    GameObject* copyLeaf = copyLeafT->gameObject();
    EXPECT_NE(copyChild, child);

    auto* l = copy->GetComponent<Linker>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->count, 5);
    EXPECT_EQ(l->text, "comb");
    EXPECT_EQ(l->object.Get(), copyChild);
    EXPECT_EQ(l->probe.Get(), copyChild->GetComponent<Probe>());
    EXPECT_EQ(l->transform.Get(), copyLeafT);
    EXPECT_EQ(l->self.Get(), l);
    ASSERT_EQ(l->list.size(), 3u);
    EXPECT_EQ(l->list[0].Get(), copyChild);
    EXPECT_EQ(l->list[1].Get(), copyLeaf);
    EXPECT_EQ(l->list[2].Get(), out) << "a handle to outside the template stays";
    EXPECT_EQ(l->outside.Get(), out);

    auto* cl = copyChild->GetComponent<Linker>();
    ASSERT_NE(cl, nullptr);
    EXPECT_EQ(cl->object.Get(), copy);
    EXPECT_EQ(cl->probe.Get(), copy->GetComponent<Probe>());
}

TEST_F(Instantiate, LeavesTheTemplateUntouched) {
    GameObject* copy = world.Instantiate(*tpl);
    // Changes a field on the root and a position further down, to show that neither level is
    // shared with the template.
    copy->GetComponent<Linker>()->count = 9;
    copy->transform()->Find("Child")->SetLocalPosition({7, 7, 0});

    EXPECT_EQ(rootLinker->count, 5);
    EXPECT_EQ(rootLinker->object.Get(), child);
    EXPECT_EQ(rootLinker->probe.Get(), child->GetComponent<Probe>());
    EXPECT_EQ(rootLinker->transform.Get(), leaf->transform());
    EXPECT_EQ(rootLinker->self.Get(), rootLinker);
    EXPECT_THAT(rootLinker->list, ElementsAre(Ref<GameObject>(child), Ref<GameObject>(leaf), Ref<GameObject>(out)));
    EXPECT_EQ(childLinker->object.Get(), tpl);
    EXPECT_EQ(tpl->transform()->parent(), holder->transform());
    EXPECT_EQ(tpl->transform()->childCount(), 1);
    ExpectNear(child->transform()->localPosition(), {1, 0, 0});

    // The template's handles keep working, and the copy's die with the copy.
    world.Destroy(copy);
    world.Step(0.1);
    EXPECT_EQ(rootLinker->object.Get(), child);
    EXPECT_EQ(childLinker->probe.Get(), tpl->GetComponent<Probe>());
}

TEST_F(Instantiate, WakesTheCopyAtOnceAndStartsItBeforeItsFirstUpdate) {
    world.Instantiate(*tpl);
    // Outside Build, the copy wakes before Instantiate returns. Each object gets Awake and
    // OnEnable before its child does.
    EXPECT_THAT(log, ElementsAre("Tpl.Awake", "Tpl.OnEnable", "Child.Awake", "Child.OnEnable"));
    world.Step(0.1);
    EXPECT_THAT(log, ElementsAre("Tpl.Awake", "Tpl.OnEnable", "Child.Awake", "Child.OnEnable", "Tpl.Start",
                                 "Child.Start"));
}

TEST_F(Instantiate, AnInactiveTemplateGivesASleepingCopy) {
    tpl->SetActive(false);
    // Drops the OnDisable entries the originals have just written.
    rec.Clear();
    GameObject* copy = world.Instantiate(*tpl);
    // The copy takes over the template's own active flag, so nothing in it wakes until it is
    // switched on.
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_THAT(log, IsEmpty());
    copy->SetActive(true);
    EXPECT_THAT(log, ElementsAre("Tpl.Awake", "Tpl.OnEnable", "Child.Awake", "Child.OnEnable"));
}

TEST_F(Instantiate, InsideBuildWakesAtTheEnd) {
    world.scenes().Build([&](World& w) {
        w.Instantiate(*tpl);
        EXPECT_THAT(log, IsEmpty());
    });
    EXPECT_THAT(log, ElementsAre("Tpl.Awake", "Tpl.OnEnable", "Child.Awake", "Child.OnEnable"));
}

TEST_F(Instantiate, KeepsTheTemplatesWorldPlacementWithoutAParent) {
    GameObject* copy = world.Instantiate(*tpl);
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    ExpectNear(copy->transform()->position(), tpl->transform()->position());
    // The holder's placement is folded in: 10 + 2 * 1 = 12 and 0 + 2 * 2 = 4. The copy also takes
    // over the scale of 2, so its child lands where the original child is.
    ExpectNear(copy->transform()->position(), {12, 4, 0});
    ExpectNear(copy->transform()->lossyScale(), {2, 2, 1});
    ExpectNear(copy->transform()->Find("Child")->position(), child->transform()->position());
}

TEST_F(Instantiate, AtAGivenPlaceAndTurn) {
    GameObject* copy = world.Instantiate(*tpl, Vector3{5, 5, 0}, 90);
    ExpectNear(copy->transform()->position(), {5, 5, 0});
    EXPECT_NEAR(copy->transform()->eulerZ(), 90, 1e-4);
    // The child sits 1 unit along the copy's x axis, turned a quarter and scaled by 2.
    ExpectNear(copy->transform()->Find("Child")->position(), {5, 7, 0});
}

TEST_F(Instantiate, UnderAParentKeepsTheLocalPlacement) {
    GameObject* shelf = world.CreateGameObject("Shelf");
    shelf->transform()->SetLocalPosition({-3, 0, 0});
    // With only a parent given, the local position (1, 2) is kept, so the world x becomes -3 + 1 =
    // -2 and the copy doesn't stay where the template is.
    GameObject* copy = world.Instantiate(*tpl, shelf->transform());
    EXPECT_EQ(copy->transform()->parent(), shelf->transform());
    ExpectNear(copy->transform()->localPosition(), {1, 2, 0});
    ExpectNear(copy->transform()->position(), {-2, 2, 0});

    // A position given along with a parent is a world position: x = 0 under a shelf at -3 becomes
    // local x = 3.
    GameObject* placed = world.Instantiate(*tpl, Vector3{0, 1, 0}, 0, shelf->transform());
    ExpectNear(placed->transform()->position(), {0, 1, 0});
    ExpectNear(placed->transform()->localPosition(), {3, 1, 0});
}

TEST_F(Instantiate, ACopyOfACopyPointsIntoItself) {
    GameObject* first = world.Instantiate(*tpl);
    // The source is itself a copy, so its handles were already redirected once and must now be
    // redirected again.
    GameObject* second = world.Instantiate(*first);
    auto* l = second->GetComponent<Linker>();
    EXPECT_EQ(l->object.Get(), second->transform()->Find("Child")->gameObject());
    EXPECT_EQ(l->list[2].Get(), out);
    // If the second copy still pointed into the first, its handle would go empty here.
    world.Destroy(first);
    world.Step(0.1);
    EXPECT_EQ(l->object.Get(), second->transform()->Find("Child")->gameObject());
}

}  // namespace
}  // namespace salon::testing::core
