#pragma once
#include <string>
#include <vector>

#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"

namespace salon::content {

// One icon of the tray's row. A launcher icon gets the flick that brings its tool out; the others
// (panel openers) are left to their own behaviours.
struct TrayIcon {
    std::string name{};
    std::string sprite{};
    bool launcher = true;
};

struct ToolTrayConfig {
    engine::Vector3 at{};               // the tray's centre
    engine::Vector2 size{7.2f, 1.6f};
    float contentWidth = 0;             // of the scrolling row; 0: wide enough for the icons, at least the tray
    engine::Vector3 iconAt{};           // the first icon, world space
    float iconSize = 1.1f;
    float iconSpacing = 1.35f;          // centre to centre along the row
    std::string traySprite{}, iconSprite{};
    // The row, left to right; empty: the scissors icon alone ("IconKeo", iconSprite).
    std::vector<TrayIcon> icons{};
    const char* layer = kLayerUI;
};

struct ToolTray {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* tray = nullptr;     // the scroll view
    engine::GameObject* content = nullptr;  // the row that scrolls
    engine::GameObject* scissorsIcon = nullptr;  // the first icon
    std::vector<engine::GameObject*> icons{};

    // The icon of that name, or null.
    engine::GameObject* Icon(const std::string& name) const;
};

// The tray along the bottom: a scroll view whose content holds a row of icons.
ToolTray MakeToolTray(SceneBuilder& b, const ToolTrayConfig& config);

}  // namespace salon::content
