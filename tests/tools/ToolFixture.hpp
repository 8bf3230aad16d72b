/*
 * Builds a complete draggable tool for the tool tests and hands back pointers to its parts, so a
 * test can act on the DrapItem and then check what happened to each part. MakeTool creates the
 * objects, uses Marker for the plain ones, and wires them into the DrapItem last. The world has to
 * outlive the returned Tool.
 */
#pragma once
#include <memory>
#include <string>

#include "game/tools/DrapItem.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::tools {

// Distinct from zero, so that a reset to the default order is not mistaken for a return to the
// original one.
inline constexpr int kOrder = 5;
inline constexpr int kLift = 20;

// A tool as a washing scene lays it out: a unit box at `at`, its hints, shadow, effect, a child
// lifted with it, the settings group and the customer's eyes. Every option is on unless the test
// turns it off before the first frame.
struct Tool {
    // These pointers are not owned: the world keeps the objects, and they go stale when an object
    // is destroyed or another scene is loaded. Only the two sprites are shared.
    engine::GameObject* object = nullptr;
    DrapItem* drap = nullptr;
    engine::BoxCollider2D* collider = nullptr;
    engine::SpriteRenderer* picture = nullptr;
    engine::SpriteRenderer* childPicture = nullptr;
    engine::AudioSource* source = nullptr;
    engine::GameObject *help1 = nullptr, *help2 = nullptr, *shadow = nullptr, *effect = nullptr,
                       *settings = nullptr;
    engine::Animator* eyes = nullptr;
    std::shared_ptr<engine::Sprite> up, down;

    // World position, whereas the tool is placed by its local one. The two agree because the tool
    // has no parent.
    engine::Vector3 position() const { return object->transform()->position(); }
};

// An empty object whose active flag is all that matters, which is enough to see whether something
// was shown or hidden.
inline engine::GameObject* Marker(engine::World& w, const std::string& name, bool active) {
    auto* o = w.CreateGameObject(name);
    o->SetActive(active);
    return o;
}

inline Tool MakeTool(engine::World& w, const std::string& name, engine::Vector3 at) {
    Tool t;
    t.object = w.CreateGameObject(name);
    t.object->transform()->SetLocalPosition(at);
    t.collider = t.object->AddComponent<engine::BoxCollider2D>();
    t.collider->size = {1, 1};
    // Two separate sprites, because the tests tell the resting picture from the pressed one by
    // pointer.
    t.up = std::make_shared<engine::Sprite>();
    t.up->name = name + "_up";
    t.down = std::make_shared<engine::Sprite>();
    t.down->name = name + "_down";
    t.picture = t.object->AddComponent<engine::SpriteRenderer>();
    t.picture->sprite = t.up;
    t.picture->sortingOrder = kOrder;
    t.source = t.object->AddComponent<engine::AudioSource>();

    auto* child = w.CreateGameObject(name + "_foam", t.object->transform());
    t.childPicture = child->AddComponent<engine::SpriteRenderer>();
    // One above the tool, so the tests can see that the lift keeps the order between the two.
    t.childPicture->sortingOrder = kOrder + 1;

    t.help1 = Marker(w, name + "_hand", true);
    t.help2 = Marker(w, name + "_arrow", false);
    t.shadow = Marker(w, name + "_shadow", true);
    t.effect = Marker(w, name + "_sparkle", false);
    t.settings = Marker(w, name + "_settings", true);
    t.eyes = Marker(w, name + "_eyes", true)->AddComponent<engine::Animator>();

    t.drap = t.object->AddComponent<DrapItem>();
    // Where the tool returns to after a drag. It equals the starting place, so going home and
    // being at rest mean the same spot.
    t.drap->positionDefaultToUse = at;
    t.drap->Help1 = t.help1;
    t.drap->Help2 = t.help2;
    t.drap->Shadow = t.shadow;
    t.drap->effDrapping = t.effect;
    t.drap->GrButtonSetting = t.settings;
    t.drap->layerDrapSub = kLift;
    t.drap->OJChild = {child, nullptr};  // an empty entry is skipped
    t.drap->ChangeSpriteOnMouseDown = true;
    t.drap->SpriteRenderChange = t.picture;
    t.drap->Sprite_Down = t.down;
    t.drap->PlaySoundDrap = true;
    t.drap->audio_drap = engine::AudioClip::Silent("drag_loop", 0.5f);
    t.drap->IsCloseEyeWhenDrap = true;
    t.drap->EyeAniamtor = t.eyes;
    return t;
}

}  // namespace salon::testing::tools
