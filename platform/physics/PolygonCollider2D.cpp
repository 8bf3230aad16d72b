/*
 * Turns an editable outline into cached convex pieces and feeds them to the world shape. Callers
 * may write the points freely, so each query compares them with the copy last split. A counter of
 * splits, rather than a flag, carries the news of a change to the shape building.
 */
#include "platform/physics/PolygonCollider2D.hpp"

#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/ColliderShape.hpp"
#include "platform/physics/ConvexDecomposition.hpp"

namespace engine {

void PolygonCollider2D::Refresh() const {
    // Without split_, an outline empty from the start would equal the empty splitFrom_ and never
    // be reported.
    if (split_ && splitFrom_ == points) return;
    split_ = true;
    ++splits_;
    splitFrom_ = points;
    ConvexDecomposition d = ConvexDecomposition::Of(points);
    pieces_ = std::move(d.pieces);
    const std::string name = gameObject() ? gameObject()->name : std::string("?");
    const std::string count = std::to_string(points.size());
    const std::string made = std::to_string(pieces_.size());
    switch (d.outcome) {
        case ConvexDecomposition::Outcome::Convex:
            break;
        case ConvexDecomposition::Outcome::SplitLarge:
            Log::Info("polygon collider on '" + name + "' has " + count + " corners; split into " + made +
                      " convex pieces");
            break;
        case ConvexDecomposition::Outcome::SplitConcave:
            Log::Info("polygon collider on '" + name + "' is concave; split into " + made + " convex pieces");
            break;
        case ConvexDecomposition::Outcome::HullOfCrossing:
            Log::Warning("polygon collider on '" + name + "' crosses itself; using its convex hull");
            break;
        case ConvexDecomposition::Outcome::Degenerate:
            Log::Warning("polygon collider on '" + name + "' has no area (" + count +
                         " points); it detects nothing");
            break;
    }
}

bool PolygonCollider2D::SettingsChanged() const {
    Refresh();
    // Reports each change once. If pieceCount already raised splits_ from 1 to 2, builtSplits_ is
    // still 1, so the change is not lost.
    if (builtSplits_ == splits_) return false;
    builtSplits_ = splits_;
    return true;
}

int PolygonCollider2D::pieceCount() const {
    Refresh();
    return static_cast<int>(pieces_.size());
}

// Doesn't refresh: SettingsChanged or pieceCount must run first after an edit, or the old pieces
// are used.
void PolygonCollider2D::BuildWorldShape(const Affine2D& toWorld, ColliderShape& out) const {
    out.Clear();
    for (const auto& piece : pieces_) out.AddPolygon(toWorld, piece.data(), static_cast<int>(piece.size()));
}

}  // namespace engine
