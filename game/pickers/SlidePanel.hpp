#pragma once

namespace salon {

// A menu icon that slides its panel in and out. Opening one panel closes the others through this,
// so each icon needs to know only that the others can be shown and toggled.
class SlidePanel {
public:
    virtual bool PanelShown() const = 0;
    virtual void TogglePanel() = 0;

protected:
    ~SlidePanel() = default;
};

}  // namespace salon
