#pragma once
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <vector>

#include "platform/core/Math.hpp"

namespace engine {

// A collider's shape in world coordinates, ready for Box2D's collision tests: convex polygons
// (at most b2_maxPolygonVertices each) and at most one circle.
// Box2D gives polygons a skin of b2_polygonRadius; ours have none, so shapes touch exactly where
// they are drawn.
class ColliderShape {
public:
    void Clear();
    // Adds a convex piece given in local coordinates (either winding) mapped by `toWorld`.
    // Skipped when it has no area or is not finite.
    void AddPolygon(const Affine2D& toWorld, const Vector2* local, int count);
    // Skipped unless the radius is positive and everything is finite.
    void SetCircle(Vector2 center, float radius);

    bool empty() const { return polygonCount_ == 0 && !hasCircle_; }
    // Bounds of everything added; meaningless when empty.
    const b2AABB& aabb() const { return aabb_; }
    int polygonCount() const { return polygonCount_; }
    const b2PolygonShape& polygon(int index) const { return polygons_[static_cast<size_t>(index)]; }
    bool hasCircle() const { return hasCircle_; }
    const b2CircleShape& circle() const { return circle_; }

    // Touching counts as overlapping.
    bool Overlaps(const ColliderShape& other) const;
    bool Contains(Vector2 world) const;

private:
    void Grow(const b2AABB& box);

    std::vector<b2PolygonShape> polygons_;  // storage reused from step to step
    std::vector<b2AABB> boxes_;             // one per polygon: most piece pairs end there
    int polygonCount_ = 0;
    b2CircleShape circle_;
    b2AABB circleBox_{};
    bool hasCircle_ = false;
    b2AABB aabb_{};
};

}  // namespace engine
