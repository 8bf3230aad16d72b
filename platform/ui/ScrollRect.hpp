#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/EventHandlers.hpp"
#include "platform/ui/UIRect.hpp"

namespace engine {

// Scrolls `content` (a child carrying a UIRect) behind a viewport rectangle. Dragging the scroll area
// moves the content by the pointer's world movement, held inside the ends (no elastic). A child that
// handles drags itself takes the drag instead, and may hand it on through FindInParents.
class ScrollRect final : public Cloneable<ScrollRect>,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    Ref<Transform> content;
    // The visible window; when empty, the UIRect on this object.
    Ref<UIRect> viewport;
    bool horizontal = true;
    bool vertical = false;

    // 0: the content's left edge at the viewport's left; 1: its right edge at the viewport's right.
    // Content that fits inside the viewport reads 0. Setting does not clamp.
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
    // 0: bottom edges together; 1: top edges together.
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }

    bool dragging() const { return dragging_; }

    // The viewport's world-space bounding box; false when there is no viewport rectangle.
    bool ViewportBounds(Vector2& min, Vector2& max) const;
    // Whether a world point is in the viewport; with no viewport, nothing is hidden.
    bool ViewportContains(Vector2 world) const;

    void Awake() override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    // The scroll view on this object or its nearest parent that has one, or nullptr.
    static ScrollRect* FindInParents(GameObject& object);

private:
    struct Span {
        float min = 0, max = 0;
        float length() const { return max - min; }
    };
    // Viewport and content extents along one axis, in the space the content is placed in.
    bool Spans(int axis, Span& view, Span& contentSpan) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float value);
    void ClampToEnds(int axis);
    void Shift(int axis, float amount);

    bool dragging_ = false;
};

}  // namespace engine
