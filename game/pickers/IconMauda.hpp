#pragma once
#include "game/pickers/FreeModePanel.hpp"

namespace salon {

class CreatColorClone;
class IconAo_ModeFree;
class IconVuongmien_ModeFree;

// The skin-colour icon of free mode. Its scroll hint is on the panel itself.
class IconMauda final : public engine::Cloneable<IconMauda, FreeModePanel> {
public:
    engine::Ref<CreatColorClone> IconColorHair;
    engine::Ref<IconAo_ModeFree> IconAo;
    engine::Ref<IconVuongmien_ModeFree> IconVuongmien;

protected:
    std::array<Other, 3> Others_() const override;
    void ScrollLater_() override;
    bool HintOnPanel_() const override { return true; }
};

}  // namespace salon
