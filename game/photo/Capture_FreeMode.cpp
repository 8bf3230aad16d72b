#include "game/photo/Capture_FreeMode.hpp"

#include <algorithm>
#include <string>

#include "game/photo/PhotoShot.hpp"
#include "game/sound/SoundEffect.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/World.hpp"

namespace salon {

const engine::MethodTable& Capture_FreeMode::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<Capture_FreeMode>({
        {"CaptureScreen", &Capture_FreeMode::CaptureScreen},
        {"save", &Capture_FreeMode::save},
        {"CloseCaptureDone", &Capture_FreeMode::CloseCaptureDone},
    });
    return table;
}

void Capture_FreeMode::Start() {
    if (const auto* screen = world().Get<engine::Screen>()) {
        resWidth = screen->width;
        resHeight = screen->height;
    }
}

void Capture_FreeMode::CaptureScreen() {
    const std::string who = "free-mode photo '" + gameObject()->name + "'";
    engine::World& w = world();
    photo::SetActiveIfSet(GrBT1, false);
    photo::SetActiveIfSet(GrBT2, false);
    if (SoundEffect* effects = SoundEffect::Find(w)) effects->PlayAudioCap();
    if (auto shot = photo::Shoot(w, camera.Get(), renderTexture, who, sortingLayers_)) {
        screenShot = shot;
        // Framed at the size the least target would have: a denser photo is not a bigger one.
        const float density = std::max(photo::DensityOf(*renderTexture), 1.0f);
        if (engine::SpriteRenderer* frame = imgKhunghinh.Get())
            frame->sprite = photo::Cut(shot, {0, 0, shot->width(), shot->height()}, density);
        else engine::Log::Warning(who + ": no picture in the frame to show the photo on");
    }
    if (engine::GameObject* screen = GrCapture.Get()) screen->SetActive(true);
    else engine::Log::Warning(who + ": no photo screen to show the photo on");
}

void Capture_FreeMode::save() {
    IsShow = true;
    photo::SetActiveIfSet(GrBT1, true);
    photo::SetActiveIfSet(GrBT2, true);
    photo::SetActiveIfSet(GrCapture, false);

    const std::string who = "free-mode photo '" + gameObject()->name + "'";
    const bool keptBefore = screenShot && keptId_ == screenShot->id();
    // The sound and the notice wait for the file: the child hears "saved" only when it is.
    const bool handed = photo::KeepOnce(world(), screenShot, imgKhunghinh.Get(), keptId_, who,
                                        [self = engine::Ref<Capture_FreeMode>(this)](const engine::PhotoStore::Result& result) {
                                            if (Capture_FreeMode* me = self.Get()) me->Tell_(result.ok);
                                        });
    // Nothing to keep, or nowhere to keep it: said in the log, and to the child as a failure.
    if (!handed && !keptBefore) Tell_(false);
}

void Capture_FreeMode::Tell_(bool kept) {
    if (SoundEffect* effects = SoundEffect::Find(world())) {
        if (kept) effects->PlayAudioCapSucess();
        else effects->PlayAudioCapFail();
    }
    photo::SetActiveIfSet(kept ? CaptureFailed : CaptureDone, false);
    photo::SetActiveIfSet(kept ? CaptureDone : CaptureFailed, true);
    // A later save's notice gets its full time, not the rest of the one before.
    CancelInvoke("CloseCaptureDone");
    Invoke(&Capture_FreeMode::CloseCaptureDone, kNoticeSeconds);
}

void Capture_FreeMode::CloseCaptureDone() {
    photo::SetActiveIfSet(CaptureDone, false);
    photo::SetActiveIfSet(CaptureFailed, false);
}

}  // namespace salon
