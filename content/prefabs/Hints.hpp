#pragma once
#include <string>

#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"

namespace salon {
class ShowHelps;
}

namespace salon::content {

inline constexpr const char* kHintArrowSprite = "ui/hint_arrow";
inline constexpr float kHintArrowBob = 0.25f;
inline constexpr float kHintArrowBobSeconds = 0.7f;

struct HintArrowConfig {
    std::string name = "HintArrow";
    engine::Transform* parent = nullptr;
    engine::Vector3 at{};  // where the tip points, local to `parent`
    float eulerZ = 0;    // 0 points down
    float scale = 1;
    const char* layer = kLayerUI;
    int order = 45;
    bool active = false;
};

// A fat arrow bobbing towards a spot, to show where a tool does its work.
engine::GameObject* MakeHintArrow(SceneBuilder& b, const HintArrowConfig& config);

// While a finger rests on `tool`, an arrow (made here) shows where it works; it goes on lift.
ShowHelps* AddArrowHint(SceneBuilder& b, engine::GameObject* tool, const HintArrowConfig& arrow);

}  // namespace salon::content
