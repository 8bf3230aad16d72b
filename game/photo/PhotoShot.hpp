#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/core/Object.hpp"
#include "platform/io/PhotoStore.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Texture2D.hpp"

namespace engine {
class Camera;
class RenderTexture;
class World;
}  // namespace engine

namespace salon {

// What the story and the free-mode photo share: the shot itself, the framed cut, the file.
namespace photo {

// The picture's own cut of a story photo, in texture pixels from its lower-left corner; it needs
// a render target of at least kLeastWidth x kLeastHeight.
inline constexpr engine::RectInt kStoryCut{26, 180, 432, 572};
inline constexpr int kLeastWidth = kStoryCut.x + kStoryCut.w;
inline constexpr int kLeastHeight = kStoryCut.y + kStoryCut.h;

// Photos are drawn at this many times the least target's pixels a side, so that a kept photo
// (864 x 1144 in a story level, 916 x 1504 in free mode) is sharp full screen on a tablet. The
// scenes' render targets have this size; the camera fits its view into it, so the picture is
// drawn at that density from the art itself, never enlarged from a smaller one.
inline constexpr int kSharpness = 2;
inline constexpr int kTargetWidth = kLeastWidth * kSharpness;
inline constexpr int kTargetHeight = kLeastHeight * kSharpness;

// How many times the least target's density a target has: its photo's cut and the pixels per
// unit of the framed sprite scale by it, so framing and size on the frame stay the same.
float DensityOf(const engine::RenderTexture& target);

// `cut` (at the least target's density) at `density`, rounded to whole pixels.
engine::RectInt Scaled(engine::RectInt cut, float density);

// Renders `camera` once into `target` and reads it back into a new opaque texture of the target's
// size. The camera keeps its all-layers culling mask; its target and the active render target are
// cleared again. With `sortingLayers` named only those are in the picture (the customer, not the
// effects or popups over her). Null, after one log line naming `who`, when something needed is missing.
std::shared_ptr<engine::Texture2D> Shoot(engine::World& world, engine::Camera* camera,
                                         const std::shared_ptr<engine::RenderTexture>& target, const std::string& who,
                                         std::span<const std::string> sortingLayers = {});

// A sprite cut from the photo at `cutFromBottom` (pixels, origin lower-left), pivot at its centre,
// at the engine's 100 pixels per unit times `density`: the same size in the world at any density.
std::shared_ptr<engine::Sprite> Cut(std::shared_ptr<engine::Texture2D> shot, engine::RectInt cutFromBottom,
                                    float density = 1);

// Hands the sprite's pixels to the world's photo store; `done` hears how it went (on the main
// thread). False, after one log line naming `who`, when there is no sprite or no store: then
// `done` is never called.
bool Keep(engine::World& world, const std::shared_ptr<const engine::Sprite>& sprite, const std::string& who,
          engine::PhotoStore::Done done = {});

// Shows or hides an optional object of the photo's wiring.
void SetActiveIfSet(const engine::Ref<engine::GameObject>& object, bool active);

// A save keeps each photo once: hands the frame's picture to the store (as Keep) when the frame
// shows `shot`, the latest photo, and it is not the one already kept (`keptId`, which then names
// it). No photo on the frame is said in one line naming `who`. True when it was handed over.
bool KeepOnce(engine::World& world, const std::shared_ptr<engine::Texture2D>& shot, const engine::SpriteRenderer* frame,
              std::uint64_t& keptId, const std::string& who, engine::PhotoStore::Done done = {});

}  // namespace photo
}  // namespace salon
