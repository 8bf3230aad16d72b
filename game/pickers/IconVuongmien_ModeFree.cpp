/*
 * Tells the shared panel code which three icons stand beside the crown, each with its field name,
 * and books this icon's own MyGuiScroll after the hint delay.
 */
#include "game/pickers/IconVuongmien_ModeFree.hpp"

#include "game/pickers/CreatColorClone.hpp"
#include "game/pickers/IconAo_ModeFree.hpp"
#include "game/pickers/IconMauda.hpp"

namespace salon {

std::array<FreeModePanel::Other, 3> IconVuongmien_ModeFree::Others_() const {
    return {{{GuiColorHair.Get(), "GuiColorHair"}, {IconMauda.Get(), "IconMauda"}, {IconAo.Get(), "IconAo"}}};
}

void IconVuongmien_ModeFree::ScrollLater_() { Invoke(&IconVuongmien_ModeFree::MyGuiScroll, kScrollHintDelay); }

}  // namespace salon
