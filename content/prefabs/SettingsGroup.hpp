#pragma once
#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"

namespace salon {
class ShowButtonSetting;
class SoundSetting;
}  // namespace salon

namespace salon::content {

struct SettingsGroupConfig {
    engine::Vector3 at{};                // the settings button's centre, world space
    engine::Vector3 soundOut{1.35f, 0, 0};  // where the sound button pops out to, from there
    const char* layer = kLayerUI;
    int order = 10;
    float dropFrom = 0;  // when above 0, the corner drops into place from this far above at start
};

struct SettingsGroup {
    engine::GameObject* group = nullptr;  // GrButtonSetting: what a held tool hides
    ShowButtonSetting* show = nullptr;
    engine::GameObject* settingsButton = nullptr;
    engine::GameObject* soundButton = nullptr;
    SoundSetting* sound = nullptr;
};

// Button and sound-button sizes: whole-finger targets.
inline constexpr float kSettingsButtonSize = 1.2f;
// How long the sound button takes to come out or go back.
inline constexpr float kSettingsSlideSeconds = 0.3f;
inline constexpr float kSettingsDropDelay = 0.4f;
inline constexpr float kSettingsDropSeconds = 0.6f;

// The settings button, which opens and closes the group, and the sound switch that comes out of
// it; closed, the sound button waits small behind the settings button.
SettingsGroup MakeSettingsGroup(SceneBuilder& b, const SettingsGroupConfig& config);

}  // namespace salon::content
