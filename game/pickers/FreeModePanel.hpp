#pragma once
#include <array>

#include "game/pickers/PanelSlider.hpp"
#include "game/pickers/SlidePanel.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// What the free-mode panel icons (crowns, skin colours, clothes) share: a press slides the panel
// in first and then closes the other open panels, in the order each icon lists them; pressed
// again, the panel slides out.
class FreeModePanel : public engine::Behaviour, public SlidePanel {
public:
    static constexpr double kScrollHintDelay = PanelSlider::kHintDelay;

    // The panel; slides by its TweenManager.
    engine::Ref<engine::GameObject> mygui;
    bool IsShow = false;
    bool CallGuiScrollAwake = false;

    void ShowGui();
    void MyGuiScroll();
    const engine::MethodTable& Methods() const override;

    bool PanelShown() const override { return IsShow; }
    void TogglePanel() override { ShowGui(); }

protected:
    struct Other {
        SlidePanel* panel;
        const char* field;
    };
    // The panels closed when this one opens, in order; none may be empty.
    virtual std::array<Other, 3> Others_() const = 0;
    // Where the scroll hint sits: on the content of the panel's list, or on the panel itself.
    virtual bool HintOnPanel_() const { return false; }
    // Schedules MyGuiScroll, named through the icon's own class.
    virtual void ScrollLater_() = 0;

private:
    PanelSlider slider_;
};

}  // namespace salon
