#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace engine {

class World;
class RenderTexture;

// Orthographic camera looking down the view axis; the view keeps the design aspect whatever the target.
class Camera final : public Cloneable<Camera> {
public:
    static constexpr float kDesignAspect = 0.6f;

    float orthographicSize = 6;  // half the view height, in world units
    float aspect = kDesignAspect;
    Color backgroundColor{0.96f, 0.92f, 0.94f, 1};

    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    // Bit n set: renderers on layer n are drawn (Renderer::layer).
    std::uint32_t cullingMask = kAllLayers;
    // Where RenderSystem::Render(camera) draws; a camera with none renders only with the frame.
    std::shared_ptr<RenderTexture> targetTexture;

    // World plane -> pixels of a width x height target (y down, origin top-left).
    Affine2D WorldToTarget(int width, int height) const;
    // Screen pixels (origin bottom-left) of a width x height screen -> world plane.
    Vector2 ScreenToWorldPoint(Vector2 screen, int width, int height) const;
    Vector2 WorldToScreenPoint(Vector2 world, int width, int height) const;

    // The active camera tagged "MainCamera", else the first active camera.
    static Camera* Main(const World& world);
};

}  // namespace engine
