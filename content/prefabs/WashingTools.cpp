#include "content/prefabs/WashingTools.hpp"

#include "game/washing/BubbleManager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/physics/CircleCollider2D.hpp"

namespace salon::content {

BubbleManager* MakeFadingGroup(SceneBuilder& b, const FadingGroupConfig& config) {
    engine::GameObject* group = b.Object(config.name, config.parent, config.at);
    for (const FadingPicture& p : config.pictures) {
        engine::GameObject* child = b.Object(config.childName, group->transform(), p.at);
        child->transform()->SetLocalScale({p.scale, p.scale, 1});
        engine::Color c = config.tint;
        c.a = config.alpha;
        b.Picture(child, p.sprite, config.layer, config.order)->color = c;
        if (config.colliderRadius > 0) {
            auto* area = child->AddComponent<engine::CircleCollider2D>();
            area->isTrigger = true;
            area->radius = config.colliderRadius;
        }
    }
    return group->AddComponent<BubbleManager>();
}

SalonTool MakeBottle(SceneBuilder& b, const BottleConfig& config) {
    SalonTool bottle = MakeSalonTool(b, config.tool);
    const auto upright = b.Load(config.tool.sprite), pouring = b.Load(config.pourSprite);
    constexpr float kTip = 0.25f, kDropGap = 0.35f, kFlyHome = 0.3f;
    const float pourEnd = kTip + kDropGap * static_cast<float>(config.drops);
    const float home = pourEnd + kFlyHome;
    // The tool's rest is relative to its parent; the clip moves the tool itself, so it needs the
    // same frame: the washing group sits at the origin.
    const engine::Vector3 rest = config.tool.rest;
    engine::AnimationClip::Builder pour("pour");
    pour.Position("", {{0, config.pourFrom}, {kTip, config.pourFrom}, {pourEnd, config.pourTo}, {home, rest}})
        .Rotation("", {{0, 0}})
        .Sprites("", {{0, pouring}, {pourEnd, upright}});
    for (int i = 0; i < config.drops; ++i)
        pour.Event(kTip + kDropGap * (static_cast<float>(i) + 0.5f), config.dropMethod);
    // Last, as the pose of its final frame is already the rest.
    pour.Event(home, "Done").Length(home);
    bottle.animator->AddState(kToolPour, pour.Build());
    return bottle;
}

}  // namespace salon::content
