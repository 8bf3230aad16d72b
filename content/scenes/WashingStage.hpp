#pragma once
#include <array>

#include "content/prefabs/SalonTool.hpp"

namespace salon {
class BubbleManager;
class CharControl;
class CleanDauxa;
class ControlLamtoc;
class HairComponent;
class ShowBubble;
}  // namespace salon

namespace salon::content {

// What the washing stage asks of a level: how wet the hair turns and how long each rub takes.
struct WashingStageConfig {
    std::array<HairComponent*, 6> pieces{};  // L1, L2, L3, R1, R2, R3
    engine::Animator* eyes = nullptr;
    CharControl* customer = nullptr;
    ControlLamtoc* control = nullptr;
    // The shower lowers each channel by 0.001 per physics step down to this: 0.15 below white is
    // 150 steps, three seconds of showering.
    engine::Color wetTint{0.85f, 0.85f, 0.88f, 1.0f};
    int shampooDrops = 4;
    int conditionerDrops = 4;
};

struct WashingStage {
    engine::GameObject* group = nullptr;  // GrGoidau
    SalonTool voisen{}, daugoi{}, voisen2{}, dauxa{};
    engine::GameObject* hairWet = nullptr;  // the shower's target; its tint darkens every piece
    engine::GameObject* head = nullptr;     // where the bottles pour
    ShowBubble* lather = nullptr;
    BubbleManager* foam = nullptr;
    BubbleManager* dirt = nullptr;
    CleanDauxa* conditioner = nullptr;
    BubbleManager* conditionerLather = nullptr;
    std::vector<engine::GameObject*> shampooDrops{}, conditionerDrops{};
};

// The washing group, each step switching on the next: shower, shampoo, lather, rinse,
// conditioner rubbed in and off; the last hands over to the stage controller.
WashingStage MakeWashingStage(SceneBuilder& b, const WashingStageConfig& config);

}  // namespace salon::content
