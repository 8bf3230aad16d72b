/*
 * Stores a collider's pieces as Box2D shapes already mapped to world coordinates and answers
 * overlap and point tests on them. A build starts with Clear, then adds pieces through AddPolygon
 * and SetCircle, and each accepted piece goes through Grow to widen the common bounds. Refused
 * input leaves the stored pieces and the bounds as they were. The tests try the common bounds
 * first and use the boxes of single pieces to spare Box2D's exact test.
 */
#include "platform/physics/ColliderShape.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

b2Transform Identity() {
    b2Transform xf;
    xf.SetIdentity();
    return xf;
}
// The stored points are world coordinates already, so Box2D's tests must not move them again.
const b2Transform kIdentity = Identity();

}  // namespace

// Resets only the counts, so the vectors keep their storage for the next build; aabb_ is stale
// until the next Grow replaces it.
void ColliderShape::Clear() {
    polygonCount_ = 0;
    hasCircle_ = false;
}

// Must run before the new piece is counted: empty() is what tells that aabb_ is stale and has to
// be replaced, not combined.
void ColliderShape::Grow(const b2AABB& box) {
    if (empty()) aabb_ = box;
    else aabb_.Combine(box);
}

void ColliderShape::AddPolygon(const Affine2D& toWorld, const Vector2* local, int count) {
    if (count < 3 || count > b2_maxPolygonVertices) return;
    b2Vec2 v[b2_maxPolygonVertices];
    b2AABB box;
    box.lowerBound.Set(INFINITY, INFINITY);
    box.upperBound.Set(-INFINITY, -INFINITY);
    for (int i = 0; i < count; ++i) {
        Vector2 p = toWorld.Apply(local[i]);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        v[i].Set(p.x, p.y);
        box.lowerBound = b2Min(box.lowerBound, v[i]);
        box.upperBound = b2Max(box.upperBound, v[i]);
    }
    float area2 = 0;
    for (int i = 0; i < count; ++i) area2 += b2Cross(v[i], v[(i + 1) % count]);
    const b2Vec2 extent = box.upperBound - box.lowerBound;
    const float size = std::max(extent.x, extent.y);
    // Compares twice the area with the square of the longer side, so the limit is the same at any
    // scale: a 1 by 1 square gives 2 against 1e-7. The negated form refuses NaN too.
    if (!(std::fabs(area2) > 1e-7f * size * size)) return;
    if (area2 < 0) std::reverse(v, v + count);  // a mirroring scale flips the winding

    // Slots past polygonCount_ are left from earlier builds and get overwritten. Both vectors grow
    // together, so one index serves both.
    if (static_cast<size_t>(polygonCount_) == polygons_.size()) {
        polygons_.emplace_back();
        boxes_.emplace_back();
    }
    boxes_[static_cast<size_t>(polygonCount_)] = box;
    b2PolygonShape& shape = polygons_[static_cast<size_t>(polygonCount_)];
    shape.m_count = count;
    shape.m_radius = 0;
    b2Vec2 centroid(0, 0);
    for (int i = 0; i < count; ++i) {
        shape.m_vertices[i] = v[i];
        b2Vec2 edge = v[(i + 1) % count] - v[i];
        // Points outward because the winding is counter-clockwise by now: a bottom edge (1, 0)
        // gives (0, -1).
        b2Vec2 normal(edge.y, -edge.x);
        normal.Normalize();
        shape.m_normals[i] = normal;
        centroid += v[i];
    }
    shape.m_centroid = (1.0f / static_cast<float>(count)) * centroid;
    Grow(box);
    ++polygonCount_;
}

// A second call in one build replaces the circle, but the bounds still cover the first one as
// well.
void ColliderShape::SetCircle(Vector2 center, float radius) {
    if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(center.x) || !std::isfinite(center.y)) return;
    circle_.m_p.Set(center.x, center.y);
    circle_.m_radius = radius;
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    Grow(box);
    circleBox_ = box;
    hasCircle_ = true;
}

bool ColliderShape::Overlaps(const ColliderShape& other) const {
    if (empty() || other.empty() || !b2TestOverlap(aabb_, other.aabb_)) return false;
    // Two discs, the commonest pair in a crowd of round areas: no need for the general distance test.
    if (polygonCount_ == 0 && other.polygonCount_ == 0) {
        // With the same tolerance as b2TestOverlap, so touching discs count the same either way.
        const float gap = b2Distance(circle_.m_p, other.circle_.m_p) - circle_.m_radius - other.circle_.m_radius;
        return gap < 10.0f * b2_epsilon;
    }
    auto test = [](const b2Shape& a, const b2AABB& boxA, const b2Shape& b, const b2AABB& boxB) {
        return b2TestOverlap(boxA, boxB) && b2TestOverlap(&a, 0, &b, 0, kIdentity, kIdentity);
    };
    for (size_t i = 0; i < static_cast<size_t>(polygonCount_); ++i) {
        for (size_t j = 0; j < static_cast<size_t>(other.polygonCount_); ++j)
            if (test(polygons_[i], boxes_[i], other.polygons_[j], other.boxes_[j])) return true;
        if (other.hasCircle_ && test(polygons_[i], boxes_[i], other.circle_, other.circleBox_)) return true;
    }
    if (hasCircle_) {
        for (size_t j = 0; j < static_cast<size_t>(other.polygonCount_); ++j)
            if (test(circle_, circleBox_, other.polygons_[j], other.boxes_[j])) return true;
        // Comes into play only when at least one side also has polygons; two lone circles were
        // answered above.
        if (other.hasCircle_ && test(circle_, circleBox_, other.circle_, other.circleBox_)) return true;
    }
    return false;
}

bool ColliderShape::Contains(Vector2 world) const {
    if (empty()) return false;
    const b2Vec2 p(world.x, world.y);
    if (p.x < aabb_.lowerBound.x || p.y < aabb_.lowerBound.y || p.x > aabb_.upperBound.x || p.y > aabb_.upperBound.y)
        return false;
    auto inBox = [&](const b2AABB& b) {
        return p.x >= b.lowerBound.x && p.y >= b.lowerBound.y && p.x <= b.upperBound.x && p.y <= b.upperBound.y;
    };
    for (size_t i = 0; i < static_cast<size_t>(polygonCount_); ++i)
        if (inBox(boxes_[i]) && polygons_[i].TestPoint(kIdentity, p)) return true;
    return hasCircle_ && circle_.TestPoint(kIdentity, p);
}

}  // namespace engine
