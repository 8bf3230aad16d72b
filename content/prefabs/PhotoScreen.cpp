#include "content/prefabs/PhotoScreen.hpp"

#include <functional>
#include <string>

#include "content/prefabs/ButtonCalls.hpp"
#include "content/prefabs/PictureButton.hpp"
#include "game/level/CheckCompare.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/UIRect.hpp"

namespace salon::content {
namespace {

using engine::Vector3;

// Places on the 720 x 1200 screen, from its centre: the stars under the valance, the photo a
// little above the middle, the two big buttons along the bottom.
constexpr Vector3 kStarsAt{0, 4.62f, 0};
constexpr Vector3 kPhotoFrameAt{0, 0.6f, 0};
// From the frame's pivot: the save button on the corner of the frame's wide bottom strip, the
// close button on its top-right corner.
constexpr Vector3 kSaveAt{2.35f, -3.55f, 0};
constexpr Vector3 kPhotoCloseAt{2.62f, 3.8f + kPhotoFrameAt.y, 0};
constexpr Vector3 kPlayAgainAt{-1.45f, -4.65f, 0};
constexpr Vector3 kBackAt{1.45f, -4.65f, 0};
constexpr float kBigButton = 1.46f;
constexpr float kSmallButton = 1.24f;
constexpr engine::Vector2 kPhotoScreenSize{7.2f, 12};

enum PhotoOrder { kBackdrop, kSavedNotice, kPhoto, kPhotoFrame, kPhotoStars, kPhotoButtons };

engine::Button* MakePhotoButton(SceneBuilder& b, const std::string& name, engine::Transform* parent, Vector3 at,
                           const char* sprite, float size, const PhotoScreenConfig& config) {
    return MakePictureButton(b, name, parent, at, sprite, size, config.layer, config.order + kPhotoButtons);
}


}  // namespace

PhotoScreen MakePhotoScreen(SceneBuilder& b, const PhotoScreenConfig& config) {
    PhotoScreen s;
    s.screen = b.Object("GrCapture", nullptr, config.at);
    s.screen->AddComponent<engine::Canvas>()->sortingOrder = config.canvasOrder;
    engine::Transform* root = s.screen->transform();

    // The backdrop takes every press that misses a button: nothing under the screen answers.
    engine::GameObject* backdrop = b.Object("Bg", root);
    b.Picture(backdrop, "ui/result_bg", config.layer, config.order + kBackdrop);
    backdrop->AddComponent<engine::UIRect>()->size = kPhotoScreenSize;
    backdrop->AddComponent<engine::Graphic>();

    s.panel = b.Object("Panel", root);
    engine::Transform* panel = s.panel->transform();
    s.frame = b.Object("Khunghih", panel, kPhotoFrameAt);
    b.Picture(s.frame, "ui/photo_frame", config.layer, config.order + kPhotoFrame);
    s.photo = b.Picture(b.Object("imgKhunghinh", s.frame->transform()), "", config.layer, config.order + kPhoto);
    s.save = MakePhotoButton(b, "BtSave", s.frame->transform(), kSaveAt, "ui/button_save", kSmallButton, config);
    s.close = MakePhotoButton(b, "BtClose", panel, kPhotoCloseAt, "ui/button_close", kSmallButton, config);

    if (config.scoring) {
        s.savedNotice = b.Object("EyeClose", panel, kPhotoFrameAt);
        b.Picture(s.savedNotice, "ui/button_album", config.layer, config.order + kSavedNotice);
        s.savedNotice->transform()->SetLocalScale({2.2f, 2.2f, 1});
        b.Picture(b.Object("Sparkle", s.savedNotice->transform(), {0.45f, 0.45f, 0}), "fx/sparkle", config.layer,
                  config.order + kSavedNotice);
        s.savedNotice->SetActive(false);
        // In its place when the photo could not be kept: the save button, crossed out.
        s.failedNotice = b.Object("NotKept", panel, kPhotoFrameAt);
        b.Picture(s.failedNotice, "ui/button_save", config.layer, config.order + kSavedNotice);
        s.failedNotice->transform()->SetLocalScale({2.2f, 2.2f, 1});
        b.Picture(b.Object("Cross", s.failedNotice->transform(), {0.45f, -0.4f, 0}), "ui/button_close", config.layer,
                  config.order + kSavedNotice)
            ->transform()->SetLocalScale({0.6f, 0.6f, 1});
        s.failedNotice->SetActive(false);
        s.stars = b.Picture(b.Object("renderStar", panel, kStarsAt), "", config.layer, config.order + kPhotoStars);
        s.compare = s.screen->AddComponent<CheckCompare>();
        s.compare->renderStar = s.stars;
        for (size_t i = 0; i < s.compare->imgStar.size(); ++i)
            s.compare->imgStar[i] = b.Load("ui/stars_" + std::to_string(i + 1));
        s.playAgain = MakePhotoButton(b, "BtPlayAgain", panel, kPlayAgainAt, "ui/button_replay", kBigButton, config);
        s.playAgain->onClick = Calls(s.compare, &CheckCompare::PlayAgain);
        s.back = MakePhotoButton(b, "BtBack", panel, kBackAt, "ui/button_levels", kBigButton, config);
        s.back->onClick = Calls(s.compare, &CheckCompare::LoadScreenSelect);
    }

    // Opening pops the panel in; closing shrinks it away, then the screen is closed. The last key
    // puts it back to full size after "CloseCap", for the next opening.
    const Vector3 full{1, 1, 1};
    const float t = kPhotoCloseSeconds;
    s.animator = s.screen->AddComponent<engine::Animator>();
    s.animator->AddState(kPhotoOpen, engine::AnimationClip::Builder("photo_open")
                                         .Scale("Panel", {{0, {0.6f, 0.6f, 1}}, {0.22f, {1.06f, 1.06f, 1}}, {0.32f, full}})
                                         .Build());
    s.animator->AddState(kPhotoClose, engine::AnimationClip::Builder("photo_close")
                                          .Scale("Panel", {{0, full}, {0.08f, {1.05f, 1.05f, 1}}, {t, {0.1f, 0.1f, 1}},
                                                           {t + 0.02f, full}})
                                          .Event(t, "CloseCap")
                                          .Build());
    s.screen->SetActive(false);
    return s;
}

}  // namespace salon::content
