#pragma once
#include <memory>
#include <vector>

#include "game/pickers/PanelSlider.hpp"
#include "game/pickers/SlidePanel.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/EventHandlers.hpp"

namespace engine {
class ScrollRect;
}

namespace salon {

// The hair-colour icon in the tool tray. Its press opens the colour panel; once a colour is chosen
// a short upward flick brings out the dye bottle in that colour and hides the tray. Other drags
// scroll the tray.
class CreatColorClone final : public engine::Cloneable<CreatColorClone>,
                              public engine::IPointerDownHandler,
                              public engine::IPointerExitHandler,
                              public engine::IDragHandler,
                              public SlidePanel {
public:
    static constexpr int kNoColour = -1;
    static constexpr double kScrollHintDelay = PanelSlider::kHintDelay;

    // The colour panel; slides by its TweenManager.
    engine::Ref<engine::GameObject> GuiColorSelect;
    // The dye bottle; a DyeColourTaker among its behaviours is told the colour.
    engine::Ref<engine::GameObject> Clone;
    engine::Ref<engine::SpriteRenderer> imageColor;
    std::vector<std::shared_ptr<const engine::Sprite>> spriteColor;
    engine::Ref<engine::GameObject> Canvas;
    bool IsShow = false;
    bool CallGuiScrollAwake = false;
    // Panels closed when this one opens; any may be empty. Each must be a SlidePanel.
    engine::Ref<engine::Behaviour> IconVuongmien;
    engine::Ref<engine::Behaviour> IconVuongmien_ModeFree;
    engine::Ref<engine::Behaviour> IconMauda_ModeFree;
    engine::Ref<engine::Behaviour> IconAo_ModeFree;

    void Start() override;
    void ShowGui();
    void SetImageColor(int indexcolor);
    void MyGuiScroll();
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    const engine::MethodTable& Methods() const override;

    bool PanelShown() const override { return IsShow; }
    void TogglePanel() override { ShowGui(); }

    int indexColor() const { return IndexColor; }
    bool armed() const { return EnableCreatClone; }

private:
    void Launch_();
    void SlidePanel_(bool show);

    engine::Ref<engine::ScrollRect> scrollRect;
    bool EnableCreatClone = false;
    int IndexColor = kNoColour;
    PanelSlider slider_;
};

}  // namespace salon
