/*
 * Builds a settings button with a sound switch that slides out from behind it. Both carry a
 * TapButton with the message "Setting" and differ in receiver: the settings button addresses the
 * group, which holds ShowButtonSetting, and the sound button addresses itself, where SoundSetting
 * sits. An Animator on the group moves both children by name through the rest, open and close
 * clips. With dropFrom above 0, a tween also brings the whole group down into place.
 */
#include "content/prefabs/SettingsGroup.hpp"

#include "game/sound/ShowButtonSetting.hpp"
#include "game/sound/SoundSetting.hpp"
#include "game/tween/TweenCustom.hpp"
#include "game/ui/TapButton.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/physics/BoxCollider2D.hpp"

namespace salon::content {
namespace {

constexpr float kTuckedScale = 0.4f;
// Behind the settings button, so a press where both are takes the settings button.
constexpr float kBehind = 0.1f;
constexpr float kTurn = -90;

// Leaves the receiver unset: the caller must fill it in, as both buttons carry the same message.
engine::GameObject* MakeSettingsButton(SceneBuilder& b, const std::string& name, engine::Transform* parent,
                               engine::Vector3 local, const char* sprite, const char* layer, int order) {
    engine::GameObject* button = b.Object(name, parent, local);
    b.Picture(button, sprite, layer, order);
    auto* area = button->AddComponent<engine::BoxCollider2D>();
    area->isTrigger = true;
    area->size = {kSettingsButtonSize, kSettingsButtonSize};
    button->AddComponent<TapButton>()->message = "Setting";
    return button;
}

}  // namespace

SettingsGroup MakeSettingsGroup(SceneBuilder& b, const SettingsGroupConfig& config) {
    SettingsGroup s;
    // No parent, so config.at is a world position.
    s.group = b.Object("GrButtonSetting", nullptr, config.at);
    engine::Transform* g = s.group->transform();
    s.show = s.group->AddComponent<ShowButtonSetting>();

    const engine::Vector3 tucked{0, 0, kBehind};
    const engine::Vector3 out{config.soundOut.x, config.soundOut.y, kBehind};
    // The clips below find the children by these names; renaming one means changing the clips too.
    // One order lower than the settings button, so it slides out from beneath it.
    s.soundButton = MakeSettingsButton(b, "ButtonSound", g, tucked, "ui/button_sound_on", config.layer, config.order);
    s.soundButton->transform()->SetLocalScale({kTuckedScale, kTuckedScale, 1});
    s.sound = s.soundButton->AddComponent<SoundSetting>();
    s.sound->sprite_music = b.Load("ui/button_sound_on");
    s.sound->sprite_nomusic = b.Load("ui/button_sound_off");
    s.soundButton->GetComponent<TapButton>()->receiver = s.soundButton;

    s.settingsButton = MakeSettingsButton(b, "ButtonSetting", g, {}, "ui/button_settings", config.layer, config.order + 1);
    s.settingsButton->GetComponent<TapButton>()->receiver = s.group;

    const float t = kSettingsSlideSeconds;
    // With t at 0.3 s, opening grows the sound button to 1.15 by 0.21 s, brings it to its place at
    // 0.24 s and settles it at full size at 0.3 s.
    const engine::Vector3 small{kTuckedScale, kTuckedScale, 1}, big{1.15f, 1.15f, 1}, full{1, 1, 1};
    auto* animator = s.group->AddComponent<engine::Animator>();
    animator->AddState(ShowButtonSetting::kRest, engine::AnimationClip::Builder("settings_rest")
                                                     .Position("ButtonSound", {{0, tucked}})
                                                     .Scale("ButtonSound", {{0, small}})
                                                     .Rotation("ButtonSetting", {{0, 0}})
                                                     .Length(0.05f)
                                                     .Build());
    // Out with a little pop past full size, while the gear turns.
    animator->AddState(ShowButtonSetting::kOpen, engine::AnimationClip::Builder("settings_open")
                                                     .Position("ButtonSound", {{0, tucked}, {t * 0.8f, out}})
                                                     .Scale("ButtonSound", {{0, small}, {t * 0.7f, big}, {t, full}})
                                                     .Rotation("ButtonSetting", {{0, 0}, {t, kTurn}})
                                                     .Build());
    // Starts from the pose the open clip ends in and finishes in the rest pose, so a completed
    // opening or closing hands over without a jump.
    animator->AddState(ShowButtonSetting::kClose, engine::AnimationClip::Builder("settings_close")
                                                      .Position("ButtonSound", {{0, out}, {t, tucked}})
                                                      .Scale("ButtonSound", {{0, full}, {t, small}})
                                                      .Rotation("ButtonSetting", {{0, kTurn}, {t, 0}})
                                                      .Build());
    s.show->ani = animator;

    // The clips write to the children and the tween to the group, so the sound button can come out
    // while the group is still falling. With at.y 5 and dropFrom 3, the group waits at y 8 for 0.4
    // s and lands 0.6 s later.
    if (config.dropFrom > 0) {
        // Comes down into its corner once the level is up. Landing tells nobody anything: "Default"
        // would close a group a quick child had already opened.
        s.group->transform()->SetPosition(config.at + engine::Vector3{0, config.dropFrom, 0});
        auto* drop = s.group->AddComponent<TweenCustom>();
        drop->moveTo = config.at;
        drop->easeMove = engine::Ease::OutBounce;
        drop->time = kSettingsDropSeconds;
        drop->delay = kSettingsDropDelay;
        drop->activeStart = true;
        drop->autoDestroy = true;
        drop->OJReceive = s.group;
    }
    return s;
}

}  // namespace salon::content
