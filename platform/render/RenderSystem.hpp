#pragma once
#include <vector>

#include "platform/core/World.hpp"
#include "platform/render/DrawItem.hpp"
#include "platform/render/IRenderer.hpp"

namespace engine {

class Camera;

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
    bool RenderToTexture(World& world, const Camera* camera, int width, int height, Texture2D& out);
    // The draw list of the last frame (for tests and tools).
    const std::vector<DrawItem>& lastItems() const { return items_; }

private:
    void Collect(World& world, const Camera& camera, int width, int height);

    IRenderer* renderer_ = nullptr;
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
