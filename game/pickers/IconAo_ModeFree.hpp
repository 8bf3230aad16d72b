/*
 * Declares the clothes icon, which holds references to the other three icons and hands them to the
 * shared panel code through two overrides.
 */
#pragma once
#include "game/pickers/FreeModePanel.hpp"

namespace salon {

class CreatColorClone;
class IconMauda;
class IconVuongmien_ModeFree;

// The clothes icon of free mode.
class IconAo_ModeFree final : public engine::Cloneable<IconAo_ModeFree, FreeModePanel> {
public:
    engine::Ref<CreatColorClone> GuiColorHair;
    // The salon:: is needed because the field has the same name as its type and hides it inside
    // this class.
    engine::Ref<salon::IconMauda> IconMauda;
    engine::Ref<IconVuongmien_ModeFree> IconVuongmien;

protected:
    std::array<Other, 3> Others_() const override;
    void ScrollLater_() override;
};

}  // namespace salon
