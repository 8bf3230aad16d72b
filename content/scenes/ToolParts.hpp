#pragma once
#include <array>

#include "content/scenes/SceneBuilder.hpp"

namespace salon {
class HairComponent;
class KeoCutEffControl;
}  // namespace salon

namespace salon::content {

// The falling-hair effect with its eight lock templates and the hair-bit particles.
KeoCutEffControl* BuildCutEffect(SceneBuilder& b);

struct ToolTray {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* scissorsIcon = nullptr;
};
// The tray along the bottom, a scroll view with the scissors icon.
ToolTray BuildToolTray(SceneBuilder& b);

// The scissors, waiting in the tray until an upward flick on their icon brings them out.
void BuildScissors(SceneBuilder& b, const std::array<HairComponent*, 6>& pieces, const ToolTray& tray,
                   KeoCutEffControl* cutEffect);

}  // namespace salon::content
