#pragma once
#include <array>

#include "content/prefabs/HairClip.hpp"
#include "content/prefabs/SalonTool.hpp"

namespace salon {
class EffDoneAction;
class HairComponent;
class SoundEffect;
}  // namespace salon

namespace salon::content {

struct StylingStageConfig {
    std::array<HairComponent*, 6> pieces{};  // L1, L2, L3, R1, R2, R3
    SoundEffect* sounds = nullptr;
    engine::Color tangleTint{0.5f, 0.33f, 0.2f, 1};  // the hair's own colour suits the tangles
    int frizzOrder = 7;  // over the long outer locks it belongs to, under the side locks
    // Shown when the combing is done: the controls that come next (the tray with the scissors).
    engine::GameObject* next = nullptr;
};

struct StylingStage {
    engine::GameObject* group = nullptr;  // GrLamtoc, waiting hidden for the washing to end
    engine::GameObject* tools = nullptr;  // the dryer first, then the comb
    SalonTool dryer{}, comb{};
    std::vector<engine::GameObject*> tangles{};
    EffDoneAction* effects = nullptr;
    HairClip clip{};  // waits with the next controls; none without them
};

// The styling group: the dryer dries for 6 s and shows the tangles, the comb wakes and combs
// them out, then the next controls replace these.
StylingStage MakeStylingStage(SceneBuilder& b, const StylingStageConfig& config);

}  // namespace salon::content
