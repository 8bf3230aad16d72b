/*
 * Toggles a free-mode panel and leaves the differences to the derived icons, which supply the
 * panels to close, the hint's place and its scheduling.
 */
#include "game/pickers/FreeModePanel.hpp"

namespace salon {

const engine::MethodTable& FreeModePanel::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<FreeModePanel>(
        {{"ShowGui", &FreeModePanel::ShowGui}, {"MyGuiScroll", &FreeModePanel::MyGuiScroll}});
    return table;
}

void FreeModePanel::ShowGui() {
    if (IsShow) {
        IsShow = false;
        slider_.Slide(*this, mygui.Get(), "mygui", false);
        return;
    }
    IsShow = true;
    slider_.Slide(*this, mygui.Get(), "mygui", true);
    if (CallGuiScrollAwake) {
        // Cleared first, so the hint is scheduled for one opening only, until the flag is set
        // again.
        CallGuiScrollAwake = false;
        ScrollLater_();
    }
    for (const Other& other : Others_()) slider_.CloseIfShown(*this, other.panel, other.field, true);
}

void FreeModePanel::MyGuiScroll() { slider_.Scroll(*this, mygui.Get(), "mygui", HintOnPanel_()); }

}  // namespace salon
