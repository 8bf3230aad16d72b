#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"

namespace engine {
class Button;
}

namespace salon::content {

struct PanelEntry {
    std::string name{};
    std::shared_ptr<const engine::Sprite> sprite{};
    float scale = 1;  // pictures drawn for elsewhere (a worn crown) are shrunk to fit the row
};

struct MenuPanelConfig {
    std::string name{};
    engine::Transform* parent = nullptr;
    engine::Vector3 shownAt{}, hiddenAt{};  // local to the parent; it starts hidden
    float slideSeconds = 0.35f;
    std::string background{};
    engine::Vector2 viewport{6.44f, 1.28f};  // the groove the row scrolls in, centred on the panel
    float entrySpacing = 1.12f;
    float entrySize = 1.04f;  // the touch target
    std::vector<PanelEntry> entries{};
    // The one-time hint slides the row this far left (clamped to its end), in this time.
    float hintShift = 2.4f;
    float hintSeconds = 0.8f;
    const char* layer = kLayerUI;
    int order = 2;
};

struct MenuPanel {
    engine::GameObject* panel = nullptr;
    engine::GameObject* content = nullptr;  // the row; carries the scroll hint
    std::vector<engine::GameObject*> entries{};
    std::vector<engine::Button*> buttons{};
};

// A strip that slides in above the tray: its picture first, then a scroll view whose row of
// buttons carries the one-time scroll hint. The panel's TweenManager slides it: created at the
// hidden place, its new position is the shown one.
MenuPanel MakeMenuPanel(SceneBuilder& b, const MenuPanelConfig& config);

}  // namespace salon::content
