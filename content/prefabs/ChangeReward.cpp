/*
 * Builds one reward object with its sound source, hidden sparkle and clips, then registers it as
 * the change listener of each piece given, so changes on different pieces all reach the same
 * reward.
 */
#include "content/prefabs/ChangeReward.hpp"

#include "game/hair/HairComponent.hpp"
#include "game/hair/HairPaths.hpp"
#include "game/hair/HairReward.hpp"
#include "game/sound/SoundNames.hpp"
#include "platform/audio/AudioSource.hpp"

namespace salon::content {

HairReward* MakeChangeReward(SceneBuilder& b, const ChangeRewardConfig& config) {
    engine::GameObject* root = b.Object("HairReward");
    root->AddComponent<engine::AudioSource>();
    auto* reward = root->AddComponent<HairReward>();
    engine::GameObject* sparkle = b.Object("RewardSparkle", root->transform());
    sparkle->transform()->SetLocalScale({config.sparkleScale, config.sparkleScale, 1});
    b.Picture(sparkle, std::string(sprites::kSparkle), config.layer, config.order);
    sparkle->SetActive(false);
    reward->sparkle = sparkle;
    // Without a resource loader the clip list stays empty, while the sparkle and the listeners are
    // still set up.
    if (b.resources)
        for (const char* clip : {sounds::kVoiceHehe, sounds::kVoiceHee, sounds::kVoiceYay, sounds::kTwinkle})
            reward->clips.push_back(b.resources->Load<engine::AudioClip>(clip));
    // Null entries are skipped, so a scene may fill fewer than six slots.
    for (HairComponent* piece : config.pieces)
        if (piece) piece->changeListener_ = reward;
    return reward;
}

}  // namespace salon::content
