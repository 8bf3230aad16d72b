/*
 * The content is scrolled by changing its local position, and its place is always measured afresh
 * from the two rectangles. Spans gives the viewport and content extents on one axis in the
 * content's parent space; reading, setting and clamping all work from those, and Shift applies the
 * resulting offset. A drag converts the pointer's movement into the same space, shifts each
 * enabled axis and then clamps it. When Spans fails, reads give 0 and sets and clamps move
 * nothing.
 */
#include "platform/ui/ScrollRect.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/input/ScreenToWorld.hpp"

namespace engine {
namespace {

constexpr float kFitEpsilon = 1e-5f;

float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// The extent along an axis of a rectangle carried through a map.
void Extent(const UIRect& rect, const Affine2D& map, int axis, float& lo, float& hi) {
    const Vector2 a = rect.localMin(), b = rect.localMax();
    // All four corners are mapped, because under a rotation or a negative scale any of them can be
    // the extreme one.
    const Vector2 corners[] = {{a.x, a.y}, {b.x, a.y}, {a.x, b.y}, {b.x, b.y}};
    lo = hi = Along(map.Apply(corners[0]), axis);
    for (const Vector2& c : corners) {
        const float v = Along(map.Apply(c), axis);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
}

}  // namespace

void ScrollRect::Awake() {
    const std::string& name = gameObject()->name;
    if (!content) Log::Warning("ScrollRect on '" + name + "' has no content; it will not scroll");
    else if (!content->gameObject()->GetComponent<UIRect>())
        Log::Warning("ScrollRect on '" + name + "': content '" + content->gameObject()->name +
                     "' has no UIRect; it will not scroll");
    if (!viewport && !gameObject()->GetComponent<UIRect>())
        Log::Warning("ScrollRect on '" + name + "' has neither a viewport nor a UIRect; it will not scroll");
}

ScrollRect* ScrollRect::FindInParents(GameObject& object) { return object.GetComponentInParent<ScrollRect>(); }

bool ScrollRect::ViewportBounds(Vector2& min, Vector2& max) const {
    const UIRect* viewRect = viewport ? viewport.Get() : gameObject()->GetComponent<UIRect>();
    if (!viewRect) return false;
    const Affine2D toWorld = viewRect->transform()->LocalToWorld();
    Extent(*viewRect, toWorld, 0, min.x, max.x);
    Extent(*viewRect, toWorld, 1, min.y, max.y);
    return true;
}

bool ScrollRect::ViewportContains(Vector2 world) const {
    const UIRect* viewRect = viewport ? viewport.Get() : gameObject()->GetComponent<UIRect>();
    return !viewRect || viewRect->Contains(world);
}

bool ScrollRect::Spans(int axis, Span& view, Span& contentSpan) const {
    const Transform* c = content.Get();
    const UIRect* contentRect = c ? c->gameObject()->GetComponent<UIRect>() : nullptr;
    const UIRect* viewRect = viewport ? viewport.Get() : gameObject()->GetComponent<UIRect>();
    if (!contentRect || !viewRect) return false;
    // Everything is measured where the content's local position lives: its parent's space.
    const Affine2D toPlaced = c->parent() ? c->parent()->LocalToWorld().Inverse() : Affine2D{};
    // The viewport goes up to world space and back down into the parent's, while the content needs
    // only its own local matrix. Differences between the spans can therefore be added to the local
    // position unchanged.
    Extent(*viewRect, toPlaced * viewRect->transform()->LocalToWorld(), axis, view.min, view.max);
    Extent(*contentRect, c->LocalMatrix(), axis, contentSpan.min, contentSpan.max);
    return true;
}

float ScrollRect::NormalizedPosition(int axis) const {
    Span view, span;
    if (!Spans(axis, view, span)) return 0;
    const float hidden = span.length() - view.length();
    // Keeps the division below away from zero, and from a negative length that would turn the
    // direction round.
    if (hidden <= kFitEpsilon) return 0;
    // With the viewport at 0..100 and the content at -50..250, 200 units are hidden and the result
    // is (0 + 50) / 200 = 0.25.
    return (view.min - span.min) / hidden;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    Span view, span;
    if (!Spans(axis, view, span)) return;
    const float hidden = span.length() - view.length();
    // Content that fits has one place: at the start.
    const float wantedMin = hidden <= kFitEpsilon ? view.min : view.min - value * hidden;
    Shift(axis, wantedMin - span.min);
}

void ScrollRect::ClampToEnds(int axis) {
    Span view, span;
    if (!Spans(axis, view, span)) return;
    const float hidden = span.length() - view.length();
    if (hidden <= kFitEpsilon) {
        // Content that fits is put back at the start after every drag step, so it cannot be pulled
        // away.
        Shift(axis, view.min - span.min);
        return;
    }
    const float n = (view.min - span.min) / hidden;
    // A position in range is left untouched. Viewport 0..100 with content at 30..330 gives -0.15,
    // which is clamped to 0 and moves the content back by 30.
    if (n < 0 || n > 1) SetNormalizedPosition(axis, std::clamp(n, 0.0f, 1.0f));
}

void ScrollRect::Shift(int axis, float amount) {
    Transform* c = content.Get();
    if (!c || amount == 0) return;
    Vector3 p = c->localPosition();
    (axis == 0 ? p.x : p.y) += amount;
    c->SetLocalPosition(p);
}

void ScrollRect::OnBeginDrag(PointerEventData&) { dragging_ = true; }

void ScrollRect::OnDrag(PointerEventData& data) {
    Transform* c = content.Get();
    if (!c) return;
    const ScreenToWorld* convert = world().Get<ScreenToWorld>();
    auto toWorld = [convert](Vector2 s) { return convert ? convert->ToWorld(s) : s; };
    const Affine2D toPlaced = c->parent() ? c->parent()->LocalToWorld().Inverse() : Affine2D{};
    // Two mapped points are subtracted so that the maps' offsets cancel and only the movement
    // remains. Under a parent scaled by 2, a world movement of 10 becomes 5 here.
    const Vector2 moved =
        toPlaced.Apply(toWorld(data.position)) - toPlaced.Apply(toWorld(data.position - data.delta));
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        Shift(axis, Along(moved, axis));
        // Clamping at each step discards the overshoot, so a pointer that turns back after passing
        // an end moves the content at once.
        ClampToEnds(axis);
    }
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

}  // namespace engine
