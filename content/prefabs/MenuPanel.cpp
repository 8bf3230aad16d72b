/*
 * Builds a sliding strip with a row of buttons in a scroll view. The panel holds the background
 * and the view, the view holds the content, and the content holds one object per entry. The row's
 * width is worked out first, because the content's start, the hint's end point and each button's
 * place all derive from it.
 */
#include "content/prefabs/MenuPanel.hpp"

#include <algorithm>

#include "game/pickers/TweenScrollEff.hpp"
#include "game/tween/TweenManager.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/UIRect.hpp"

namespace salon::content {

using engine::GameObject;

MenuPanel MakeMenuPanel(SceneBuilder& b, const MenuPanelConfig& config) {
    MenuPanel p;
    p.panel = b.Object(config.name, config.parent, config.hiddenAt);
    auto* slide = p.panel->AddComponent<TweenManager>();
    slide->posNew = config.shownAt;
    slide->TimeMove = config.slideSeconds;
    slide->easeType = engine::Ease::OutBack;

    b.Picture(b.Object("Bg", p.panel->transform()), config.background, config.layer, config.order);

    GameObject* view = b.Object("Scroll", p.panel->transform());
    view->AddComponent<engine::UIRect>()->size = config.viewport;
    view->AddComponent<engine::Graphic>();  // the groove itself can be dragged too
    const float count = static_cast<float>(config.entries.size());
    // Half the overhang: 8 entries at the default spacing are 8.96 wide in a 6.44 groove, so shift
    // is 1.26. Up to 5 entries fit, and shift is 0.
    const float width = std::max(config.viewport.x, config.entrySpacing * count);
    // Its left edge on the groove's: scrolled to 0 the first entry shows.
    const float shift = (width - config.viewport.x) * 0.5f;
    p.content = b.Object("Content", view->transform(), {shift, 0, 0});
    p.content->AddComponent<engine::UIRect>()->size = {width, config.viewport.y};
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = p.content->transform();

    // The row can travel 2 * shift at most. With 7 entries that is 1.4, so a hint of 2.4 is cut to
    // 1.4; with a row that fits, the hint does not move it.
    GameObject* hintTo = b.Object("ScrollTo", view->transform(), {shift - std::min(config.hintShift, 2 * shift), 0, 0});
    auto* hint = p.content->AddComponent<TweenScrollEff>();
    hint->Target = hintTo->transform();
    hint->TimeSroll = config.hintSeconds;

    for (size_t i = 0; i < config.entries.size(); ++i) {
        const PanelEntry& e = config.entries[i];
        const float x = -width * 0.5f + config.entrySpacing * (static_cast<float>(i) + 0.5f);
        GameObject* entry = b.Object(e.name, p.content->transform(), {x, 0, 0});
        entry->transform()->SetLocalScale({e.scale, e.scale, 1});
        b.Picture(entry, "", config.layer, config.order + 1)->sprite = e.sprite;
        // Dividing by the scale cancels the object's own scaling, so a picture at 0.5 still has a
        // 1.04 touch target. The scale must not be zero.
        entry->AddComponent<engine::UIRect>()->size = {config.entrySize / e.scale, config.entrySize / e.scale};
        entry->AddComponent<engine::Graphic>();
        // Buttons and entries grow together, so index i in both belongs to config.entries[i].
        p.buttons.push_back(entry->AddComponent<engine::Button>());
        p.entries.push_back(entry);
    }
    return p;
}

}  // namespace salon::content
