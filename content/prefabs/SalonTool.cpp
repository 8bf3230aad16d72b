/*
 * Assembles a draggable tool from a picture, a press box, an animator and the components that
 * drive them. MakeSalonTool hangs the optional shadow, effect and hint under the tool and hands
 * them to DrapItem; the waker gets the hint as well. The tool then starts in one of three ways:
 * sliding up from below, wiggling in place, or dimmed and asleep, the first and last with the
 * press box off and the hint hidden. MakeSleepingTool makes just a picture.
 */
#include "content/prefabs/SalonTool.hpp"

#include "content/prefabs/HintHand.hpp"
#include "game/level/Target.hpp"
#include "game/tools/ActiveToPlay.hpp"
#include "game/tools/GetLocalPosToUseDrap.hpp"
#include "game/tools/DrapItem.hpp"
#include "game/tween/TweenManager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/BoxCollider2D.hpp"

namespace salon::content {
namespace {

constexpr float kWiggleDegrees = 7;

// Sits on the bottom edge of an area centred on the pivot, at y -0.6 for a height of 1.2;
// areaOffset is not counted. One order below the tool keeps it behind the picture.
engine::GameObject* MakeShadow(SceneBuilder& b, engine::Transform* parent, engine::Vector2 area, const char* layer, int order) {
    engine::GameObject* shadow = b.Object("Shadow", parent, {0, -area.y * 0.5f, 0});
    b.Picture(shadow, "fx/tool_shadow", layer, order - 1);
    shadow->transform()->SetLocalScale({area.x / 1.7f, 1, 1});
    return shadow;
}

}  // namespace

SalonTool MakeSalonTool(SceneBuilder& b, const SalonToolConfig& config) {
    SalonTool tool;
    // A sleeping tool ignores appearFrom and is made at its rest. With rest y 2 and appearFrom 3,
    // an awake one starts at y -1.
    const bool appears = config.awake && config.appearFrom > 0;
    const engine::Vector3 below{config.rest.x, config.rest.y - config.appearFrom, config.rest.z};
    tool.object = b.Object(config.name, config.parent, appears ? below : config.rest);
    // The zoomed target card makes every item untouchable; a salon tool is one.
    tool.object->tag = Target::kItemTag;
    engine::Transform* t = tool.object->transform();
    engine::SpriteRenderer* picture = b.Picture(tool.object, config.sprite, config.layer, config.order);

    tool.area = tool.object->AddComponent<engine::BoxCollider2D>();
    tool.area->isTrigger = true;
    tool.area->size = config.area;
    tool.area->offset = config.areaOffset;
    tool.object->AddComponent<engine::AudioSource>();
    tool.object->AddComponent<TweenManager>();

    tool.animator = tool.object->AddComponent<engine::Animator>();
    // The single key turns the tool back to 0, so leaving a wiggle halfway does not leave it
    // tilted. No clip is added here for kToolPour: a tool that pours needs its caller to add one.
    tool.animator->AddState(kToolStill, engine::AnimationClip::Builder("still").Rotation("", {{0, 0}}).Length(0.05f).Build());
    // One swing takes 0.6 s, then the tool stands still for a second before the loop starts again
    // at 1.6 s.
    tool.animator->AddState(kToolWiggle, engine::AnimationClip::Builder("wiggle")
                                             .Rotation("", {{0, 0}, {0.15f, kWiggleDegrees}, {0.45f, -kWiggleDegrees},
                                                            {0.6f, 0}, {1.6f, 0}})
                                             .Loop()
                                             .Build());

    tool.drap = tool.object->AddComponent<DrapItem>();
    tool.drap->positionDefaultToUse = config.rest;
    tool.drap->layerDrapSub = config.liftBy;
    tool.drap->DisableAnimatorWhenDrap = true;
    // Needs an animator as well as the flag, so closesEyes without eyes stays off.
    tool.drap->IsCloseEyeWhenDrap = config.closesEyes && config.eyes;
    tool.drap->EyeAniamtor = config.eyes;
    if (config.dragSound) {
        tool.drap->PlaySoundDrap = true;
        tool.drap->audio_drap = config.dragSound;
    }
    if (config.shadow) {
        engine::GameObject* shadow = MakeShadow(b, t, config.area, config.layer, config.order);
        tool.drap->Shadow = shadow;
        tool.drap->OJChild.push_back(shadow);
    }
    if (!config.effect.empty()) {
        tool.effect = b.Object("Effect", t, config.effectAt);
        b.Picture(tool.effect, config.effect, config.layer, config.order + 1);
        tool.effect->SetActive(false);
        tool.drap->effDrapping = tool.effect;
        tool.drap->OJChild.push_back(tool.effect);
    }
    if (config.hint) {
        tool.hint = MakeHintHand(b, {
            .parent = t,
            .at = {config.area.x * 0.15f, -config.area.y * 0.1f, 0},
        });
        tool.drap->Help1 = tool.hint;
    }

    // A tool laid out in place rests where it was laid out; an arriving one keeps its configured rest.
    if (!appears) tool.object->AddComponent<GetLocalPosToUseDrap>();
    tool.waker = tool.object->AddComponent<ActiveToPlay>();
    tool.waker->ActiveAnimator = true;
    tool.waker->StateAnimatorActive = kToolWiggle;
    tool.waker->Help = tool.hint;
    if (appears) {
        // Usable once it has arrived: the clip's last event wakes it. The wiggle it starts writes
        // only the rotation, so the slide lands a little before, on a frame of its own.
        tool.animator->AddState(kToolAppear, engine::AnimationClip::Builder("appear")
                                                 .Position("", {{0, below}, {kToolAppearSeconds * 0.8f, config.rest}})
                                                 .Rotation("", {{0, 0}})
                                                 .Event(kToolAppearSeconds, "Active")
                                                 .Build());
        // The slide ends at 0.4 s and the event comes at 0.5 s. The box starts switched off, so
        // the tool cannot be picked up on its way.
        tool.animator->SetInteger(engine::Animator::kState, kToolAppear);
        tool.area->SetEnabled(false);
        if (tool.hint) tool.hint->SetActive(false);
    } else if (config.awake) {
        tool.animator->SetInteger(engine::Animator::kState, kToolWiggle);
    } else {
        picture->color = kAsleepTint;
        tool.area->SetEnabled(false);
        if (tool.hint) tool.hint->SetActive(false);
    }
    // hint and effect are null when the config leaves them out, so callers must check before using
    // them.
    return tool;
}

// Has no press box, animator or DrapItem, so it can be neither dragged nor woken; the working tool
// has to be made separately.
engine::GameObject* MakeSleepingTool(SceneBuilder& b, const std::string& name, engine::Transform* parent,
                                     engine::Vector3 at, const std::string& sprite, const char* layer, int order) {
    engine::GameObject* sleeper = b.Object(name, parent, at);
    b.Picture(sleeper, sprite, layer, order)->color = kAsleepTint;
    return sleeper;
}

}  // namespace salon::content
