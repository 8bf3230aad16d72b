#pragma once
#include <span>
#include <vector>

#include "platform/core/Math.hpp"

namespace engine {

// Splits an outline into convex pieces small enough for Box2D (b2_maxPolygonVertices each),
// all counter-clockwise. Done once per change of the outline, never per step.
struct ConvexDecomposition {
    enum class Outcome {
        Convex,            // one piece, as given
        SplitLarge,        // convex but with too many points: cut into fans
        SplitConcave,      // concave: triangulated, then triangles merged back into convex pieces
        HullOfCrossing,    // the outline crosses itself: its convex hull stands in
        Degenerate,        // fewer than three distinct points, no area, or not finite: nothing
    };

    Outcome outcome = Outcome::Degenerate;
    std::vector<std::vector<Vector2>> pieces;

    static ConvexDecomposition Of(std::span<const Vector2> outline);
};

}  // namespace engine
