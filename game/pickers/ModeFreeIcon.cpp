/*
 * Builds the close list for both paired icons here, where each icon class is complete and its
 * pointer can convert to SlidePanel.
 */
#include "game/pickers/ModeFreeIcon.hpp"

#include "game/pickers/CreatColorClone.hpp"
#include "game/pickers/IconAo_ModeFree.hpp"
#include "game/pickers/IconMauda.hpp"
#include "game/pickers/IconVuongmien_ModeFree.hpp"

namespace salon {

template <class Self>
std::array<FreeModePanel::Other, 3> ModeFreeIcon<Self>::Others_() const {
    return {{{GuiColorHair.Get(), "GuiColorHair"},
             {IconMauda.Get(), "IconMauda"},
             {static_cast<const Self&>(*this).Partner_(), Self::PartnerField}}};
}

SlidePanel* IconAo_ModeFree::Partner_() const { return IconVuongmien.Get(); }
SlidePanel* IconVuongmien_ModeFree::Partner_() const { return IconAo.Get(); }

// The template body is visible only in this source, so other sources link against these two
// instantiations.
template class ModeFreeIcon<IconAo_ModeFree>;
template class ModeFreeIcon<IconVuongmien_ModeFree>;

}  // namespace salon
