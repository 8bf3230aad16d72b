#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/World.hpp"
#include "platform/render/DrawItem.hpp"
#include "platform/render/IRenderer.hpp"

namespace engine {

class Camera;
class RenderTexture;

// Draws every active renderer through the main camera once per frame, and renders cameras into
// textures on request (photos, screenshots).
class RenderSystem final : public WorldSystem {
public:
    // Provides the system, the screen and the screen-to-world conversion; a null renderer draws nothing
    // (the cheapest headless runs).
    static RenderSystem& Install(World& world, IRenderer* renderer);

    void OnPhase(Phase phase, World& world) override;
    void SetRenderer(IRenderer* renderer) { renderer_ = renderer; }
    IRenderer* renderer() const { return renderer_; }

    // The frame as the camera sees it, into `out` (width x height). False without a renderer or camera.
    // With `sortingLayers` named, only renderers on those sorting layers are drawn.
    bool RenderToTexture(World& world, const Camera* camera, int width, int height, Texture2D& out,
                         std::span<const std::string> sortingLayers = {});
    // The camera once into its targetTexture, now, whatever its enabled switch (a photo camera
    // may stay switched off). False, leaving the target as it was, without a renderer or target.
    bool Render(World& world, const Camera& camera, std::span<const std::string> sortingLayers = {});
    // The target ReadPixels reads; null is the screen, which cannot be read this way.
    void SetActiveRenderTexture(std::shared_ptr<RenderTexture> target) { active_ = std::move(target); }
    const std::shared_ptr<RenderTexture>& activeRenderTexture() const { return active_; }
    // Copies `area` of the active target (pixels, origin bottom-left) into `dest` at (destX, destY),
    // see engine::ReadPixels. Returns the pixels copied: 0 with no active target.
    int ReadPixels(RectInt area, Texture2D& dest, int destX, int destY) const;

    // The draw list of the last frame (for tests and tools).
    const std::vector<DrawItem>& lastItems() const { return items_; }

private:
    void Collect(World& world, const Camera& camera, int width, int height,
                 std::span<const std::string> sortingLayers = {});

    IRenderer* renderer_ = nullptr;
    std::shared_ptr<RenderTexture> active_;
    std::vector<DrawItem> items_;
    struct Entry {
        const class Renderer* renderer;
        int layer;
        int order;
        float z;
        size_t seq;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
