#pragma once
#include <array>

#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"

namespace salon {
class HairComponent;
class HairReward;
}  // namespace salon

namespace salon::content {

struct ChangeRewardConfig {
    std::array<HairComponent*, 6> pieces{};  // each one's changes are rewarded
    const char* layer = kLayerParticle;
    int order = 30;
    float sparkleScale = 0.7f;
};

// The one reward of the salon: every piece tells it of its changes; it sparkles on the lock and
// plays one of her happy sounds.
HairReward* MakeChangeReward(SceneBuilder& b, const ChangeRewardConfig& config);

}  // namespace salon::content
