#pragma once
#include "game/pickers/FreeModePanel.hpp"

namespace salon {

class CreatColorClone;
class IconMauda;

// The clothes and crown icons of free mode: each closes the hair colours, the skin colours and
// its partner. `Self` keeps the partner under the field name its scenes use and says it through
// `PartnerField` and `Partner_()`, and schedules the scroll hint through its own name.
// Made for those two icons only (ModeFreeIcon.cpp).
template <class Self>
class ModeFreeIcon : public engine::Cloneable<Self, FreeModePanel> {
public:
    engine::Ref<CreatColorClone> GuiColorHair;
    engine::Ref<salon::IconMauda> IconMauda;

protected:
    std::array<FreeModePanel::Other, 3> Others_() const override;
};

}  // namespace salon
