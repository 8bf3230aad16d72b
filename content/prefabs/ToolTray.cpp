#include "content/prefabs/ToolTray.hpp"

#include <algorithm>

#include "game/dressup/CreatClone.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/UIRect.hpp"

namespace salon::content {

using engine::GameObject;

engine::GameObject* ToolTray::Icon(const std::string& name) const {
    for (GameObject* icon : icons)
        if (icon->name == name) return icon;
    return nullptr;
}

ToolTray MakeToolTray(SceneBuilder& b, const ToolTrayConfig& config) {
    std::vector<TrayIcon> row = config.icons;
    if (row.empty()) row.push_back({"IconKeo", config.iconSprite, true});

    ToolTray t;
    t.canvas = b.Object("Canvas");
    t.canvas->AddComponent<engine::Canvas>();
    GameObject* tray = b.Object("Tray", t.canvas->transform(), config.at);
    t.tray = tray;
    b.Picture(tray, config.traySprite, config.layer, 0);
    tray->AddComponent<engine::UIRect>()->size = config.size;
    tray->AddComponent<engine::Graphic>();

    // A row made to fit starts at the tray's left edge, so scrolled to 0 the first icon is where it
    // was asked and the last one has as much room to the right as the first to the left. A given
    // width is centred on the tray.
    const float first = config.iconAt.x - config.at.x;
    const float needed = (first + config.size.x * 0.5f) * 2.0f +
                         config.iconSpacing * static_cast<float>(row.size() - 1);
    const bool fitted = config.contentWidth <= 0;
    const float width = fitted ? std::max(config.size.x, needed) : config.contentWidth;
    const float shift = fitted ? (width - config.size.x) * 0.5f : 0.0f;
    GameObject* content = b.Object("Content", tray->transform(), {shift, 0, 0});
    t.content = content;
    content->AddComponent<engine::UIRect>()->size = {width, config.size.y};
    tray->AddComponent<engine::ScrollRect>()->content = content->transform();

    for (size_t i = 0; i < row.size(); ++i) {
        const engine::Vector3 local = config.iconAt - config.at +
                                      engine::Vector3{config.iconSpacing * static_cast<float>(i) - shift, 0, 0};
        GameObject* icon = b.Object(row[i].name, content->transform(), local);
        b.Picture(icon, row[i].sprite, config.layer, 1);
        icon->AddComponent<engine::UIRect>()->size = {config.iconSize, config.iconSize};
        icon->AddComponent<engine::Graphic>();
        if (row[i].launcher) icon->AddComponent<CreatClone>();
        t.icons.push_back(icon);
    }
    t.scissorsIcon = t.icons.front();
    return t;
}

}  // namespace salon::content
