/*
 * Mirrors the clothes icon: the partner it closes is the clothes panel, and its scroll hint is
 * scheduled through this class's own MyGuiScroll.
 */
#pragma once
#include "game/pickers/ModeFreeIcon.hpp"

namespace salon {

class IconAo_ModeFree;

// The crown icon of free mode.
class IconVuongmien_ModeFree final : public ModeFreeIcon<IconVuongmien_ModeFree> {
public:
    engine::Ref<IconAo_ModeFree> IconAo;

    static constexpr const char* PartnerField = "IconAo";
    SlidePanel* Partner_() const;

protected:
    void ScrollLater_() override { Invoke(&IconVuongmien_ModeFree::MyGuiScroll, kScrollHintDelay); }
};

}  // namespace salon
