/*
 * Builds a bobbing arrow and, through AddArrowHint, ties one to a tool by listing it in a new
 * ShowHelps on that tool.
 */
#include "content/prefabs/Hints.hpp"

#include "game/hints/ShowHelps.hpp"
#include "platform/anim/Animator.hpp"

namespace salon::content {

engine::GameObject* MakeHintArrow(SceneBuilder& b, const HintArrowConfig& config) {
    engine::GameObject* hint = b.Object(config.name, config.parent, config.at);
    hint->transform()->SetLocalEulerZ(config.eulerZ);
    hint->transform()->SetLocalScale({config.scale, config.scale, 1});
    // The picture is a child the clip moves along the arrow's own axis, so it bobs whichever way it points.
    b.Picture(b.Object("Arrow", hint->transform()), kHintArrowSprite, config.layer, config.order);
    // The bob is in the hint's local space, so turn and scale apply to it: at scale 2 the arrow
    // travels 0.5 units instead of 0.25. It touches the spot halfway, at 0.35 s.
    hint->AddComponent<engine::Animator>()->AddState(
        0, engine::AnimationClip::Builder("bob")
               .Position("Arrow", {{0, {0, kHintArrowBob, 0}},
                                   {kHintArrowBobSeconds * 0.5f, {0, 0, 0}},
                                   {kHintArrowBobSeconds, {0, kHintArrowBob, 0}}})
               .Loop()
               .Build());
    hint->SetActive(config.active);
    return hint;
}

ShowHelps* AddArrowHint(SceneBuilder& b, engine::GameObject* tool, const HintArrowConfig& arrow) {
    auto* helps = tool->AddComponent<ShowHelps>();
    helps->Helps.emplace_back(MakeHintArrow(b, arrow));
    return helps;
}

}  // namespace salon::content
