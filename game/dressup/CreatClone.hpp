#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/EventHandlers.hpp"

namespace engine {
class ScrollRect;
}

namespace salon {

// An icon in a scrolling tray: a short upward flick brings its object out at the icon and hides the
// tray; sideways drags scroll the tray.
class CreatClone final : public engine::Cloneable<CreatClone>,
                         public engine::IPointerDownHandler,
                         public engine::IPointerExitHandler,
                         public engine::IDragHandler {
public:
    engine::Ref<engine::GameObject> Clone;
    engine::Ref<engine::GameObject> Canvas;

    void Start() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;

    bool armed() const { return EnableCreatClone; }
    // One frame's drag step, in screen pixels with y up: upward enough to bring the object out.
    static bool IsFlickUp(float dx, float dy);
    // Any other drag on an icon scrolls its row, half as far as the finger moves across the
    // screen, and stops at the row's ends.
    static void ScrollRow(engine::ScrollRect& row, float dx, float screenWidth);

private:
    engine::Ref<engine::ScrollRect> scrollRect;
    bool EnableCreatClone = false;
};

}  // namespace salon
