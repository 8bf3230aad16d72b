/*
 * Builds the drying and combing part of the salon as one hidden group: two tools, the tangles, the
 * finishing effects and the hint arrows. Objects are made first and the behaviours that link them
 * last, since the dryer's behaviour takes the comb's waker and the tangle list, and the comb's
 * takes the effects and the tools group. Control then runs from dryer to comb to the caller's next
 * controls. The returned struct hands the caller the same pointers that the behaviours hold.
 */
#include "content/scenes/StylingStage.hpp"

#include "content/prefabs/HairClip.hpp"
#include "content/prefabs/Hints.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/dressup/SortingLayer.hpp"
#include "game/hair/HairComponent.hpp"
#include "game/hints/ShowHelps.hpp"
#include "game/level/EffDoneAction.hpp"
#include "game/sound/SoundEffect.hpp"
#include "game/sound/SoundNames.hpp"
#include "game/styling/Luoc.hpp"
#include "game/styling/Maysaytoc.hpp"
#include "game/tools/ActiveToPlay.hpp"
#include "game/tools/DrapItem.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/physics/BoxCollider2D.hpp"

namespace salon::content {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr Vector3 kDryerRest{-3.0f, -4.2f, 0}, kCombRest{2.0f, -4.4f, 0};
// Bottom right, just above the tray and clear of its scissors icon.
constexpr Vector3 kClipRest{2.6f, -3.7f, 0};
// Tangles, world space: on both long outer locks and the crown.
constexpr Vector3 kTangles[] = {{-1.45f, 0.2f, 0}, {1.45f, 0.0f, 0}, {0.25f, 2.2f, 0}};
// Read with the same index as kTangles, whose length drives the loop, so a new tangle position
// needs a sprite here too.
constexpr const char* kTangleSprites[] = {"fx/tangle_1", "fx/tangle_2", "fx/tangle_3"};

// Leaves the effect inactive, so nothing shows until it is activated or copied; its SortingLayer
// carries a lifetime of 1.2.
GameObject* EffectTemplate(SceneBuilder& b, engine::Transform* parent, const char* name, const char* sprite) {
    GameObject* effect = b.Object(name, parent);
    b.Picture(effect, sprite, kLayerParticle, 5);
    auto* life = effect->AddComponent<SortingLayer>();
    life->IsDestroy = true;
    life->timeLife = 1.2f;
    effect->SetActive(false);
    return effect;
}

}  // namespace

StylingStage MakeStylingStage(SceneBuilder& b, const StylingStageConfig& config) {
    StylingStage s;
    s.group = b.Object("GrLamtoc");
    engine::Transform* g = s.group->transform();
    s.tools = b.Object("GrDungcu", g);
    // Gives null when the builder has no resources, so the stage can still be built without sound.
    auto clip = [&](const char* path) {
        return b.resources ? b.resources->Load<engine::AudioClip>(path) : nullptr;
    };

    s.dryer = MakeSalonTool(b, {
        .name = "Maysaytoc",
        .parent = s.tools->transform(),
        .rest = kDryerRest,
        .sprite = "tools/dryer",
        // The nozzle is the pivot: the box takes in the body to the right and the warm air to the left.
        .area = {3.2f, 1.6f},
        .areaOffset = {-0.5f, -0.3f},
        .layer = kLayerItem,
        .appearFrom = 3.2f,
        .dragSound = clip(sounds::kDryer),
        .effect = "fx/warm_air",
    });

    // Starts asleep; its waker goes to the dryer's behaviour below as NextItem.
    s.comb = MakeSalonTool(b, {
        .name = "Luoc",
        .parent = s.tools->transform(),
        .rest = kCombRest,
        .sprite = "tools/comb",
        .area = {2.2f, 1.1f},
        .layer = kLayerItem,
        .awake = false,
    });

    GameObject* tangles = b.Object("Tocroi", g);
    for (size_t i = 0; i < std::size(kTangles); ++i) {
        // The name comes from Luoc itself, so the two stay in step if it changes.
        GameObject* t = b.Object(Luoc::kTangleName, tangles->transform(), kTangles[i]);
        b.Picture(t, kTangleSprites[i], kLayerItem, 6)->color = config.tangleTint;
        auto* area = t->AddComponent<engine::BoxCollider2D>();
        area->isTrigger = true;
        area->size = {0.9f, 0.9f};
        t->SetActive(false);
        s.tangles.push_back(t);
    }
    // Until combed, the long outer locks stay frizzy: their second child, which the comb removes.
    for (size_t i : {size_t{2}, size_t{5}})
        if (HairComponent* piece = config.pieces[i]) {
            // Index 2 is L3 and 5 is R3, so one sign mirrors offset and tilt: L3 gets x -1.55 and
            // -70 degrees, R3 gets 1.55 and 70. The position is local to the lock, so the frizz
            // follows it.
            const float side = i == 2 ? -1.0f : 1.0f;
            GameObject* frizz = b.Object("Frizz", piece->transform(), {side * 1.55f, -1.4f, 0});
            b.Picture(frizz, "fx/tangle_2", kLayerDefault, config.frizzOrder)->color = config.tangleTint;
            frizz->transform()->SetLocalEulerZ(side * 70);
        }

    GameObject* effects = b.Object("EffDoneAction", g);
    s.effects = effects->AddComponent<EffDoneAction>();
    s.effects->effs = {EffectTemplate(b, effects->transform(), "EffBurst", "fx/done_burst"),
                       EffectTemplate(b, effects->transform(), "EffSparkle", "fx/sparkle")};
    GameObject* effectAt = b.Object("EffTransform", g, {0, 2.0f, 0});

    // While the dryer is held, arrows point at both sides of her hair, where it must go.
    auto* sides = s.dryer.object->AddComponent<ShowHelpMulti>();
    for (const float side : {-1.0f, 1.0f}) {
        // Parented to the group, not the dryer, so the arrows stay beside the head while the dryer
        // is dragged.
        sides->HelpEnds.emplace_back(MakeHintArrow(b, {
            .name = "HintDry",
            .parent = g,
            .at = HeadCentre() + Vector3{side * 1.6f, -0.5f, 0},
            .eulerZ = side * 30,
            .scale = 0.7f,
        }));
    }

    auto* maysaytoc = s.dryer.object->AddComponent<Maysaytoc>();
    for (HairComponent* piece : config.pieces) maysaytoc->Hair.push_back(piece);
    // The waker, not the comb object, is what gets handed on.
    maysaytoc->NextItem = s.comb.waker;
    for (GameObject* t : s.tangles) maysaytoc->Tocroi.push_back(t);
    maysaytoc->SoundPlay = config.sounds;

    auto* luoc = s.comb.object->AddComponent<Luoc>();
    luoc->NextGui = config.next;
    // The parent of both dryer and comb, so the two can be replaced together.
    luoc->CurrentGui = s.tools;
    luoc->audioClean = clip(sounds::kComb);
    luoc->SoundPlay = config.sounds;
    luoc->EffManager = s.effects;
    luoc->EffTransform = effectAt->transform();

    // Comes out with the tray, which the comb shows when it is done.
    if (config.next) {
        // The rest point is a world position but the parent is the next controls, so their
        // position is taken off: with them at y -5, -3.7 becomes a local 1.3. This holds only
        // while they are neither scaled nor rotated. Moving them later moves the clip too.
        s.clip = MakeHairClip(b, {
            .parent = config.next->transform(),
            .rest = kClipRest - config.next->transform()->position(),
            .head = config.pieces[0] ? config.pieces[0]->transform()->parent() : nullptr,
            .layer = kLayerItem,
        });
    }

    // Hides everything built under the group at once, whatever each child's own active state.
    s.group->SetActive(false);
    return s;
}

}  // namespace salon::content
