#pragma once
#include "game/pickers/PanelSlider.hpp"
#include "game/pickers/SlidePanel.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

class CreatColorClone;

// The crown icon of the story levels. Its press closes the colour panel, then slides the crown
// panel in; pressed again, it slides it out.
class IconVuongmien final : public engine::Cloneable<IconVuongmien>, public SlidePanel {
public:
    static constexpr double kScrollHintDelay = PanelSlider::kHintDelay;

    // The crown panel; slides by its TweenManager.
    engine::Ref<engine::GameObject> PanelIcon;
    bool IsShow = false;
    bool CallGuiScrollAwake = false;
    // The colour icon, whose panel closes when this one opens.
    engine::Ref<CreatColorClone> IconColor;

    void ShowPanel();
    void MyGuiScroll();
    const engine::MethodTable& Methods() const override;

    bool PanelShown() const override { return IsShow; }
    void TogglePanel() override { ShowPanel(); }

private:
    PanelSlider slider_;
};

}  // namespace salon
