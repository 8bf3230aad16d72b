/*
 * Checks how outlines are cut into convex pieces, first as plain geometry and then through polygon
 * colliders in a running world. The geometry tests call the decomposition directly and judge it
 * with separate helpers: a signed area, an even-odd test on the outline and a half-plane test on
 * each piece. Equal areas and equal grid samples together show that the pieces fill the outline
 * without overlapping. The collider tests assign points, ask point queries, step the world and
 * compare the captured log lines.
 */
#include "platform/physics/ConvexDecomposition.hpp"

#include <box2d/b2_settings.h>

#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/physics/ColliderShape.hpp"
#include "tests/physics/PhysicsTestWorld.hpp"

namespace salon::testing::physics {
namespace {

using engine::ConvexDecomposition;
using engine::Vector2;
using Outcome = ConvexDecomposition::Outcome;
using Outline = std::vector<Vector2>;

// Shoelace sum: positive for counterclockwise corners, negative for clockwise ones, 0 for an empty
// list.
double Area(const Outline& v) {
    double s = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const Vector2 a = v[i], b = v[(i + 1) % v.size()];
        s += static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
    }
    return s / 2;
}

// Even-odd rule: the truth for a simple outline.
bool InsideOutline(const Outline& v, Vector2 p) {
    bool in = false;
    // j trails i by one, starting at the last corner, so the closing side is tested too. With no
    // corners v.size() - 1 wraps round, but the body never runs.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vector2 a = v[i], b = v[j];
        // The first half admits only sides whose ends lie on different sides of height p.y, so the
        // divisor b.y - a.y cannot be zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Needs counterclockwise corners: p must lie left of, or on, each side. A point on a cut shared by
// two pieces counts as inside both, so no gap shows between them.
bool InsideConvex(const Outline& v, Vector2 p) {
    for (size_t i = 0; i < v.size(); ++i) {
        const Vector2 a = v[i], b = v[(i + 1) % v.size()];
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) return false;
    }
    return true;
}

// Corners run counterclockwise from (radius, 0), and wobble pulls in the odd ones: Ring(10, 1,
// 0.6f) alternates radius 1 and 0.4, a five-pointed star.
Outline Ring(int corners, float radius, float wobble = 0) {
    Outline v;
    for (int i = 0; i < corners; ++i) {
        float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
        float r = radius * (i % 2 ? 1 - wobble : 1);
        v.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return v;
}

struct OutlineCase {
    const char* what;
    Outline outline;
    Outcome outcome;
};

TEST(ConvexDecomposition, PiecesAreConvexSmallAndCoverExactlyTheOutline) {
    const OutlineCase cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, Outcome::Convex},
        {"square given clockwise with a repeated closing point", {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}},
         Outcome::Convex},
        {"square with a point midway along a side", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, Outcome::Convex},
        {"twelve-sided", Ring(12, 1), Outcome::SplitLarge},
        {"thirty-sided", Ring(30, 2), Outcome::SplitLarge},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, Outcome::SplitConcave},
        {"star", Ring(10, 1, 0.6f), Outcome::SplitConcave},
        {"comb", {{0, 0}, {5, 0}, {5, 2}, {4.5f, 2}, {4.5f, 0.5f}, {3.5f, 0.5f}, {3.5f, 2}, {3, 2},
                  {3, 0.5f}, {2, 0.5f}, {2, 2}, {1.5f, 2}, {1.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}},
         Outcome::SplitConcave},
        {"wobbly ring of forty", Ring(40, 3, 0.2f), Outcome::SplitConcave},
    };
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConvexDecomposition d = ConvexDecomposition::Of(c.outline);
        EXPECT_EQ(d.outcome, c.outcome);
        ASSERT_FALSE(d.pieces.empty());
        double total = 0;
        for (const Outline& piece : d.pieces) {
            EXPECT_GE(piece.size(), 3u);
            EXPECT_LE(piece.size(), static_cast<size_t>(b2_maxPolygonVertices));
            for (size_t i = 0; i < piece.size(); ++i) {
                const Vector2 a = piece[(i + piece.size() - 1) % piece.size()], b = piece[i],
                              e = piece[(i + 1) % piece.size()];
                // Strictly positive, so a piece must be counterclockwise and may keep neither
                // repeated points nor one midway along a side; either would give 0 here.
                EXPECT_GT((b.x - a.x) * (e.y - b.y) - (b.y - a.y) * (e.x - b.x), 0) << "corner " << i;
            }
            total += Area(piece);
        }
        // The clockwise square has area -1 while its piece counts as +1, hence the absolute value.
        EXPECT_NEAR(total, std::fabs(Area(c.outline)), 1e-4);
        // Pieces do not overlap (areas add up) and cover the outline: sample a grid.
        float lo = 1e9f, hi = -1e9f;
        for (Vector2 p : c.outline) lo = std::min({lo, p.x, p.y}), hi = std::max({hi, p.x, p.y});
        for (int i = 0; i <= 40; ++i)
            for (int j = 0; j <= 40; ++j) {
                // For a box from 0 to 1 the samples in x run from 0.37/41 to 40.37/41, never on
                // its border, where the two inside tests may disagree.
                const Vector2 p{lo + (hi - lo) * (i + 0.37f) / 41, lo + (hi - lo) * (j + 0.61f) / 41};
                bool inPiece = false;
                for (const Outline& piece : d.pieces) inPiece = inPiece || InsideConvex(piece, p);
                EXPECT_EQ(inPiece, InsideOutline(c.outline, p)) << p.x << "," << p.y;
            }
    }
}

TEST(ConvexDecomposition, BadOutlines) {
    // The bow tie's halves wind opposite ways, so its shoelace sum is -4 + 4 = 0, just like the
    // points on one line, yet it must still give a shape.
    const OutlineCase cases[] = {
        {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, Outcome::HullOfCrossing},
        {"on one line", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, Outcome::Degenerate},
        {"two points", {{0, 0}, {1, 0}}, Outcome::Degenerate},
        {"one point repeated", {{1, 1}, {1, 1}, {1, 1}}, Outcome::Degenerate},
        {"not a number", {{0, 0}, {1, 0}, {NAN, 1}}, Outcome::Degenerate},
        {"nothing", {}, Outcome::Degenerate},
    };
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConvexDecomposition d = ConvexDecomposition::Of(c.outline);
        EXPECT_EQ(d.outcome, c.outcome);
        EXPECT_EQ(d.pieces.empty(), c.outcome == Outcome::Degenerate);
    }
    ConvexDecomposition tie = ConvexDecomposition::Of(cases[0].outline);
    ASSERT_EQ(tie.pieces.size(), 1u);
    EXPECT_NEAR(Area(tie.pieces[0]), 4.0, 1e-6);  // the square around the crossing
}

class PolygonColliderTest : public PhysicsWorld {
protected:
    static Lines PolygonLines(const Recorder& capture) {
        Lines out;
        for (const std::string& line : capture.Of(Recorder::Kind::Log))
            if (line.find("polygon collider") != std::string::npos) out.push_back(line);
        return out;
    }
};

TEST_F(PolygonColliderTest, ConcaveOutlineDetectsItsNotchAndSaysItOnce) {
    Recorder capture{Recorder::CapturingLog{}};
    engine::PolygonCollider2D* polygon = nullptr;
    world.scenes().Build([&](engine::World&) {
        polygon = Make<engine::PolygonCollider2D>("lock", {10, 0, 0});
        polygon->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
        polygon->gameObject()->transform()->SetLocalScale({2, 2, 1});
    });
    // With the object at x = 10 and scale 2, world (10.5, 3.5) is local (0.25, 1.75) and (13.5,
    // 0.5) is local (1.75, 0.25). The third point is local (1.75, 1.75), beyond 1 on both axes,
    // where the L is cut away.
    EXPECT_TRUE(polygon->OverlapPoint({10.5f, 3.5f}));   // up the arm
    EXPECT_TRUE(polygon->OverlapPoint({13.5f, 0.5f}));   // along the foot
    EXPECT_FALSE(polygon->OverlapPoint({13.5f, 3.5f}));  // in the notch, inside the hull
    for (int i = 0; i < 3; ++i) world.Step(0.02);
    EXPECT_EQ(PolygonLines(capture), Lines{"polygon collider on 'lock' is concave; split into 2 convex pieces"});

    // Only the field is assigned; the next query must already answer from the new points. (10, 0)
    // is the first of them, yet a flat outline contains nothing.
    polygon->points = {{0, 0}, {1, 0}, {2, 0}};
    EXPECT_FALSE(polygon->OverlapPoint({10, 0}));
    world.Step(0.02);
    // The query and the step both meet the flat outline but add one line between them.
    EXPECT_EQ(PolygonLines(capture).size(), 2u);
    EXPECT_TRUE(capture.Contains(Recorder::Kind::Log, "polygon collider on 'lock' has no area (3 points); it detects nothing"));
}

TEST_F(PolygonColliderTest, ManyCornersAndCrossingsAreLogged) {
    Recorder capture{Recorder::CapturingLog{}};
    engine::PolygonCollider2D *ring = nullptr, *tie = nullptr;
    world.scenes().Build([&](engine::World&) {
        ring = Make<engine::PolygonCollider2D>("ring", {});
        ring->points = Ring(12, 1);
        tie = Make<engine::PolygonCollider2D>("tie", {5, 0, 0});
        tie->points = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    });
    world.Step(0.02);
    // A cut adds its two ends to both sides: 12 + 2 = 14 corners, which fit in two pieces of at
    // most 8, Box2D's default limit.
    EXPECT_EQ(ring->pieceCount(), 2);
    EXPECT_TRUE(ring->OverlapPoint({0.95f, 0}));
    // Local (1, 0.2): at x = 1 the tie itself has only the crossing point (1, 1).
    EXPECT_TRUE(tie->OverlapPoint({6, 0.2f}));  // in the hull, outside the tie itself
    EXPECT_TRUE(capture.Contains(Recorder::Kind::Log, "'ring' has 12 corners; split into 2 convex pieces"));
    EXPECT_TRUE(capture.Contains(Recorder::Kind::Log, "polygon collider on 'tie' crosses itself; using its convex hull"));
}

}  // namespace
}  // namespace salon::testing::physics
