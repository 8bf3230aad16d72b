/*
 * Gives the base panel code the three icons that share the screen with the clothes icon, each with
 * its field name, and books the delayed scroll hint.
 */
#include "game/pickers/IconAo_ModeFree.hpp"

#include "game/pickers/CreatColorClone.hpp"
#include "game/pickers/IconMauda.hpp"
#include "game/pickers/IconVuongmien_ModeFree.hpp"

namespace salon {

std::array<FreeModePanel::Other, 3> IconAo_ModeFree::Others_() const {
    return {{{GuiColorHair.Get(), "GuiColorHair"}, {IconMauda.Get(), "IconMauda"}, {IconVuongmien.Get(), "IconVuongmien"}}};
}

void IconAo_ModeFree::ScrollLater_() { Invoke(&IconAo_ModeFree::MyGuiScroll, kScrollHintDelay); }

}  // namespace salon
