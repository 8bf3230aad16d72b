/*
 * Builds a pointing hand whose picture is a child named Hand; the clip finds it by that name, so
 * renaming one without the other stops the motion.
 */
#include "content/prefabs/HintHand.hpp"

#include "platform/anim/Animator.hpp"

namespace salon::content {

engine::GameObject* MakeHintHand(SceneBuilder& b, const HintHandConfig& config) {
    engine::GameObject* hint = b.Object(config.name, config.parent, config.at);
    b.Picture(b.Object("Hand", hint->transform()), "ui/hint_hand", config.layer, config.order);
    engine::AnimationClip::Builder clip(config.motion == HintMotion::Tap ? "tap" : "rub");
    // Both clips end on the key they began with, so the loop has no jump. A reach of 0.6 sweeps
    // 1.2 units each way.
    if (config.motion == HintMotion::Tap)
        clip.Position("Hand", {{0, {0.12f, -0.18f, 0}}, {0.45f, {0, 0, 0}}, {0.9f, {0.12f, -0.18f, 0}}});
    else
        clip.Position("Hand", {{0, {-config.reach, 0, 0}}, {0.6f, {config.reach, 0.1f, 0}}, {1.2f, {-config.reach, 0, 0}}});
    hint->AddComponent<engine::Animator>()->AddState(0, clip.Loop().Build());
    hint->SetActive(config.active);
    return hint;
}

}  // namespace salon::content
