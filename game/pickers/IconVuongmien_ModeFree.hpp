/*
 * Declares the free-mode crown icon, which adds to the shared panel code its references to the
 * other three icons and its own way to book the hint.
 */
#pragma once
#include "game/pickers/FreeModePanel.hpp"

namespace salon {

class CreatColorClone;
class IconMauda;
class IconAo_ModeFree;

// The crown icon of free mode.
class IconVuongmien_ModeFree final : public engine::Cloneable<IconVuongmien_ModeFree, FreeModePanel> {
public:
    engine::Ref<CreatColorClone> GuiColorHair;
    engine::Ref<salon::IconMauda> IconMauda;
    engine::Ref<IconAo_ModeFree> IconAo;

protected:
    std::array<Other, 3> Others_() const override;
    void ScrollLater_() override;
};

}  // namespace salon
