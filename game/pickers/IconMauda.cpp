/*
 * Lists the three icons beside the skin-colour one, each with its field name, and books
 * MyGuiScroll on this class to run after kScrollHintDelay.
 */
#include "game/pickers/IconMauda.hpp"

#include "game/pickers/CreatColorClone.hpp"
#include "game/pickers/IconAo_ModeFree.hpp"
#include "game/pickers/IconVuongmien_ModeFree.hpp"

namespace salon {

std::array<FreeModePanel::Other, 3> IconMauda::Others_() const {
    return {{{IconColorHair.Get(), "IconColorHair"}, {IconAo.Get(), "IconAo"}, {IconVuongmien.Get(), "IconVuongmien"}}};
}

void IconMauda::ScrollLater_() { Invoke(&IconMauda::MyGuiScroll, kScrollHintDelay); }

}  // namespace salon
