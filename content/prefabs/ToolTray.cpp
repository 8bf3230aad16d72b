#include "content/prefabs/ToolTray.hpp"

#include "game/dressup/CreatClone.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/UIRect.hpp"

namespace salon::content {

using engine::GameObject;

ToolTray MakeToolTray(SceneBuilder& b, const ToolTrayConfig& config) {
    ToolTray t;
    t.canvas = b.Object("Canvas");
    t.canvas->AddComponent<engine::Canvas>();
    GameObject* tray = b.Object("Tray", t.canvas->transform(), config.at);
    b.Picture(tray, config.traySprite, config.layer, 0);
    tray->AddComponent<engine::UIRect>()->size = config.size;
    tray->AddComponent<engine::Graphic>();
    GameObject* content = b.Object("Content", tray->transform());
    content->AddComponent<engine::UIRect>()->size = {config.contentWidth > 0 ? config.contentWidth : config.size.x, config.size.y};
    tray->AddComponent<engine::ScrollRect>()->content = content->transform();

    t.scissorsIcon = b.Object("IconKeo", content->transform(), config.iconAt - config.at);
    b.Picture(t.scissorsIcon, config.iconSprite, config.layer, 1);
    t.scissorsIcon->AddComponent<engine::UIRect>()->size = {config.iconSize, config.iconSize};
    t.scissorsIcon->AddComponent<engine::Graphic>();
    t.scissorsIcon->AddComponent<CreatClone>();
    return t;
}

}  // namespace salon::content
