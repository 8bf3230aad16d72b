#pragma once
#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"

namespace salon::content {

enum class HintMotion { Tap, Rub };

struct HintHandConfig {
    std::string name = "Help";
    engine::Transform* parent = nullptr;
    engine::Vector3 at{};  // where the fingertip points, local to `parent`
    HintMotion motion = HintMotion::Tap;
    float reach = 0.6f;  // half the sweep of a rubbing hand
    const char* layer = kLayerUI;
    int order = 40;
    bool active = true;
};

// The pointing hand: taps (bobs) on a tool, or sweeps to and fro where the child should rub.
// The picture is a child moved by the hand's looping clip, so the hand can be placed freely.
engine::GameObject* MakeHintHand(SceneBuilder& b, const HintHandConfig& config);

}  // namespace salon::content
