#pragma once
#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace salon {
class CheckCompare;
}

namespace salon::content {

struct PhotoScreenConfig {
    engine::Vector3 at{0, 0, 0};  // the screen's centre; the design screen is 7.2 x 12 around it
    const char* layer = kLayerUI;
    // Above the tray, its panels and the settings, in drawing and for the finger.
    int order = 100;
    int canvasOrder = 100;
    // Story levels score the look: stars, play again and back to the levels. Free mode has none.
    bool scoring = true;
};

struct PhotoScreen {
    engine::GameObject* screen = nullptr;        // "GrCapture", inactive; carries CheckCompare
    engine::GameObject* panel = nullptr;         // what pops in on opening and shrinks on closing
    engine::GameObject* frame = nullptr;         // "Khunghih": the frame with the photo, closed by the save
    engine::SpriteRenderer* photo = nullptr;     // imgKhunghinh: empty until the capture fills it
    engine::SpriteRenderer* stars = nullptr;     // renderStar
    CheckCompare* compare = nullptr;
    engine::Button* playAgain = nullptr;         // calls CheckCompare::PlayAgain
    engine::Button* back = nullptr;              // calls CheckCompare::LoadScreenSelect
    engine::Button* save = nullptr;              // the scene wires it (SaveImg::Save)
    engine::Button* close = nullptr;             // the scene wires it (CloseCapture::RunAniClose)
    // With scoring: "it went to the album", under the photo, inactive; seen once the save closes
    // the frame, so the panel never stands empty.
    engine::GameObject* savedNotice = nullptr;
    // With scoring: shown instead of savedNotice when the photo could not be kept; inactive.
    engine::GameObject* failedNotice = nullptr;
    // Its "state" 1 plays the closing, which ends in "CloseCap" on the screen: CloseCapture goes there.
    engine::Animator* animator = nullptr;
};

inline constexpr int kPhotoOpen = 0;
inline constexpr int kPhotoClose = 1;
// The photo is cut 432 x 572 px at 100 px a unit; the frame's window is that size around its pivot.
inline constexpr engine::Vector2 kPhotoSize{4.32f, 5.72f};
inline constexpr float kPhotoCloseSeconds = 0.3f;

// The result screen the photo step opens: a curtained backdrop that takes every press, the stars at
// the top, the framed photo with its save button, the close button at the frame's corner, and play
// again and back to the levels along the bottom. Built inactive.
PhotoScreen MakePhotoScreen(SceneBuilder& b, const PhotoScreenConfig& config);

}  // namespace salon::content
