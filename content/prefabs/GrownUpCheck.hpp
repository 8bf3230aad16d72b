#pragma once
#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"

namespace salon {
class GrownUpCheck;
}

namespace salon::content {

struct GrownUpCheckConfig {
    // The panel's centre; the smallest z takes a press, so the panel lies in front of the scene.
    engine::Vector3 at{0, 0.4f, -10};
    const char* layer = kLayerUI;
    int order = 200;
    unsigned seed = 0;  // 0: the world's random numbers pick the questions
};

// Sizes of the panel's parts, world units.
inline constexpr float kGateAnswerSpacing = 1.9f;
inline constexpr float kGateAnswerY = -1.35f;
inline constexpr float kGateQuestionY = 1.45f;
inline constexpr float kGateDigitGap = 0.64f;  // between a two-digit answer's digits
inline constexpr float kGateAnswerDigitScale = 0.8f;

// The parents' gate, closed: call Ask(continuation) on what this returns. A dimmed screen-wide
// area behind the panel takes every press meant for the game while it is open. Answers are
// children "Answer0" to "Answer2" of "GrownUpPanel", the close button "GrownUpClose".
GrownUpCheck* MakeGrownUpCheck(SceneBuilder& b, const GrownUpCheckConfig& config = {});

}  // namespace salon::content
