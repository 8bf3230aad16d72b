/*
 * Turns each press into an opening or a closing of the crown panel, with IsShow deciding which.
 * The sliding, the closing of the colour panel and the warnings go through slider_.
 */
#include "game/pickers/IconVuongmien.hpp"

#include "game/pickers/CreatColorClone.hpp"

namespace salon {

const engine::MethodTable& IconVuongmien::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<IconVuongmien>(
        {{"ShowPanel", &IconVuongmien::ShowPanel}, {"MyGuiScroll", &IconVuongmien::MyGuiScroll}});
    return table;
}

void IconVuongmien::ShowPanel() {
    if (IsShow) {
        // The flag flips even when PanelIcon is empty, as Slide then just warns.
        IsShow = false;
        slider_.Slide(*this, PanelIcon.Get(), "PanelIcon", false);
        return;
    }
    slider_.CloseIfShown(*this, IconColor.Get(), "IconColor", true);
    IsShow = true;
    slider_.Slide(*this, PanelIcon.Get(), "PanelIcon", true);
    if (CallGuiScrollAwake) {
        // Cleared before booking, so later openings don't repeat the hint.
        CallGuiScrollAwake = false;
        Invoke(&IconVuongmien::MyGuiScroll, kScrollHintDelay);
    }
}

void IconVuongmien::MyGuiScroll() { slider_.Scroll(*this, PanelIcon.Get(), "PanelIcon", false); }

}  // namespace salon
