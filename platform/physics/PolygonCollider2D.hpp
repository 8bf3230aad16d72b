#pragma once
#include <vector>

#include "platform/physics/Collider2D.hpp"

namespace engine {

// An outline in the object's local space (plus the offset), either winding.
// Box2D tests only convex pieces of up to b2_maxPolygonVertices corners, so a concave outline or
// one with more corners is split into convex pieces (one info line); an outline that crosses
// itself is replaced by its convex hull, and one without area detects nothing (one warning each).
class PolygonCollider2D final : public Cloneable<PolygonCollider2D, Collider2D> {
public:
    std::vector<Vector2> points;

    // The convex pieces the outline was split into.
    int pieceCount() const;

protected:
    void BuildWorldShape(const Affine2D& toWorld, ColliderShape& out) const override;
    bool SettingsChanged() const override;

private:
    // Splits the outline again if it changed.
    void Refresh() const;

    // Split again only when the outline changes.
    mutable std::vector<Vector2> splitFrom_;
    mutable std::vector<std::vector<Vector2>> pieces_;
    mutable bool split_ = false;
    mutable int splits_ = 0;       // how many times the outline was split
    mutable int builtSplits_ = 0;  // ... as of the last shape built
};

}  // namespace engine
