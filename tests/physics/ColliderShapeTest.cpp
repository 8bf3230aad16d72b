/*
 * Checks that 2D colliders cover exactly the points and neighbours their geometry says, once
 * offset, rotation, scale and parents are applied. Tables of cases build small object trees in a
 * shared test world, then ask the collider or its world shape and, for points, the physics system
 * as well. A table case destroys its objects and steps the world before the next is built, because
 * they all sit near the origin and would answer each other's queries. The last tests turn to time
 * instead: a kept shape must follow later changes, and a collider that is not live must report
 * nothing.
 */
#include <functional>

#include "platform/physics/ColliderShape.hpp"
#include "tests/physics/PhysicsTestWorld.hpp"

namespace salon::testing::physics {
namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::PolygonCollider2D;
using engine::Vector2;
using engine::Vector3;

// Each case puts one collider on `object` (child of `parent`) and names a point inside and one outside.
struct PointCase {
    const char* what;
    std::function<void(GameObject& parent, GameObject& object)> setup;
    // Both are world coordinates, to be compared with the shape after its transforms.
    Vector2 inside, outside;
};

class ColliderShapeTest : public PhysicsWorld {
protected:
    // Returns the collider that `setup` put on the child, or null if it added none. The object
    // owns it, so the pointer is of use only until that object is destroyed.
    Collider2D* Build(const std::function<void(GameObject&, GameObject&)>& setup, Vector3 at = {}) {
        Collider2D* collider = nullptr;
        world.scenes().Build([&](engine::World& w) {
            GameObject* parent = w.CreateGameObject("parent");
            GameObject* object = w.CreateGameObject("object", parent->transform());
            // Set before `setup` runs, so a case that places the object itself overrides `at`.
            object->transform()->SetLocalPosition(at);
            setup(*parent, *object);
            // Asked for by base type, so one helper serves boxes, circles and polygons.
            collider = object->GetComponent<Collider2D>();
        });
        return collider;
    }
};

TEST_F(ColliderShapeTest, PointsFollowTheTransformAndTheShape) {
    const PointCase cases[] = {
        {"box, offset and size",
         [](GameObject&, GameObject& o) {
             // Covers x from 0 to 2 and y from 0.5 to 1.5: (1.9, 1.4) is just inside, (2.1, 1)
             // just past the right side.
             auto* b = o.AddComponent<BoxCollider2D>();
             b->size = {2, 1};
             b->offset = {1, 1};
         },
         {1.9f, 1.4f}, {2.1f, 1.0f}},
        {"box turned 45 degrees reaches along the diagonal",
         [](GameObject&, GameObject& o) {
             // With a side of 1 the corner now points along x, 0.707 away, so 0.68 is inside.
             // (0.45, 0.45) lies 0.636 out, past the side at 0.5. Unturned, both answers would be
             // the other way round.
             o.AddComponent<BoxCollider2D>();
             o.transform()->SetLocalEulerZ(45);
         },
         {0.68f, 0}, {0.45f, 0.45f}},
        {"box scaled unevenly",
         [](GameObject&, GameObject& o) {
             // Half sizes become 1 and 1.5, each axis with its own factor.
             o.AddComponent<BoxCollider2D>();
             o.transform()->SetLocalScale({2, 3, 1});
         },
         {0.9f, 1.4f}, {1.1f, 0}},
        {"offset turns with the object",
         [](GameObject&, GameObject& o) {
             // A quarter turn carries the centre from (1, 0) to (0, 1); the point outside is where
             // it would be if the offset ignored the rotation.
             o.AddComponent<BoxCollider2D>()->offset = {1, 0};
             o.transform()->SetLocalEulerZ(90);
         },
         {0, 1}, {1, 0}},
        {"parent turned and scaled carries the child",
         [](GameObject& p, GameObject& o) {
             // The parent's scale and turn take the child from (1, 0) to (0, 2) and double its
             // box, which then covers y from 1 to 3. Hence 2.9 is inside and 3.1 outside.
             o.AddComponent<BoxCollider2D>();
             o.transform()->SetLocalPosition({1, 0, 0});
             p.transform()->SetLocalEulerZ(90);
             p.transform()->SetLocalScale({2, 2, 1});
         },
         {0.9f, 2.9f}, {0, 3.1f}},
        {"mirrored box keeps its inside",
         [](GameObject&, GameObject& o) {
             // A negative scale moves the centre to (-1, 0) and also reverses the order of the
             // corners, which must not turn the inside out.
             o.AddComponent<BoxCollider2D>()->offset = {1, 0};
             o.transform()->SetLocalScale({-1, 1, 1});
         },
         {-1, 0}, {1, 0}},
        {"circle grows with the larger scale and stays round",
         [](GameObject&, GameObject& o) {
             // The sign is ignored and the larger factor wins: 0.5 * 3 = 1.5. (1.4, 0) would be
             // outside an ellipse, and (1.1, 1.1), 1.56 away, would be inside a square.
             o.AddComponent<CircleCollider2D>();
             o.transform()->SetLocalScale({1, -3, 1});
         },
         {1.4f, 0}, {1.1f, 1.1f}},
        {"circle offset turns with the object",
         [](GameObject&, GameObject& o) {
             auto* c = o.AddComponent<CircleCollider2D>();
             c->radius = 0.25f;
             c->offset = {0, 1};
             o.transform()->SetLocalEulerZ(-90);
         },
         {1, 0}, {0, 1}},
        {"triangle turned half a turn",
         [](GameObject&, GameObject& o) {
             // Half a turn about the object's origin puts the corners at (0, 0), (-2, 0) and (0,
             // -2).
             o.AddComponent<PolygonCollider2D>()->points = {{0, 0}, {2, 0}, {0, 2}};
             o.transform()->SetLocalEulerZ(180);
         },
         {-0.5f, -0.5f}, {0.5f, 0.5f}},
        {"clockwise outline works the same",
         [](GameObject&, GameObject& o) {
             // With the offset the long side is the line x + y = 4: (1.5, 1.5) adds up to 3 and is
             // inside, (2.5, 2.5) to 5 and is outside.
             auto* p = o.AddComponent<PolygonCollider2D>();
             p->points = {{0, 0}, {0, 2}, {2, 0}};
             p->offset = {1, 1};
         },
         {1.5f, 1.5f}, {2.5f, 2.5f}},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.what);
        Collider2D* collider = Build(c.setup);
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(collider->OverlapPoint(c.inside));
        EXPECT_FALSE(collider->OverlapPoint(c.outside));
        // The same points through the physics system, which has to find this collider among all in
        // the world, or none.
        EXPECT_EQ(physics.OverlapPoint(c.inside), collider);
        EXPECT_EQ(physics.OverlapPoint(c.outside), nullptr);
        // Destroying the parent takes the child along; the step lets that settle before the next
        // case.
        world.Destroy(collider->gameObject()->transform()->parent()->gameObject());
        world.Step(0.01);
    }
}

struct PairCase {
    const char* what;
    std::function<void(GameObject&)> first, second;
    // The first object stays at the origin, so this is also the distance between the two.
    Vector3 secondAt;
    bool overlaps;
};

TEST_F(ColliderShapeTest, PairsOverlapExactlyWhereTheShapesMeet) {
    // The returned lambda captures by copy, since `size` and `turn` are gone by the time a case
    // runs it.
    auto box = [](Vector2 size, float turn = 0) {
        return [=](GameObject& o) {
            o.AddComponent<BoxCollider2D>()->size = size;
            o.transform()->SetLocalEulerZ(turn);
        };
    };
    auto circle = [](float radius) { return [=](GameObject& o) { o.AddComponent<CircleCollider2D>()->radius = radius; }; };
    auto triangle = [](GameObject& o) { o.AddComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 0}, {0, 1}}; };
    // Touching counts as overlap. The turned box reaches 0.707 + 0.5 = 1.207, just over 1.2. The
    // corner (1, 1) is 0.283 from a centre at (1.2, 1.2), between the radii 0.25 and 0.3, though
    // the bounding boxes overlap for both. The triangle's long side is also 0.283 from (0.7, 0.7),
    // more than 0.2.
    const PairCase cases[] = {
        // Box2D gives polygons a 0.01 skin; ours have none.
        {"boxes a hair apart", box({1, 1}), box({1, 1}), {1.005f, 0, 0}, false},
        {"boxes edge to edge", box({1, 1}), box({1, 1}), {1, 0, 0}, true},
        {"boxes overlapping", box({1, 1}), box({1, 1}), {0.5f, 0.5f, 0}, true},
        {"turned box reaches further", box({1, 1}, 45), box({1, 1}), {1.2f, 0, 0}, true},
        {"same box unturned does not", box({1, 1}), box({1, 1}), {1.2f, 0, 0}, false},
        {"circle beside a box corner", box({2, 2}), circle(0.25f), {1.2f, 1.2f, 0}, false},
        {"circle touching a box corner", box({2, 2}), circle(0.3f), {1.2f, 1.2f, 0}, true},
        {"circles", circle(0.5f), circle(0.5f), {0.99f, 0, 0}, true},
        {"circles apart", circle(0.5f), circle(0.5f), {1.01f, 0, 0}, false},
        {"triangle's long side faces a circle", triangle, circle(0.2f), {0.7f, 0.7f, 0}, false},
        {"triangle's corner inside a circle", triangle, circle(0.2f), {1.1f, 0, 0}, true},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.what);
        Collider2D *a = nullptr, *b = nullptr;
        world.scenes().Build([&](engine::World& w) {
            GameObject* first = w.CreateGameObject("first");
            GameObject* second = w.CreateGameObject("second");
            second->transform()->SetLocalPosition(c.secondAt);
            c.first(*first);
            c.second(*second);
            a = first->GetComponent<Collider2D>();
            b = second->GetComponent<Collider2D>();
        });
        // Asked both ways round, as the answer must not depend on which shape comes first.
        EXPECT_EQ(a->WorldShape().Overlaps(b->WorldShape()), c.overlaps);
        EXPECT_EQ(b->WorldShape().Overlaps(a->WorldShape()), c.overlaps);
        world.Destroy(a->gameObject());
        world.Destroy(b->gameObject());
        world.Step(0.01);
    }
}

TEST_F(ColliderShapeTest, DegenerateShapesDetectNothing) {
    // A shape without area, or at a position that is not a number, must come out empty. The causes
    // differ: the collider's own size or radius, its object's scale, its parent's scale, and a
    // NaN.
    const std::function<void(GameObject&, GameObject&)> setups[] = {
        [](GameObject&, GameObject& o) { o.AddComponent<BoxCollider2D>()->size = {0, 1}; },
        [](GameObject&, GameObject& o) {
            o.AddComponent<BoxCollider2D>();
            o.transform()->SetLocalScale({1, 0, 1});
        },
        [](GameObject& p, GameObject& o) {
            o.AddComponent<CircleCollider2D>();
            p.transform()->SetLocalScale({0, 0, 1});
        },
        [](GameObject&, GameObject& o) { o.AddComponent<CircleCollider2D>()->radius = 0; },
        [](GameObject&, GameObject& o) {
            o.AddComponent<BoxCollider2D>();
            o.transform()->SetLocalPosition({NAN, 0, 0});
        },
    };
    for (const auto& setup : setups) {
        Collider2D* collider = Build(setup);
        EXPECT_TRUE(collider->WorldShape().empty());
        // The origin would be inside every one of these if the shape were sound, so a yes here
        // means the bad value was overlooked.
        EXPECT_FALSE(collider->OverlapPoint({0, 0}));
        world.Destroy(collider->gameObject()->transform()->parent()->gameObject());
        world.Step(0.01);
    }
}

// The world shape is kept between queries: every kind of change must still reach it.
TEST_F(ColliderShapeTest, TheKeptShapeFollowsEveryChange) {
    BoxCollider2D* box = nullptr;
    CircleCollider2D* circle = nullptr;
    PolygonCollider2D* polygon = nullptr;
    GameObject* holder = nullptr;
    // One holder for all three, so that moving or scaling it tests changes that come from above
    // the collider's own object.
    world.scenes().Build([&](engine::World& w) {
        holder = w.CreateGameObject("holder");
        box = w.CreateGameObject("box", holder->transform())->AddComponent<BoxCollider2D>();
        circle = w.CreateGameObject("circle", holder->transform())->AddComponent<CircleCollider2D>();
        polygon = w.CreateGameObject("polygon", holder->transform())->AddComponent<PolygonCollider2D>();
        polygon->points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}};
    });
    // The cases run in order on the same objects and add up. The box is 3 by 1 with offset (0, 2)
    // when it is turned, so its centre goes to (-2, 0) and it reaches 1.5 up and down. The circle
    // of radius 2 reaches 12 once its parent is at 10, then 14 when scaled by 2. Reordering or
    // removing a case changes the points expected after it.
    struct Case {
        const char* what;
        Collider2D* collider;
        std::function<void()> change;
        Vector2 nowInside;
    } cases[] = {
        {"box size", box, [&] { box->size = {3, 1}; }, {1.4f, 0}},
        {"box offset", box, [&] { box->offset = {0, 2}; }, {1.4f, 2}},
        {"own rotation", box, [&] { box->transform()->SetLocalEulerZ(90); }, {-2, 1.4f}},
        {"circle radius", circle, [&] { circle->radius = 2; }, {1.9f, 0}},
        {"outline", polygon, [&] { polygon->points = {{0, 0}, {4, 0}, {4, 1}}; }, {3.9f, 0.5f}},
        {"outline, with its pieces counted in between", polygon,
         [&] {
             // Counting the pieces between the change and the query must not use up the notice
             // that the outline changed, or the world shape would stay old.
             polygon->points = {{0, 0}, {-4, 0}, {-4, -1}};
             EXPECT_EQ(polygon->pieceCount(), 1);
         },
         {-3.9f, -0.5f}},
        {"parent moved", circle, [&] { holder->transform()->SetLocalPosition({10, 0, 0}); }, {11.9f, 0}},
        {"parent scaled", circle, [&] { holder->transform()->SetLocalScale({2, 2, 1}); }, {13.9f, 0}},
        {"reparented", box, [&] { box->transform()->SetParent(nullptr, false); }, {-2, 1.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Besides showing that the point is new, this query brings the kept shape up to date, so
        // the version read next belongs to a finished shape.
        EXPECT_FALSE(c.collider->OverlapPoint(c.nowInside));
        const auto version = c.collider->shapeVersion();
        c.collider->WorldShape();
        EXPECT_EQ(c.collider->shapeVersion(), version);  // nothing changed, nothing rebuilt
        c.change();
        // Queried before the version is compared, so a shape that is rebuilt only on demand has
        // had its chance.
        EXPECT_TRUE(c.collider->OverlapPoint(c.nowInside));
        EXPECT_NE(c.collider->shapeVersion(), version);
    }
}

TEST_F(ColliderShapeTest, NotLiveMeansNoPoint) {
    Collider2D* collider = Build([](GameObject&, GameObject& o) { o.AddComponent<BoxCollider2D>(); });
    ASSERT_TRUE(collider->OverlapPoint({0, 0}));
    collider->SetEnabled(false);
    EXPECT_FALSE(collider->OverlapPoint({0, 0}));
    // Switched back on before the parent is switched off, so that each cause is tested alone.
    collider->SetEnabled(true);
    collider->gameObject()->transform()->parent()->gameObject()->SetActive(false);
    EXPECT_FALSE(collider->OverlapPoint({0, 0}));
    collider->gameObject()->transform()->parent()->gameObject()->SetActive(true);
    world.Destroy(collider->gameObject());
    // The world has not stepped since Destroy: the answer must be no at once, not from the next
    // step on.
    EXPECT_FALSE(collider->OverlapPoint({0, 0}));
    EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
}

}  // namespace
}  // namespace salon::testing::physics
