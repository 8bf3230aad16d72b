#include "content/scenes/StylingMenu.hpp"

#include <string>

#include "content/prefabs/ButtonCalls.hpp"
#include "content/prefabs/CustomerVariant.hpp"
#include "content/prefabs/HandTool.hpp"
#include "content/prefabs/TintedSprites.hpp"
#include "content/prefabs/Wardrobe.hpp"
#include "content/scenes/HairPalette.hpp"
#include "game/dressup/ChangeModelWithIndex.hpp"
#include "game/dressup/ItemManager.hpp"
#include "game/dressup/Vuongmien.hpp"
#include "game/hair/HairPaths.hpp"
#include "game/pickers/ColorSelect.hpp"
#include "game/pickers/CreatColorClone.hpp"
#include "game/pickers/IconAo_ModeFree.hpp"
#include "game/pickers/IconMauda.hpp"
#include "game/pickers/IconVuongmien.hpp"
#include "game/pickers/IconVuongmien_ModeFree.hpp"
#include "game/sound/SoundNames.hpp"
#include "game/ui/TweenPress2.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Log.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Button.hpp"

namespace salon::content {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kIconSpacing = 1.35f;
// The panels rise from below the screen to just above the tray.
constexpr Vector3 kPanelShown{0, -3.5f, 0}, kPanelHidden{0, -7.3f, 0};
constexpr const char* kColourGrey = "ui/swatch";
constexpr const char* kCrownChoices[] = {"ui/crown_none", "items/crown_1", "items/crown_2", "items/crown_3"};
constexpr const char* kClothesChoices[] = {"items/dress_1", "items/dress_2", "items/dress_3"};

// Where each piece is worked along, head space, in the tools' list order (L1, L2, L3, R2, R3, R1):
// the top pair across the crown, the others from the temple down past the chin.
struct Stroke {
    art::Vec2 from, to;
};
constexpr Stroke kStrokes[6] = {
    {{-0.95f, 1.45f}, {0.95f, 1.45f}},   // L1 with R1
    {{-1.06f, 0.55f}, {-1.06f, -1.0f}},  // L2
    {{-1.38f, 0.4f}, {-1.42f, -1.8f}},   // L3
    {{1.06f, 0.55f}, {1.06f, -1.0f}},    // R2
    {{1.38f, 0.4f}, {1.42f, -1.8f}},     // R3
    {{0.95f, 1.45f}, {-0.95f, 1.45f}},   // R1, only ever with L1
};

// The pivot's path when the tool's working point runs along each stroke.
void SweepFor(StylingToolConfig& tool) {
    tool.sweepBegin.clear();
    tool.sweepEnd.clear();
    for (const Stroke& s : kStrokes) {
        tool.sweepBegin.push_back(HeadCentre() + Vector3{s.from.x, s.from.y, 0} - tool.probeAt);
        tool.sweepEnd.push_back(HeadCentre() + Vector3{s.to.x, s.to.y, 0} - tool.probeAt);
    }
}

std::shared_ptr<const engine::AudioClip> MenuClip(SceneBuilder& b, const char* path) {
    return b.resources ? b.resources->Load<engine::AudioClip>(path) : nullptr;
}

// A picture drawn for elsewhere (a worn crown sits on the head by the head's centre), centred on
// its tile and shrunk to fit the row.
PanelEntry Shrunk(SceneBuilder& b, const std::string& name, const char* path, float fit = 1.1f) {
    const auto worn = b.Load(path);
    if (!worn) return {name, nullptr, 1};
    auto centred = std::make_shared<engine::Sprite>(*worn);
    centred->pivot = {0.5f, 0.5f};
    const engine::Vector2 size = worn->size();
    return {name, centred, std::min(1.0f, fit / std::max(size.x, size.y))};
}


// The colour a dye index gives a piece: the pieces count their colours the other way round.
engine::Color DyeColour(const std::vector<engine::Color>& colours, int dyeIndex) {
    return colours[colours.size() - 1 - static_cast<size_t>(dyeIndex)];
}

}  // namespace

StylingMenu MakeStylingMenu(SceneBuilder& b, const StylingMenuConfig& config) {
    StylingMenu m;
    ToolTrayConfig trayConfig{
        .at = {art::kTray.cx, art::kTray.cy, 0},
        .size = {art::kTray.w, art::kTray.h},
        .iconAt = {art::kTray.Left() + 0.75f, art::kTray.cy, 0},
        .iconSize = art::kTrayIconSize,
        .iconSpacing = kIconSpacing,
        .traySprite = std::string(sprites::kTray),
        .icons = {{kIconScissors, std::string(sprites::kScissorsIcon)},
                  {kIconDye, "ui/icon_dye", false},
                  {kIconStraightener, "ui/icon_straightener"},
                  {kIconCurler[0], "ui/icon_curler_1"},
                  {kIconCurler[1], "ui/icon_curler_2"},
                  {kIconCurler[2], "ui/icon_curler_3"},
                  {kIconCurler[3], "ui/icon_curler_4"},
                  {kIconSpray, "ui/icon_grow_spray"},
                  {kIconCrown, "ui/icon_crown", false}},
        .layer = config.uiLayer,
    };
    if (config.freeMode) {
        trayConfig.icons.push_back({kIconSkin, "ui/icon_skin", false});
        trayConfig.icons.push_back({kIconClothes, "ui/icon_dress", false});
    }
    m.tray = MakeToolTray(b, trayConfig);
    GameObject* canvas = m.tray.canvas;

    // The pieces count colours from the other end: dye index d shows the piece's colour 14 - d.
    const std::vector<engine::Color> colours = HairColours();
    std::vector<engine::Color> byDye;
    for (int d = 0; d < static_cast<int>(colours.size()); ++d) byDye.push_back(DyeColour(colours, d));

    // Panels first: drawn under the tray, they slide up from behind it.
    MenuPanelConfig colourConfig{
        .name = "GuiColorSelect",
        .parent = canvas->transform(),
        .shownAt = kPanelShown,
        .hiddenAt = kPanelHidden,
        .background = "ui/panel_colour",
        .hintShift = 1.3f,  // enough to show the row moves, leaving most colours in view
        .layer = config.uiLayer,
    };
    const auto swatches = TintedCopies(b.Load(kColourGrey), colours);
    for (size_t c = 0; c < swatches.size(); ++c) colourConfig.entries.push_back({"Color" + std::to_string(c), swatches[c]});
    m.colourPanel = MakeMenuPanel(b, colourConfig);

    MenuPanelConfig crownConfig = colourConfig;
    crownConfig.name = config.freeMode ? "mygui" : "PanelIcon";
    crownConfig.background = "ui/panel_crown";
    crownConfig.entrySpacing = 1.5f;
    crownConfig.entries.clear();
    for (size_t i = 0; i < std::size(kCrownChoices); ++i)
        crownConfig.entries.push_back(i == 0 ? PanelEntry{"Crown0", b.Load(kCrownChoices[0])}
                                             : Shrunk(b, "Crown" + std::to_string(i), kCrownChoices[i]));
    auto dresses = [&](MenuPanelConfig& panel) {
        for (size_t i = 0; i < std::size(kClothesChoices); ++i)
            panel.entries.push_back(Shrunk(b, "Ao" + std::to_string(i + 1), kClothesChoices[i]));
    };
    // The story levels have no clothes panel: their dresses follow the crowns along the row.
    if (!config.freeMode) dresses(crownConfig);
    m.crownPanel = MakeMenuPanel(b, crownConfig);
    if (config.freeMode) {
        MenuPanelConfig skinConfig = crownConfig;
        skinConfig.name = "mygui";
        skinConfig.background = "ui/panel_colour";
        skinConfig.entries.clear();
        // Grey until the wardrobe, which knows which tone each entry puts on her, tints them.
        const auto grey = b.Load(kColourGrey);
        for (size_t i = 0; i < 3; ++i) skinConfig.entries.push_back({"Skin" + std::to_string(i), grey});
        m.skinPanel = MakeMenuPanel(b, skinConfig);
        MenuPanelConfig clothesConfig = crownConfig;
        clothesConfig.name = "mygui";
        clothesConfig.entries.clear();
        dresses(clothesConfig);
        m.clothesPanel = MakeMenuPanel(b, clothesConfig);
    }
    // Drawn after the panels, so they slide out from behind it.
    m.tray.tray->transform()->SetAsLastSibling();

    // The dye: the icon shows the chosen colour; its flick brings the bottle out in it.
    GameObject* dyeIcon = m.tray.Icon(kIconDye);
    GameObject* chosen = b.Object("ImageColor", dyeIcon->transform());
    auto* chosenPicture = b.Picture(chosen, "", config.uiLayer, 2);
    chosenPicture->SetEnabled(false);
    m.colourIcon = dyeIcon->AddComponent<CreatColorClone>();
    m.colourIcon->GuiColorSelect = m.colourPanel.panel;
    m.colourIcon->imageColor = chosenPicture;
    m.colourIcon->spriteColor = TintedCopies(b.Load("ui/icon_dye_tint"), byDye);
    m.colourIcon->Canvas = canvas;
    m.colourIcon->CallGuiScrollAwake = true;
    PressCalls(dyeIcon->AddComponent<engine::Button>(), m.colourIcon, &CreatColorClone::ShowGui);

    // The ring marks the chosen swatch.
    GameObject* ring = b.Object("Chon", m.colourPanel.content->transform());
    b.Picture(ring, "ui/swatch_ring", config.uiLayer, colourConfig.order + 2);
    ring->SetActive(false);
    for (size_t c = 0; c < m.colourPanel.entries.size(); ++c) {
        GameObject* swatch = m.colourPanel.entries[c];
        auto* select = swatch->AddComponent<ColorSelect>();
        select->Control = m.colourIcon;
        select->value = static_cast<int>(colours.size() - 1 - c);
        // The swatch squashes when chosen. The row's button decides what a tap is (a drag that
        // scrolls the row is none) and chooses the colour at once; the squash only follows it,
        // so it sends nothing. While it runs the button rests: a press then would take the
        // half-squashed size as the one to come back to.
        auto* squash = swatch->AddComponent<TweenPress2>();
        squash->EnableCallback = false;
        engine::Button* button = m.colourPanel.buttons[c];
        button->onClick = [select = engine::Ref<ColorSelect>(select), ring = engine::Ref<GameObject>(ring),
                           at = engine::Ref<GameObject>(swatch), press = engine::Ref<TweenPress2>(squash),
                           tap = engine::Ref<engine::Button>(button)] {
            if (ColorSelect* s = select.Get()) s->SetColor();
            if (GameObject* r = ring.Get(); r && at)
                if (GameObject* place = at.Get()) {
                    r->transform()->SetLocalPosition(place->transform()->localPosition());
                    r->SetActive(true);
                }
            TweenPress2* p = press.Get();
            engine::Button* tapped = tap.Get();
            if (!p || !tapped || p->IsPress_()) return;
            p->Press();
            tapped->interactable = false;
            engine::Tween::Value(p, 0, 1, 2 * p->timeEff, [](float) {}).OnComplete([tap] {
                if (engine::Button* again = tap.Get()) again->interactable = true;
            });
        };
    }

    // The crowns: the icon opens their panel, closing the colours (in free mode, and the others).
    GameObject* crownIcon = m.tray.Icon(kIconCrown);
    if (!config.freeMode) {
        m.crownIcon = crownIcon->AddComponent<IconVuongmien>();
        m.crownIcon->PanelIcon = m.crownPanel.panel;
        m.crownIcon->IconColor = m.colourIcon;
        // The dresses wait past the row's end: the row shows once that it moves.
        m.crownIcon->CallGuiScrollAwake = true;
        m.colourIcon->IconVuongmien = m.crownIcon;
        PressCalls(crownIcon->AddComponent<engine::Button>(), m.crownIcon, &IconVuongmien::ShowPanel);
        m.panelIcons = {m.colourIcon, m.crownIcon};
    } else {
        GameObject* skinIcon = m.tray.Icon(kIconSkin);
        GameObject* clothesIcon = m.tray.Icon(kIconClothes);
        m.freeCrownIcon = crownIcon->AddComponent<IconVuongmien_ModeFree>();
        m.skinIcon = skinIcon->AddComponent<IconMauda>();
        m.clothesIcon = clothesIcon->AddComponent<IconAo_ModeFree>();
        m.freeCrownIcon->mygui = m.crownPanel.panel;
        m.skinIcon->mygui = m.skinPanel.panel;
        m.clothesIcon->mygui = m.clothesPanel.panel;
        m.freeCrownIcon->GuiColorHair = m.colourIcon;
        m.freeCrownIcon->IconMauda = m.skinIcon;
        m.freeCrownIcon->IconAo = m.clothesIcon;
        m.skinIcon->IconColorHair = m.colourIcon;
        m.skinIcon->IconAo = m.clothesIcon;
        m.skinIcon->IconVuongmien = m.freeCrownIcon;
        m.clothesIcon->GuiColorHair = m.colourIcon;
        m.clothesIcon->IconMauda = m.skinIcon;
        m.clothesIcon->IconVuongmien = m.freeCrownIcon;
        m.colourIcon->IconVuongmien_ModeFree = m.freeCrownIcon;
        m.colourIcon->IconMauda_ModeFree = m.skinIcon;
        m.colourIcon->IconAo_ModeFree = m.clothesIcon;
        PressCalls(crownIcon->AddComponent<engine::Button>(), m.freeCrownIcon, &IconVuongmien_ModeFree::ShowGui);
        PressCalls(skinIcon->AddComponent<engine::Button>(), m.skinIcon, &IconMauda::ShowGui);
        PressCalls(clothesIcon->AddComponent<engine::Button>(), m.clothesIcon, &IconAo_ModeFree::ShowGui);
        m.panelIcons = {m.colourIcon, m.freeCrownIcon, m.skinIcon, m.clothesIcon};
    }

    StylingToolConfig tool{
        .layer = config.toolLayer,
        .pieces = config.pieces,
        .canvas = canvas,
    };

    StylingToolConfig dye = tool;
    dye.name = "Thuocnhuom";
    dye.probeAt = {0, 1.25f, 0};  // the nozzle's tip
    dye.probeSize = {0.45f, 0.45f};
    dye.sound = MenuClip(b, sounds::kFoam);
    dye.icon = dyeIcon;
    SweepFor(dye);
    m.dye = MakeDyeBottle(b, dye, {"tools/dye", TintedCopies(b.Load("tools/dye_tint"), byDye)});
    m.colourIcon->Clone = m.dye;

    // The irons close on the lock at their pivot.
    StylingToolConfig iron = tool;
    iron.probeSize = {0.55f, 0.4f};
    iron.sound = MenuClip(b, sounds::kDryer);
    SweepFor(iron);
    StylingToolConfig straightener = iron;
    straightener.name = "Lamthangtoc";
    straightener.icon = m.tray.Icon(kIconStraightener);
    m.straightener = MakeClampTool(b, straightener, {"tools/straightener_front", "tools/straightener_back", 0});
    for (int n = 1; n <= 4; ++n) {
        StylingToolConfig curler = iron;
        curler.name = "Lamxoan" + std::to_string(n);
        curler.icon = m.tray.Icon(kIconCurler[n - 1]);
        const std::string art = "tools/curler_" + std::to_string(n);
        m.curlers[static_cast<size_t>(n - 1)] = MakeClampTool(b, curler, {art + "_front", art + "_back", n});
    }

    // The spray mists the hair from its nozzle, up and to the left of the can.
    StylingToolConfig spray = tool;
    spray.name = "Binhmoctoc";
    spray.probeAt = {-0.95f, 1.0f, 0};
    spray.probeSize = {0.6f, 0.6f};
    spray.sound = MenuClip(b, sounds::kSpray);
    spray.icon = m.tray.Icon(kIconSpray);
    // Her head: the arrow goes on the hair beside it, never over her eyes.
    const Vector3 head = HeadCentre();
    m.spray = MakeGrowSpray(b, spray, {
        .rest = "tools/grow_spray",
        .pressed = "tools/grow_spray_press",
        .effects = {"fx/grow_mist", "fx/grow_sparkles", "fx/grow_arrow"},
        .effectAt = {Vector3{-1.05f, 1.0f, 0}, Vector3{-0.85f, 0.55f, 0}, Vector3{-1.15f, 0.2f, 0}},
        .effectLayer = config.effectLayer,
        .arrowClearOfMin = {head.x - art::kHeadRadiusX, head.y - art::kHeadRadiusY},
        .arrowClearOfMax = {head.x + art::kHeadRadiusX, head.y + art::kHeadRadiusY},
    });
    return m;
}

namespace {

// Each entry of a panel whose name starts with the prefix, with the number after it.
template <class F>
void ForEachEntry(const MenuPanel& panel, const std::string& prefix, F&& wire) {
    for (size_t i = 0; i < panel.entries.size() && i < panel.buttons.size(); ++i) {
        const std::string& name = panel.entries[i]->name;
        if (name.rfind(prefix, 0) != 0) continue;
        try {
            wire(panel.entries[i], panel.buttons[i], std::stoi(name.substr(prefix.size())));
        } catch (const std::exception&) {
            engine::Log::Warning("menu: entry '" + name + "' carries no number after '" + prefix + "'; left unwired");
        }
    }
}

// The entry's press sets the index on the slots, through a dress button on the entry.
void SetsIndex(GameObject* entry, engine::Button* button, std::vector<ItemManager*> slots, int index) {
    auto* press = entry->AddComponent<ChangeModelWithIndex>();
    for (ItemManager* slot : slots) press->Model.emplace_back(slot);
    press->index = index;
    PressCalls(button, press, &ChangeModelWithIndex::ChangeModel);
}

}  // namespace

void WireWardrobe(SceneBuilder& b, const StylingMenu& menu, const Wardrobe& wardrobe) {
    if (!wardrobe.crown || !wardrobe.dress) {
        engine::Log::Warning("menu: the customer has no crown or dress slot; the crown and clothes entries do nothing");
        return;
    }
    ForEachEntry(menu.crownPanel, "Crown", [&](GameObject* entry, engine::Button* button, int n) {
        auto* crown = entry->AddComponent<Vuongmien>();
        crown->item = wardrobe.crown;
        crown->index = n;
        PressCalls(button, crown, &Vuongmien::ChangeVuongmien);
    });
    const MenuPanel& clothes = menu.clothesPanel.panel ? menu.clothesPanel : menu.crownPanel;
    ForEachEntry(clothes, "Ao", [&](GameObject* entry, engine::Button* button, int n) {
        SetsIndex(entry, button, {wardrobe.dress}, n);
    });
    if (!menu.skinPanel.panel) return;
    if (!wardrobe.skin) {
        engine::Log::Warning("menu: the customer has no skin slot; the skin entries do nothing");
        return;
    }
    // Each swatch shows the tone its index puts on her.
    std::vector<engine::Color> tones;
    for (const std::string& tone : wardrobe.skinTones) tones.push_back(SkinTint(tone));
    const auto swatches = TintedCopies(b.Load(kColourGrey), tones);
    ForEachEntry(menu.skinPanel, "Skin", [&](GameObject* entry, engine::Button* button, int n) {
        if (n < 0 || static_cast<size_t>(n) >= swatches.size()) return;
        if (auto* picture = entry->GetComponent<engine::SpriteRenderer>()) picture->sprite = swatches[static_cast<size_t>(n)];
        SetsIndex(entry, button, {wardrobe.skin}, n);
    });
}

}  // namespace salon::content
