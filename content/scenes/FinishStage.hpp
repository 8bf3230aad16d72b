#pragma once
#include <array>
#include <optional>
#include <string>

#include "content/prefabs/FinishPopups.hpp"
#include "content/prefabs/PhotoScreen.hpp"
#include "game/level/TargetLook.hpp"

namespace engine {
class Animator;
class Camera;
}  // namespace engine

namespace salon {
class Capture;
class Capture_FreeMode;
class ControlLamtoc;
class HairComponent;
}  // namespace salon

namespace salon::content {

struct FinishStageConfig {
    engine::GameObject* tray = nullptr;      // the menu canvas: the done button comes and goes with it
    engine::GameObject* settings = nullptr;  // hidden while the photo screen shows
    engine::Camera* camera = nullptr;        // takes the photo
    ControlLamtoc* control = nullptr;
    engine::Animator* customer = nullptr;  // her body's mood animator
    engine::Animator* eyes = nullptr;
    std::array<HairComponent*, 6> pieces{};  // L1, L2, L3, R1, R2, R3
    engine::SpriteRenderer* crown = nullptr;  // the crown she wears
    // Story levels: what is asked for and the level it opens. Free mode: a camera, no score.
    std::optional<TargetLook> target{};
    std::string tone = "light";  // her skin, for the wanted look shown beside the photo
    std::string nextLevel{};
    bool freeMode = false;
};

struct FinishStage {
    engine::GameObject* done = nullptr;  // the done button (the camera in free mode)
    PhotoScreen photo{};
    Capture* capture = nullptr;             // story levels
    Capture_FreeMode* freeCapture = nullptr;  // free mode
    engine::GameObject* savedNotice = nullptr;  // free mode
    engine::GameObject* failedNotice = nullptr;  // free mode: the photo could not be kept
    FinishPopups popups{};                      // free mode: "done?", then the stars
};

// The end of a look. In a story level the done button runs the finish (perfume, her reaction, the
// done effect) and 7 s later the photo, which scores the look against the target and shows the
// stars, with play again, back to the levels, save and close. In free mode the same button asks
// "done?", cheers with stars, and a tap on them takes the photo; saving it shows a notice once
// the file is kept.
FinishStage MakeFinishStage(SceneBuilder& b, const FinishStageConfig& config);

}  // namespace salon::content
