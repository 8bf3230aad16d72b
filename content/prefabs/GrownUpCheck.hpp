#pragma once
#include <string>

#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"

namespace salon {
class GrownUpCheck;
}

namespace salon::content {

struct GrownUpCheckConfig {
    // The panel's centre; the smallest z takes a press, so the panel lies in front of the scene.
    engine::Vector3 at{0, 0.3f, -10};
    const char* layer = kLayerUI;
    int order = 200;
    unsigned seed = 0;  // 0: the world's random numbers pick the questions
};

// Sizes of the panel's parts, world units, from the panel's centre.
inline constexpr float kGateQuestionY = 2.95f;
inline constexpr float kGateQuestionDigitScale = 0.8f;
inline constexpr float kGateBoxSpacing = 1.1f;
// The pad: three columns of big keys, 1 2 3 on top as on a phone, 0 and the take-back key below.
inline constexpr engine::Vector2 kGateKeySize{1.5f, 1.24f};
inline constexpr float kGateKeyColumns = 1.8f;  // between key centres
inline constexpr float kGateKeyRows = 1.45f;
inline constexpr float kGateTopRowY = 1.2f;
inline constexpr float kGateKeyDigitScale = 0.75f;

// "GrownUpKey0" to "GrownUpKey9": the pad's digit keys.
inline std::string GrownUpKeyName(int digit) { return "GrownUpKey" + std::to_string(digit); }

// The parents' gate, closed: call Ask(continuation) on what this returns. A dimmed screen-wide
// area behind the panel takes every press meant for the game while it is open. The keys are
// children of "GrownUpPanel": the digits (GrownUpKeyName), "GrownUpClear" and "GrownUpClose".
GrownUpCheck* MakeGrownUpCheck(SceneBuilder& b, const GrownUpCheckConfig& config = {});

}  // namespace salon::content
