/*
 * Turns a camera view into a kept picture in stages: Shoot renders and reads back a texture, Cut
 * wraps part of it in a sprite, and KeepOnce passes that sprite through Keep to the photo store.
 * Nothing is stored between calls here; the caller owns the shot and the id of the last one handed
 * over. Missing pieces give null or false, which callers must test.
 */
#include "game/photo/PhotoShot.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/RenderTexture.hpp"

namespace salon::photo {

// The tighter side decides, so the scaled cut fits both ways: 916 x 752 gives min(2, 1) = 1.
float DensityOf(const engine::RenderTexture& target) {
    return std::min(static_cast<float>(target.width()) / kLeastWidth, static_cast<float>(target.height()) / kLeastHeight);
}

engine::RectInt Scaled(engine::RectInt cut, float density) {
    // Edges, not sizes, are rounded: the cut never reaches past a target of the density's size.
    auto px = [density](int v) { return static_cast<int>(std::lround(static_cast<float>(v) * density)); };
    // For x 1 and w 1 at density 1.5 the edges round to 2 and 3, so the width is 1. Rounding the
    // width alone would give 2 and end at 4.
    const int x = px(cut.x), y = px(cut.y);
    return {x, y, px(cut.x + cut.w) - x, px(cut.y + cut.h) - y};
}

std::shared_ptr<engine::Texture2D> Shoot(engine::World& world, engine::Camera* camera,
                                         const std::shared_ptr<engine::RenderTexture>& target, const std::string& who,
                                         std::span<const std::string> sortingLayers) {
    if (!camera) {
        engine::Log::Warning(who + ": no camera; no photo taken");
        return nullptr;
    }
    if (!target || target->width() <= 0 || target->height() <= 0) {
        engine::Log::Warning(who + ": no render target; no photo taken");
        return nullptr;
    }
    engine::RenderSystem* render = world.Require<engine::RenderSystem>();
    if (!render) return nullptr;

    // Every culling layer is in the picture (the sorting layers named choose among what they hold),
    // and the mask stays so for the next photo.
    camera->cullingMask = engine::Camera::kAllLayers;
    camera->targetTexture = target;
    auto shot = std::make_shared<engine::Texture2D>(target->width(), target->height(), engine::TextureFormat::RGB24);
    shot->name = "screenShot";
    const bool drawn = render->Render(world, *camera, sortingLayers);
    if (drawn) {
        // ReadPixels is told only a rectangle, not a source, so the target is made active first.
        render->SetActiveRenderTexture(target);
        render->ReadPixels({0, 0, target->width(), target->height()}, *shot, 0, 0);
        shot->Apply();
    }
    // Undone before the test of drawn, so a failed render leaves no target behind either. Both
    // become null whatever they were before the call.
    camera->targetTexture = nullptr;
    render->SetActiveRenderTexture(nullptr);
    if (!drawn) {
        engine::Log::Warning(who + ": nothing draws pictures in this run; no photo taken");
        return nullptr;
    }
    return shot;
}

std::shared_ptr<engine::Sprite> Cut(std::shared_ptr<engine::Texture2D> shot, engine::RectInt cutFromBottom,
                                    float density) {
    if (!shot) return nullptr;
    auto sprite = engine::Sprite::Create(shot, {0.5f, 0.5f}, "screenShot");
    // At density 2 a cut 864 pixels wide is as wide in the world as one of 432 at density 1. The
    // flip below turns y 360, height 1144 in a 1504-row photo into top row 1504 - 360 - 1144 = 0.
    sprite->pixelsPerUnit = engine::Sprite::kPixelsPerUnit * density;
    // Sprites count rows from the top.
    sprite->rect = {cutFromBottom.x, shot->height() - cutFromBottom.y - cutFromBottom.h, cutFromBottom.w,
                    cutFromBottom.h};
    return sprite;
}

// True means only that the store took the job; whether a file came of it is told through done.
bool Keep(engine::World& world, const std::shared_ptr<const engine::Sprite>& sprite, const std::string& who,
          engine::PhotoStore::Done done) {
    if (!sprite || !sprite->texture) {
        engine::Log::Warning(who + ": no photo to keep");
        return false;
    }
    engine::PhotoStore* store = world.Get<engine::PhotoStore>();
    if (!store) {
        engine::Log::Warning(who + ": there is no pictures folder in this run; the photo is not kept");
        return false;
    }
    store->Save(sprite->texture, sprite->rect, std::move(done));
    return true;
}

void SetActiveIfSet(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

bool KeepOnce(engine::World& world, const std::shared_ptr<engine::Texture2D>& shot, const engine::SpriteRenderer* frame,
              std::uint64_t& keptId, const std::string& who, engine::PhotoStore::Done done) {
    // The frame must show this very shot: a frame still holding another picture would otherwise be
    // kept under the new shot's id.
    if (!shot || !frame || !frame->sprite || frame->sprite->texture != shot) {
        engine::Log::Warning(who + ": no photo to keep");
        return false;
    }
    // The id is compared first, so a repeated save never reaches Keep. keptId changes only after a
    // hand-over, which lets a save that found no store be tried again.
    if (keptId == shot->id() || !Keep(world, frame->sprite, who, std::move(done))) return false;
    keptId = shot->id();
    return true;
}

}  // namespace salon::photo
