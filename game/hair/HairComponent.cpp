/*
 * Keeps one hair piece's length, style, dye and highlight, and brings its renderers into line with
 * them. A tool's operation changes the stored value, drops the highlight, reloads the picture if
 * length or style is involved, and last tells the listener, which therefore sees the finished
 * state. The listener hears only of real changes. The glow follows IsSelect and the current
 * picture, so it is refreshed after either may have changed.
 */
#include "game/hair/HairComponent.hpp"

#include <utility>

#include "game/hair/GetSpriteFromResource.hpp"
#include "game/hair/HairGlow.hpp"
#include "game/hair/KeoCutEffControl.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon {
namespace {
// Dyes count from the far end of the palette: dye 0 is index 14 and dye 14 is index 0.
constexpr int kDyePaletteLast = 14;

bool InRange(const std::vector<engine::Color>& palette, int index) {
    return index >= 0 && index < static_cast<int>(palette.size());
}
}  // namespace

const engine::MethodTable& HairComponent::Methods() const {
    // Built on the first call and shared by all pieces; it holds member pointers, not the state of
    // any piece.
    static const engine::MethodTable table = engine::MethodTable::Of<HairComponent>({
        {"UpdateSprite", &HairComponent::UpdateSprite},
        {"Cattoc", &HairComponent::Cattoc},
        {"Moctoc", &HairComponent::Moctoc},
        {"SetColor_IsSelect", &HairComponent::SetColor_IsSelect},
        {"SetColor_IsNormal", &HairComponent::SetColor_IsNormal},
    });
    return table;
}

void HairComponent::Start() {
    // The glow is made here, not in the scene, so that every piece has one whoever builds it.
    if (!glow_.Get() && gameObject()->GetComponent<engine::SpriteRenderer>()) {
        engine::GameObject* light = world().CreateGameObject("Glow", transform());
        // Goes on before HairGlow, whose Awake looks for a renderer on its own object.
        light->AddComponent<engine::SpriteRenderer>();
        glow_ = light->AddComponent<HairGlow>();
    }
    UpdateSprite();
}

// Does nothing until Start has made the glow. Start ends with UpdateSprite, which calls this, so a
// highlight set earlier still lights up.
void HairComponent::ShowGlow_() {
    auto* glow = glow_.Get();
    auto* r = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (glow && r) glow->Show(*r, IsSelect);
}

void HairComponent::ApplyTint(const std::vector<engine::Color>& palette) {
    if (!InRange(palette, ColorValue)) {
        // One flag serves both palettes and is not reset, so a piece warns once in its life.
        if (std::exchange(warnedColour_, true)) return;
        engine::Log::Warning("hair piece '" + gameObject()->name + "': colour index " + std::to_string(ColorValue) +
                             " is outside its colour list; tint unchanged");
        return;
    }
    engine::Color tint = palette[static_cast<size_t>(ColorValue)];
    if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) r->color = tint;
    if (auto* back = BackHair.Get())
        if (auto* r = back->GetComponent<engine::SpriteRenderer>()) r->color = tint;
}

void HairComponent::SetColor_IsSelect() {
    IsSelect = true;
    ApplyTint(ColorSelect);
    ShowGlow_();
}

void HairComponent::SetColor_IsNormal() {
    IsSelect = false;
    ApplyTint(Color);
    ShowGlow_();
}

engine::Color HairComponent::NormalTint() const {
    return InRange(Color, ColorValue) ? Color[static_cast<size_t>(ColorValue)] : engine::Color::White();
}

bool HairComponent::Cut() {
    // The highlight is used up by the cut, so a second cut needs the probe to select the piece
    // again.
    if (!IsSelect) return false;
    if (DefaultSize <= 0) {
        SetColor_IsNormal();
        return false;
    }
    const int before = DefaultSize;
    // A piece at length 1 stays at 1, and the listener is then told nothing.
    if (DefaultSize >= 2) --DefaultSize;
    SetColor_IsNormal();
    bool fell = false;
    if (IsCreatCutEff) {
        // After a cut from 4 to 3 this is 4, the length the piece had before.
        int size = DefaultSize + 1;
        if (auto* effect = KeoCutEffControl.Get()) {
            fell = IsRightHair ? effect->CreatEff_R(size, NormalTint()) : effect->CreatEff_L(size, NormalTint());
        } else {
            engine::Log::Warning("hair piece '" + gameObject()->name + "' makes falling hair but has no cut effect");
        }
    }
    // Shorter at once, while the cut-off lock falls: the child sees what the scissors did.
    UpdateSprite();
    if (DefaultSize != before) Tell_(HairChange::Cut);
    return fell;
}

void HairComponent::Moctoc() {
    // Returns before the highlight is dropped, so a piece at full length stays lit.
    if (DefaultSize > 3) return;
    ++DefaultSize;
    SetColor_IsNormal();
    UpdateSprite();
    Tell_(HairChange::Grow);
}

void HairComponent::Restyle(int style) {
    SetColor_IsNormal();
    const bool changed = DefaultType != style;
    DefaultType = style;
    UpdateSprite();
    if (changed) Tell_(HairChange::Style);
}

void HairComponent::Tell_(HairChange change) {
    if (HairChangeListener* listener = changeListener_.Get()) listener->HairChanged(*this, change);
}

void HairComponent::Lamthangtoc() { Restyle(kStraightStyle); }
// The curler's number is not the style number: Lamxoan2 makes style 5 and Lamxoan4 style 4.
void HairComponent::Lamxoan1() { Restyle(kCurlStyles[0]); }
void HairComponent::Lamxoan2() { Restyle(kCurlStyles[1]); }
void HairComponent::Lamxoan3() { Restyle(kCurlStyles[2]); }
void HairComponent::Lamxoan4() { Restyle(kCurlStyles[3]); }

void HairComponent::SetColor(int c) {
    const engine::Color before = NormalTint();
    int index = kDyePaletteLast - c;
    // The range of c is tested by itself, because a negative c gives an index above 14 that a
    // longer palette could hold. Both palettes need the index, or the highlight would have no tint
    // for it.
    if (c < 0 || c > kDyePaletteLast || !InRange(Color, index) || !InRange(ColorSelect, index)) {
        engine::Log::Warning("hair piece '" + gameObject()->name + "': dye index " + std::to_string(c) +
                             " names no colour; colour kept");
    } else {
        ColorValue = index;
    }
    SetColor_IsNormal();
    // Compares tints, not indices: two indices of equal colour count as no change. A refused dye
    // drops the highlight but tells nobody.
    if (!engine::Color::Same(before, NormalTint())) Tell_(HairChange::Colour);
}

void HairComponent::UpdateSprite() {
    if (auto* loader = gameObject()->GetComponent<GetSpriteFromResource>())
        loader->ChangeSprite(DefaultType, DefaultPosition, DefaultSize);
    // Comes after the loader, so the glow is matched to the picture it has set.
    ShowGlow_();
    if (auto* back = BackHair.Get())
        if (auto* r = back->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(DefaultSize >= 3);
}

}  // namespace salon
