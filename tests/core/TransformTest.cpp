/*
 * Checks how local placements combine into world placements through a parent, and how the
 * hierarchy behaves when it is changed or searched. The table-driven test sets local values, reads
 * the world values, then writes those world values back and expects the same local ones. The
 * remaining tests build small trees in a fresh World and cover changing parents, refusing loops,
 * finding by path and reordering siblings. Positions and angles are compared with a tolerance
 * because they pass through trigonometry.
 */
#include <gtest/gtest.h>

#include "platform/core/World.hpp"
#include "tests/core/CoreFixture.hpp"

namespace salon::testing::core {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using engine::World;

// Local values for one transform, with the turn in degrees.
struct Placement {
    Vector3 position;
    float eulerZ;
    Vector3 scale;
};

// A parent and child given in local values, and the child's expected world values.
struct ChainCase {
    const char* name;
    Placement parent;
    Placement child;
    Vector3 worldPosition;
    float worldEulerZ;
    Vector3 worldScale;
};

class TransformChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(TransformChain, WorldValuesComposeThroughTheParent) {
    const ChainCase& c = GetParam();
    World world;
    Transform* parent = world.CreateGameObject("P")->transform();
    parent->SetLocalPosition(c.parent.position);
    parent->SetLocalEulerZ(c.parent.eulerZ);
    parent->SetLocalScale(c.parent.scale);
    Transform* child = world.CreateGameObject("C", parent)->transform();
    child->SetLocalPosition(c.child.position);
    child->SetLocalEulerZ(c.child.eulerZ);
    child->SetLocalScale(c.child.scale);

    ExpectNear(child->position(), c.worldPosition);
    EXPECT_NEAR(child->eulerZ(), c.worldEulerZ, 1e-4);
    ExpectNear(child->lossyScale(), c.worldScale);
    // The child's own origin must map to its world position, whatever its turn and scale.
    ExpectNear(child->TransformPoint({0, 0, 0}), c.worldPosition);
    // The inverse through the parent undoes the parent's move, turn and scale, which leaves the
    // child's local position.
    ExpectNear(parent->InverseTransformPoint(child->position()), c.child.position);

    // Setting the world position and turn back gives the same local values.
    Vector3 before = child->localPosition();
    child->SetPosition(c.worldPosition);
    child->SetEulerZ(c.worldEulerZ);
    ExpectNear(child->localPosition(), before);
    EXPECT_NEAR(child->localEulerZ(), c.child.eulerZ, 1e-4);
}

// A point is scaled, then turned, then moved. In the second case (1, 0) doubles to (2, 0), a
// quarter turn makes it (0, 2), and the parent's position brings it to (10, 2). Turns add, 90 + 30
// = 120, and scales multiply per axis, 2 x 1.5 = 3. In the third case (1, 1) is scaled to (2, 3)
// before the half turn gives (-2, -3). The last adds 270 and 180 to 450 and keeps it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformChain,
    ::testing::Values(
        ChainCase{"Translated", {{10, 0, 1}, 0, {1, 1, 1}}, {{1, 2, 2}, 15, {1, 1, 1}}, {11, 2, 3}, 15, {1, 1, 1}},
        ChainCase{"RotatedQuarterAndScaled",
                  {{10, 0, 0}, 90, {2, 2, 1}},
                  {{1, 0, 0}, 30, {1.5f, 1.5f, 1}},
                  {10, 2, 0},
                  120,
                  {3, 3, 1}},
        ChainCase{"UnevenScaleThenTurn",
                  {{0, 0, 0}, 180, {2, 3, 1}},
                  {{1, 1, 0}, -90, {1, 1, 1}},
                  {-2, -3, 0},
                  90,
                  {2, 3, 1}},
        ChainCase{"TurnsAreNotWrapped", {{0, 0, 0}, 270, {1, 1, 1}}, {{0, 1, 0}, 180, {1, 1, 1}}, {1, 0, 0}, 450,
                  {1, 1, 1}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(Transform, SetParentKeepsTheWorldPlacementByDefault) {
    World world;
    Transform* parent = world.CreateGameObject("P")->transform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerZ(90);
    parent->SetLocalScale({2, 2, 1});
    Transform* t = world.CreateGameObject("T")->transform();
    t->SetLocalPosition({3, 4, 0});
    t->SetLocalEulerZ(10);

    // The world placement is held by working out new local values.
    t->SetParent(parent);
    EXPECT_EQ(t->parent(), parent);
    EXPECT_EQ(parent->GetChild(0), t);
    ExpectNear(t->position(), {3, 4, 0});
    EXPECT_NEAR(t->eulerZ(), 10, 1e-4);
    ExpectNear(t->lossyScale(), {1, 1, 1});
    // From the parent, (3, 4) lies at (-7, 4). Turning that back by 90 degrees gives (4, 7), and
    // halving for the parent's scale gives (2, 3.5).
    ExpectNear(t->localPosition(), {2, 3.5f, 0});
    ExpectNear(t->localScale(), {0.5f, 0.5f, 1});

    // Detaching keeps the world placement as well, so the halved local scale returns to 1.
    t->SetParent(nullptr);
    EXPECT_EQ(parent->childCount(), 0);
    ExpectNear(t->position(), {3, 4, 0});
    ExpectNear(t->localScale(), {1, 1, 1});
}

TEST(Transform, SetParentCanKeepTheLocalValues) {
    World world;
    Transform* parent = world.CreateGameObject("P")->transform();
    parent->SetLocalPosition({10, 0, 0});
    Transform* t = world.CreateGameObject("T")->transform();
    t->SetLocalPosition({3, 4, 0});
    // Passing false leaves the local values untouched, so the object jumps: (3, 4) is now measured
    // from (10, 0) and lands at (13, 4).
    t->SetParent(parent, false);
    ExpectNear(t->localPosition(), {3, 4, 0});
    ExpectNear(t->position(), {13, 4, 0});
}

TEST(Transform, SetParentRefusesLoops) {
    World world;
    Transform* a = world.CreateGameObject("A")->transform();
    Transform* b = world.CreateGameObject("B", a)->transform();
    Transform* c = world.CreateGameObject("C", b)->transform();
    // Both calls would close a loop, one through a grandchild and one directly, and a loop has no
    // root at its top. They are ignored and the tree stays as it was.
    a->SetParent(c);
    a->SetParent(a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->root(), a);
    // Being a child counts at any depth, here two levels, and only upwards.
    EXPECT_TRUE(c->IsChildOf(a));
    EXPECT_FALSE(a->IsChildOf(c));
}

TEST(Transform, FindByPath) {
    World world;
    GameObject* head = world.CreateGameObject("Head");
    Transform* hair = world.CreateGameObject("Hair", head->transform())->transform();
    Transform* front = world.CreateGameObject("Front", hair)->transform();
    Transform* lock = world.CreateGameObject("Lock", front)->transform();
    // This decoy sits one level higher than the real target, so a search that skipped a path step
    // or matched by last name alone would find it.
    world.CreateGameObject("Lock", hair);  // same name, other branch

    EXPECT_EQ(head->transform()->Find("Hair"), hair);
    EXPECT_EQ(head->transform()->Find("Hair/Front/Lock"), lock);
    EXPECT_EQ(hair->Find("Front/Lock"), lock);
    EXPECT_EQ(head->transform()->Find("Front"), nullptr) << "a bare name looks at direct children only";
    // One missing step fails the whole path, even though a Lock exists directly under Hair.
    EXPECT_EQ(head->transform()->Find("Hair/Back/Lock"), nullptr);
    EXPECT_EQ(head->transform()->Find("Hair/Front/Lock/Tip"), nullptr);
}

TEST(Transform, SiblingOrder) {
    World world;
    Transform* p = world.CreateGameObject("P")->transform();
    Transform* a = world.CreateGameObject("A", p)->transform();
    Transform* b = world.CreateGameObject("B", p)->transform();
    Transform* c = world.CreateGameObject("C", p)->transform();
    // The order goes from A, B, C to B, C, A.
    a->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(0), b);
    EXPECT_EQ(p->GetChild(2), a);
    // Moving C to the front shifts the others along: C, B, A.
    c->SetSiblingIndex(0);
    EXPECT_EQ(c->GetSiblingIndex(), 0);
    EXPECT_EQ(p->GetChild(1), b);
    // An index past the last child gives null.
    EXPECT_EQ(p->GetChild(3), nullptr);
}

}  // namespace
}  // namespace salon::testing::core
