#include "content/prefabs/ToolTray.hpp"

#include "game/dressup/CreatClone.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/UIRect.hpp"

namespace salon::content {

using engine::GameObject;

ToolTray MakeToolTray(SceneBuilder& b, const ToolTraySpec& spec) {
    ToolTray t;
    t.canvas = b.Object("Canvas");
    t.canvas->AddComponent<engine::Canvas>();
    GameObject* tray = b.Object("Tray", t.canvas->transform(), spec.at);
    b.Picture(tray, spec.traySprite, spec.layer, 0);
    tray->AddComponent<engine::UIRect>()->size = spec.size;
    tray->AddComponent<engine::Graphic>();
    GameObject* content = b.Object("Content", tray->transform());
    content->AddComponent<engine::UIRect>()->size = {spec.contentWidth > 0 ? spec.contentWidth : spec.size.x, spec.size.y};
    tray->AddComponent<engine::ScrollRect>()->content = content->transform();

    t.scissorsIcon = b.Object("IconKeo", content->transform(), spec.iconAt - spec.at);
    b.Picture(t.scissorsIcon, spec.iconSprite, spec.layer, 1);
    t.scissorsIcon->AddComponent<engine::UIRect>()->size = {spec.iconSize, spec.iconSize};
    t.scissorsIcon->AddComponent<engine::Graphic>();
    t.scissorsIcon->AddComponent<CreatClone>();
    return t;
}

}  // namespace salon::content
