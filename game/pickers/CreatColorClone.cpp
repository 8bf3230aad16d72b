/*
 * Runs a colour icon in a scrolling row: it opens a colour panel, remembers the chosen colour and
 * brings out a dye bottle in it. ShowGui toggles the panel, and SetImageColor sets IndexColor,
 * without which no bottle can be launched. A press arms EnableCreatClone and leaving the icon
 * disarms it; OnDrag then either launches the bottle or scrolls the row. Launch_ hands the colour
 * over and hides the menu and this icon.
 */
#include "game/pickers/CreatColorClone.hpp"

#include <utility>

#include "game/dressup/CreatClone.hpp"
#include "game/handtools/DyeColourTaker.hpp"
#include "game/level/Target.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/ScrollRect.hpp"

namespace salon {

const engine::MethodTable& CreatColorClone::Methods() const {
    static const engine::MethodTable table = [] {
        auto t = engine::MethodTable::Of<CreatColorClone>(
            {{"ShowGui", &CreatColorClone::ShowGui}, {"MyGuiScroll", &CreatColorClone::MyGuiScroll}});
        t.Add<CreatColorClone>("SetImageColor", &CreatColorClone::SetImageColor);
        return t;
    }();
    return table;
}

// The nearest ScrollRect above the icon wins. With none found scrollRect stays as it was, and
// OnDrag skips scrolling if it is empty.
void CreatColorClone::Start() {
    for (engine::Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* s = t->gameObject()->GetComponent<engine::ScrollRect>()) {
            scrollRect = s;
            break;
        }
}

void CreatColorClone::SlidePanel_(bool show) {
    // ShowGui and Launch_ both slide the panel through here, which keeps the flag in step with the
    // direction of the slide.
    IsShow = show;
    slider_.Slide(*this, GuiColorSelect.Get(), "GuiColorSelect", show);
}

void CreatColorClone::ShowGui() {
    if (IsShow) {
        SlidePanel_(false);
        return;
    }
    const std::pair<engine::Behaviour*, const char*> others[] = {{IconVuongmien.Get(), "IconVuongmien"},
                                                                 {IconVuongmien_ModeFree.Get(), "IconVuongmien_ModeFree"},
                                                                 {IconMauda_ModeFree.Get(), "IconMauda_ModeFree"},
                                                                 {IconAo_ModeFree.Get(), "IconAo_ModeFree"}};
    for (const auto& [other, field] : others) {
        if (!other) continue;
        // The references are plain Behaviours, so one may be wired to a component that is no
        // SlidePanel; it is passed over and the others are still closed.
        auto* panel = dynamic_cast<SlidePanel*>(other);
        if (!panel) {
            slider_.WarnOnce("colour icon '" + gameObject()->name + "': " + field + " '" + other->gameObject()->name +
                             "' is not a panel icon; it stays as it is");
            continue;
        }
        slider_.CloseIfShown(*this, panel, field, false);
    }
    // Only an opening gets this far, since closing returned above. The flag drops before the call
    // is scheduled, so later openings do not repeat the hint.
    if (CallGuiScrollAwake) {
        CallGuiScrollAwake = false;
        Invoke(&CreatColorClone::MyGuiScroll, kScrollHintDelay);
    }
    SlidePanel_(true);
}

void CreatColorClone::MyGuiScroll() { slider_.Scroll(*this, GuiColorSelect.Get(), "GuiColorSelect", false); }

// With five colours, 0 to 4 are accepted; -1 and 5 leave both IndexColor and the picture
// untouched.
void CreatColorClone::SetImageColor(int indexcolor) {
    if (indexcolor < 0 || indexcolor >= static_cast<int>(spriteColor.size())) {
        // Keeping the old choice beats a flick that would bring out a bottle of no colour.
        engine::Log::Warning("colour icon '" + gameObject()->name + "' has no colour " + std::to_string(indexcolor) +
                             " (it has " + std::to_string(spriteColor.size()) + "); the choice stays");
        return;
    }
    IndexColor = indexcolor;
    if (engine::SpriteRenderer* image = imageColor.Get()) {
        image->sprite = spriteColor[static_cast<size_t>(indexcolor)];
        image->SetEnabled(true);
    }
}

void CreatColorClone::OnPointerDown(engine::PointerEventData&) {
    if (Target::IsShow) return;
    EnableCreatClone = true;
}

void CreatColorClone::OnPointerExit(engine::PointerEventData&) {
    if (Target::IsShow) return;
    EnableCreatClone = false;
}

// A launch needs an upward flick, a press still armed on this icon and a chosen colour, a negative
// IndexColor meaning none. If one is lacking, the same movement scrolls the row instead.
void CreatColorClone::OnDrag(engine::PointerEventData& data) {
    if (Target::IsShow) return;
    const float dx = data.delta.x, dy = data.delta.y;
    // The tray's one flick rule, so every icon in the row answers the same gesture the same way.
    if (CreatClone::IsFlickUp(dx, dy) && EnableCreatClone && IndexColor >= 0) {
        Launch_();
        return;
    }
    if (engine::ScrollRect* scroll = scrollRect.Get()) {
        const auto* screen = world().Get<engine::Screen>();
        CreatClone::ScrollRow(*scroll, dx, static_cast<float>(screen ? screen->width : engine::Screen{}.width));
    }
}

void CreatColorClone::Launch_() {
    engine::GameObject* bottle = Clone.Get();
    if (!bottle) {
        // Hiding the tray with nothing to bring out would leave the child without a menu.
        engine::Log::Warning("colour icon '" + gameObject()->name + "' has no dye bottle to bring out; the tray stays");
        EnableCreatClone = false;
        return;
    }
    // Done while this object is still active, because the slide is run through this component.
    if (IsShow) SlidePanel_(false);
    const engine::Vector3 at = transform()->position();
    // The bottle takes the icon's place in x and y, but its depth is set to 0 whatever the icon's
    // is.
    bottle->transform()->SetPosition({at.x, at.y, 0});
    bool told = false;
    for (engine::Behaviour* b : bottle->GetComponents<engine::Behaviour>())
        if (auto* dye = dynamic_cast<DyeColourTaker*>(b)) {
            // Told before the bottle is activated, so it does not appear in an earlier colour. The
            // loop does not stop at the first taker: each one on the bottle gets the index.
            dye->SetColor(IndexColor);
            told = true;
        }
    if (!told)
        engine::Log::Warning("dye bottle '" + bottle->name + "' takes no colour; it comes out as it is");
    bottle->SetActive(true);
    if (engine::GameObject* menu = Canvas.Get()) menu->SetActive(false);
    // Left until last: the steps above still use this icon's position, name and colour.
    gameObject()->SetActive(false);
}

}  // namespace salon
