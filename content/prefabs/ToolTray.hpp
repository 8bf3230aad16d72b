#pragma once
#include <string>

#include "content/scenes/SceneBuilder.hpp"

namespace salon::content {

struct ToolTrayConfig {
    engine::Vector3 at;                 // the tray's centre
    engine::Vector2 size{7.2f, 1.6f};
    float contentWidth = 0;             // of the scrolling row of icons; 0: the tray's width
    engine::Vector3 iconAt;             // the scissors icon, world space
    float iconSize = 1.1f;
    std::string traySprite, iconSprite;
    const char* layer = "UI";
};

struct ToolTray {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* scissorsIcon = nullptr;
};

// The tray along the bottom: a scroll view whose content holds the scissors icon.
ToolTray MakeToolTray(SceneBuilder& b, const ToolTrayConfig& config);

}  // namespace salon::content
