/*
 * Finds a spot on a hair piece by going through the boxes under its first child and taking the
 * first live area that yields an inside point. The middle of the area's world bounds is tried
 * first, then a grid of samples over those bounds. Callers need their own fallback for an empty
 * result.
 */
#include "game/hair/LockPoint.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/hair/HairComponent.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/PolygonCollider2D.hpp"

namespace salon {
namespace {
// Cells across the area's bounds searched for an inside point when the middle is outside it.
constexpr int kGrid = 12;
}  // namespace

std::optional<engine::Vector2> LockPoint(const HairComponent& piece) {
    engine::Transform* boxes = piece.transform()->childCount() > 0 ? piece.transform()->GetChild(0) : nullptr;
    if (!boxes) return std::nullopt;
    for (int i = 0; i < boxes->childCount(); ++i) {
        engine::GameObject* box = boxes->GetChild(i)->gameObject();
        auto* area = box->GetComponent<engine::PolygonCollider2D>();
        if (!area || !area->IsLive() || area->points.empty()) continue;
        engine::Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        // Starting from the opposite extremes lets the first outline point replace both corners.
        engine::Vector2 hi{-lo.x, -lo.y};
        for (engine::Vector2 p : area->points) {
            // The offset is added before the transform, so the box's rotation and scale apply to
            // it too.
            const engine::Vector3 w = box->transform()->TransformPoint({p.x + area->offset.x, p.y + area->offset.y, 0});
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
        }
        const engine::Vector2 mid{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
        if (area->OverlapPoint(mid)) return mid;
        // A bent outline: the inside point nearest the middle.
        std::optional<engine::Vector2> best;
        float bestDistance = std::numeric_limits<float>::max();
        for (int gy = 0; gy <= kGrid; ++gy)
            for (int gx = 0; gx <= kGrid; ++gx) {
                // Both ends are included, giving 13 samples each way: bounds from x 1 to 4 are
                // sampled every 0.25.
                const engine::Vector2 p{lo.x + (hi.x - lo.x) * static_cast<float>(gx) / kGrid,
                                        lo.y + (hi.y - lo.y) * static_cast<float>(gy) / kGrid};
                const float d = std::hypot(p.x - mid.x, p.y - mid.y);
                // The distance is tested first, which spares the overlap test for samples that
                // could not win; on a tie the earlier sample stays.
                if (d < bestDistance && area->OverlapPoint(p)) {
                    bestDistance = d;
                    best = p;
                }
            }
        if (best) return best;
    }
    return std::nullopt;
}

}  // namespace salon
