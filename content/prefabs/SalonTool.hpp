#pragma once
#include <memory>
#include <string>

#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"
#include "platform/audio/AudioClip.hpp"

namespace engine {
class Animator;
class BoxCollider2D;
}  // namespace engine

namespace salon {
class ActiveToPlay;
class DrapItem;
}  // namespace salon

namespace salon::content {

// The tool's animator values: held still, wiggling to be picked up, pouring (bottles only).
inline constexpr int kToolStill = 0;
inline constexpr int kToolPour = 1;
inline constexpr int kToolWiggle = 2;
inline constexpr int kToolAppear = 3;
inline constexpr float kToolAppearSeconds = 0.5f;

struct SalonToolConfig {
    std::string name{};
    engine::Transform* parent = nullptr;
    engine::Vector3 rest{};        // where it waits, local to `parent`
    std::string sprite{};
    engine::Vector2 area{1.2f, 1.2f};  // picked up by, and working with, this box around the pivot
    engine::Vector2 areaOffset{};
    const char* layer = kLayerItem;
    int order = 10;
    int liftBy = 20;               // sorting orders added while held
    bool awake = true;             // false: dimmed and still until ActiveToPlay wakes it
    // > 0: an awake tool is made this far below its rest and slides up into it when it first
    // shows, then wakes; a finished tool slides back down there (its TweenManager's start).
    float appearFrom = 0;
    bool closesEyes = false;
    engine::Animator* eyes = nullptr;
    std::shared_ptr<const engine::AudioClip> dragSound{};  // loops while held
    // Shown while held (water, warm air): a picture hung at `effectAt` from the pivot.
    std::string effect{};
    engine::Vector3 effectAt{};
    bool shadow = true;
    bool hint = true;              // a tapping hand on it while it waits
};

struct SalonTool {
    engine::GameObject* object = nullptr;
    DrapItem* drap = nullptr;
    ActiveToPlay* waker = nullptr;
    engine::Animator* animator = nullptr;
    engine::BoxCollider2D* area = nullptr;
    engine::GameObject* hint = nullptr;
    engine::GameObject* effect = nullptr;
};

// The tint of a tool that is not usable yet.
inline constexpr engine::Color kAsleepTint{0.55f, 0.55f, 0.62f, 1.0f};

// A draggable salon tool: picture, trigger area, DrapItem, TweenManager, its own sound source and
// animator (still, wiggle), its shadow and its hint. The tool's behaviour is added by the caller.
SalonTool MakeSalonTool(SceneBuilder& b, const SalonToolConfig& config);

// A dimmed, still picture of a tool that comes later, shown where that tool will wait.
engine::GameObject* MakeSleepingTool(SceneBuilder& b, const std::string& name, engine::Transform* parent,
                                     engine::Vector3 at, const std::string& sprite, const char* layer, int order);

}  // namespace salon::content
