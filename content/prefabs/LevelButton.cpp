#include "content/prefabs/LevelButton.hpp"

#include <string>

#include "content/prefabs/HintHand.hpp"
#include "game/flow/LoadPlayScreen.hpp"
#include "game/select/CheckActive.hpp"
#include "game/sound/SoundNames.hpp"
#include "game/ui/TweenPress.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/BoxCollider2D.hpp"

namespace salon::content {

namespace {
// A closed door is dimmed: still clear enough to see there is more to come.
constexpr engine::Color kClosedTint{0.72f, 0.72f, 0.78f, 1.0f};
}  // namespace

LevelButton MakeLevelButton(SceneBuilder& b, const LevelButtonConfig& config) {
    LevelButton l;
    l.object = b.Object("Level_" + config.level, config.parent, config.at);
    b.Picture(l.object, "ui/level_locked", config.layer, config.order)->color = kClosedTint;

    // The first child shows the stars: CheckActive finds them there.
    l.stars = b.Object("Stars", l.object->transform(), {0, -config.size * 0.5f - 0.25f, 0});
    b.Picture(l.stars, "ui/level_stars_0", config.layer, config.order + 1);

    l.help = MakeHintHand(b, {
        .parent = l.object->transform(),
        .at = {config.size * 0.12f, config.size * 0.05f, 0},
        .layer = config.layer,
        .order = config.order + 5,
        .active = false,
    });

    auto* collider = l.object->AddComponent<engine::BoxCollider2D>();
    collider->size = {config.size, config.size};
    collider->SetEnabled(false);

    l.object->AddComponent<LoadPlayScreen>()->NameLevel = config.level;
    l.object->AddComponent<engine::AudioSource>();  // the click
    auto* press = l.object->AddComponent<TweenPress>();
    press->PressInUI = true;
    press->OJCallback = l.object;
    press->MessageCallback = "Load";
    press->myHelp = l.help;
    press->PlaySoundClick = true;
    press->audioclick = b.resources ? b.resources->Load<engine::AudioClip>(sounds::kClick) : nullptr;
    press->DisableCollider = true;  // one tap opens the level; a second would load it twice
    if (config.minX && config.maxX) {
        press->Min_x = config.minX;
        press->Max_x = config.maxX;
        press->CheckTouchByX = true;
    }

    // Last, so that it sees the picture, the stars and the collider when it wakes.
    auto* check = l.object->AddComponent<CheckActive>();
    check->level = config.level;
    check->IsShowHelpFirst = true;
    check->Help = l.help;
    check->imgActive = b.Load("ui/level_tile_" + config.tone);
    for (int i = 0; i < 4; ++i) check->imgStars[static_cast<size_t>(i)] = b.Load("ui/level_stars_" + std::to_string(i));
    return l;
}

}  // namespace salon::content
