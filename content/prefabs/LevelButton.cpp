#include "content/prefabs/LevelButton.hpp"

#include <string>

#include "content/prefabs/HintHand.hpp"
#include "content/prefabs/Portrait.hpp"
#include "content/scenes/HairPalette.hpp"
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
// The door's pictures are 240 px a side; the window their frame leaves open is 188 px, centred. Back to front: the door, her portrait, the frame (or the pane and lock), the
// stars and the hand.
constexpr float kWindow = 1.88f;
constexpr int kDoor = 0, kPortrait = 1, kFront = kPortrait + kPortraitOrders, kStars = kFront + 1, kHand = kStars + 4;
// Her head and hair, down to the longest locks' tips, fill the window's height; the bust's cut
// edge goes under the frame's bottom edge.
constexpr float kPortraitScale = kWindow / (kPortraitTopWithoutCrown - kPortraitBottom) * 0.97f;
constexpr float kPortraitY = kWindow * 0.5f - kPortraitTopWithoutCrown * kPortraitScale - 0.02f;
}  // namespace

LevelButton MakeLevelButton(SceneBuilder& b, const LevelButtonConfig& config) {
    LevelButton l;
    l.object = b.Object("Level_" + config.level, config.parent, config.at);
    // The door's own picture is the one in front of her: CheckActive swaps the pane and lock for
    // the open frame.
    b.Picture(l.object, "ui/level_locked", config.layer, config.order + kFront)->color = kClosedTint;

    // The first child shows the stars: CheckActive finds them there.
    l.stars = b.Object("Stars", l.object->transform(), {0, -config.size * 0.5f - 0.25f, 0});
    b.Picture(l.stars, "ui/level_stars_0", config.layer, config.order + kStars);

    b.Picture(b.Object("Door", l.object->transform()), "ui/level_door", config.layer, config.order + kDoor);
    l.portrait = MakePortrait(b, l.object->transform(), {
        .hair = HairOf(config.look),
        .tone = ToneName(config.look.skin),
        .face = config.look.variant,
        .colours = HairColours(),
        .layer = config.layer,
        .orderBase = config.order + kPortrait,
        .owner = "door " + config.level,
        .halfSize = true,
    });
    l.portrait->transform()->SetLocalPosition({0, kPortraitY, 0});
    l.portrait->transform()->SetLocalScale({kPortraitScale, kPortraitScale, 1});

    l.help = MakeHintHand(b, {
        .parent = l.object->transform(),
        .at = {config.size * 0.12f, config.size * 0.05f, 0},
        .layer = config.layer,
        .order = config.order + kHand,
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
    check->imgActive = b.Load("ui/level_frame");
    for (int i = 0; i < 4; ++i) check->imgStars[static_cast<size_t>(i)] = b.Load("ui/level_stars_" + std::to_string(i));
    return l;
}

}  // namespace salon::content
