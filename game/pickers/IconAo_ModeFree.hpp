/*
 * Pairs the clothes icon with the crown icon: Partner_() hands the shared close list the crown
 * panel, and the crown icon names this one in return.
 */
#pragma once
#include "game/pickers/ModeFreeIcon.hpp"

namespace salon {

class IconVuongmien_ModeFree;

// The clothes icon of free mode.
class IconAo_ModeFree final : public ModeFreeIcon<IconAo_ModeFree> {
public:
    engine::Ref<IconVuongmien_ModeFree> IconVuongmien;

    static constexpr const char* PartnerField = "IconVuongmien";
    SlidePanel* Partner_() const;

protected:
    void ScrollLater_() override { Invoke(&IconAo_ModeFree::MyGuiScroll, kScrollHintDelay); }
};

}  // namespace salon
