/*
 * Takes the story photo, scores the look and later keeps the picture. CaptureScreen hides the
 * controls, renders through photo::Shoot and frames the story cut, then scores the look and opens
 * the photo screen whether or not a picture came out. save hands the framed sprite to the photo
 * store; screenShot and keptId_ link the two calls, so a shot already handed over is not handed
 * over again. A failure, at the hand-over or reported afterwards by the store, ends in NotKept_.
 */
#include "game/photo/Capture.hpp"

#include <string>

#include "game/level/CheckCompare.hpp"
#include "game/photo/PhotoShot.hpp"
#include "game/sound/SoundEffect.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/World.hpp"

namespace salon {

namespace {
constexpr const char* kTargetName = "Target";
}  // namespace

const engine::MethodTable& Capture::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<Capture>({
        {"CaptureScreen", &Capture::CaptureScreen},
        {"save", &Capture::save},
    });
    return table;
}

void Capture::Start() {
    if (const auto* screen = world().Get<engine::Screen>()) {
        resWidth = screen->width;
        resHeight = screen->height;
    }
}

void Capture::CaptureScreen() {
    const std::string who = "photo '" + gameObject()->name + "'";
    engine::World& w = world();
    photo::SetActiveIfSet(GrBT1, false);
    photo::SetActiveIfSet(GrBT2, false);
    photo::SetActiveIfSet(EyeClose, false);
    if (engine::GameObject* target = w.Find(kTargetName)) target->SetActive(false);
    if (SoundEffect* effects = SoundEffect::Find(w)) effects->PlayAudioCap();

    const engine::RenderTexture* rt = renderTexture.get();
    // A null target skips this test and is reported by Shoot instead. Both sides must be large
    // enough: 916 x 700 is refused because the cut needs 752 rows.
    if (rt && (rt->width() < photo::kLeastWidth || rt->height() < photo::kLeastHeight)) {
        // The stars still count: the level goes on without the picture.
        engine::Log::Warning(who + ": the render target is " + std::to_string(rt->width()) + "x" +
                             std::to_string(rt->height()) + ", smaller than the " + std::to_string(photo::kLeastWidth) +
                             "x" + std::to_string(photo::kLeastHeight) + " the frame's cut needs; no photo taken");
    } else if (auto shot = photo::Shoot(w, camera.Get(), renderTexture, who, sortingLayers_)) {
        // The previous photo's texture and sprite go as these replace them.
        screenShot = shot;
        // Shoot returns a shot only for a non-null target, so rt can be read here. A 916 x 1504
        // target gives density 2, and the cut 26, 180, 432 x 572 becomes 52, 360, 864 x 1144.
        const float density = photo::DensityOf(*rt);
        if (engine::SpriteRenderer* frame = imgKhunghinh.Get())
            frame->sprite = photo::Cut(shot, photo::Scaled(photo::kStoryCut, density), density);
        else engine::Log::Warning(who + ": no picture in the frame to show the photo on");
    }

    if (engine::GameObject* screen = GrCapture.Get()) {
        if (auto* result = screen->GetComponent<CheckCompare>()) result->Check();
        else engine::Log::Warning(who + ": the photo screen '" + screen->name + "' has no CheckCompare; no stars");
        screen->SetActive(true);
    } else {
        engine::Log::Warning(who + ": no photo screen; no stars");
    }

    // GrBT1 and GrBT2 are not shown again here; only what had to be out of the picture for the
    // moment of the shot returns.
    photo::SetActiveIfSet(EyeClose, true);
    if (engine::GameObject* target = w.Find(kTargetName)) target->SetActive(true);
}

void Capture::save() {
    IsShow = true;
    photo::SetActiveIfSet(EyeClose, true);
    const std::string who = "photo '" + gameObject()->name + "'";
    // Read before KeepOnce, which overwrites keptId_. KeepOnce returns false both for a photo kept
    // earlier and for a failure, and this flag tells them apart below.
    const bool keptBefore = screenShot && keptId_ == screenShot->id();
    const bool handed = photo::KeepOnce(world(), screenShot, imgKhunghinh.Get(), keptId_, who,
                                        [self = engine::Ref<Capture>(this)](const engine::PhotoStore::Result& result) {
                                            // The answer may come after this component is gone, so
                                            // it is reached through a Ref and tested. Success
                                            // needs nothing more: EyeClose was already shown
                                            // above.
                                            if (Capture* me = self.Get(); me && !result.ok) me->NotKept_();
                                        });
    if (!handed && !keptBefore) NotKept_();
}

void Capture::NotKept_() {
    // "It went to the album" would not be true: the failure's own sound and notice take its place.
    if (SoundEffect* effects = SoundEffect::Find(world())) effects->PlayAudioCapFail();
    photo::SetActiveIfSet(EyeClose, false);
    photo::SetActiveIfSet(CaptureFailed, true);
}

}  // namespace salon
