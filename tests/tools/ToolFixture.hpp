#pragma once
#include <memory>
#include <string>

#include "content/prefabs/SalonTool.hpp"
#include "game/tools/ActiveToPlay.hpp"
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

// A tool as the scenes make it (a unit box at `at`, its own animator, waker and sound source),
// with every companion the scenes may give it as a marker of its own: its hints, shadow, effect,
// a child lifted with it, the settings group and the customer's eyes. Every option is on unless
// the test turns it off before the first frame.
struct Tool {
    engine::GameObject* object = nullptr;
    DrapItem* drap = nullptr;
    engine::BoxCollider2D* collider = nullptr;
    engine::SpriteRenderer* picture = nullptr;
    engine::SpriteRenderer* childPicture = nullptr;
    engine::AudioSource* source = nullptr;
    engine::Animator* animator = nullptr;
    ActiveToPlay* waker = nullptr;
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
    t.eyes = Marker(w, name + "_eyes", true)->AddComponent<engine::Animator>();
    content::SceneBuilder b(w);
    const content::SalonTool made = content::MakeSalonTool(b, {
        .name = name,
        .rest = at,
        .area = {1, 1},
        .order = kOrder,
        .liftBy = kLift,
        .closesEyes = true,
        .eyes = t.eyes,
        .dragSound = engine::AudioClip::Silent("drag_loop", 0.5f),
        .shadow = false,
        .hint = false,
    });
    t.object = made.object;
    t.drap = made.drap;
    t.collider = made.area;
    t.animator = made.animator;
    t.waker = made.waker;
    t.picture = t.object->GetComponent<engine::SpriteRenderer>();
    t.source = t.object->GetComponent<engine::AudioSource>();
    t.up = std::make_shared<engine::Sprite>();
    t.up->name = name + "_up";
    t.down = std::make_shared<engine::Sprite>();
    t.down->name = name + "_down";
    t.picture->sprite = t.up;

    auto* child = w.CreateGameObject(name + "_foam", t.object->transform());
    t.childPicture = child->AddComponent<engine::SpriteRenderer>();
    t.childPicture->sortingOrder = kOrder + 1;

    t.help1 = Marker(w, name + "_hand", true);
    t.help2 = Marker(w, name + "_arrow", false);
    t.shadow = Marker(w, name + "_shadow", true);
    t.effect = Marker(w, name + "_sparkle", false);
    t.settings = Marker(w, name + "_settings", true);

    t.drap->Help1 = t.help1;
    t.drap->Help2 = t.help2;
    t.drap->Shadow = t.shadow;
    t.drap->effDrapping = t.effect;
    t.drap->GrButtonSetting = t.settings;
    t.drap->OJChild = {child, nullptr};  // an empty entry is skipped
    t.drap->ChangeSpriteOnMouseDown = true;
    t.drap->SpriteRenderChange = t.picture;
    t.drap->Sprite_Down = t.down;
    return t;
}

}  // namespace salon::testing::tools
