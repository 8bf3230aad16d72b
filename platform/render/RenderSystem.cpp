/*
 * Gathers the world's enabled renderers into one sorted list of draw items and hands it to an
 * IRenderer, aimed at the screen or at a texture. OnPhase draws the main camera to the screen in
 * the Render phase, while Render and RenderToTexture draw a given camera on request. Both routes
 * refill the shared entries_ and items_ through Collect, so a list lasts only until the next
 * Collect, and a renderer must not start another render from its CollectDraws.
 */
#include "platform/render/RenderSystem.hpp"

#include <algorithm>

#include "platform/core/Screen.hpp"
#include "platform/input/ScreenToWorld.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderTexture.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SortingLayers.hpp"

namespace engine {

RenderSystem& RenderSystem::Install(World& world, IRenderer* renderer) {
    auto system = std::make_shared<RenderSystem>();
    system->renderer_ = renderer;
    // The local shared_ptr ends with this function, so the raw pointer given to AddSystem and the
    // returned reference rely on the world keeping this one.
    world.Provide<RenderSystem>(system);
    world.AddSystem(system.get());
    if (!world.Get<Screen>()) world.Provide<Screen>(std::make_shared<Screen>());
    auto convert = std::make_shared<ScreenToWorld>();
    World* w = &world;
    // Camera and screen are looked up on each call, so a changed main camera or screen size takes
    // effect at once. Without either, the point comes back unconverted.
    convert->convert = [w](Vector2 screen) {
        const Screen* s = w->Get<Screen>();
        const Camera* cam = Camera::Main(*w);
        return cam && s ? cam->ScreenToWorldPoint(screen, s->width, s->height) : screen;
    };
    convert->inverse = [w](Vector2 point) {
        const Screen* s = w->Get<Screen>();
        const Camera* cam = Camera::Main(*w);
        return cam && s ? cam->WorldToScreenPoint(point, s->width, s->height) : point;
    };
    world.Provide<ScreenToWorld>(convert);
    return *system;
}

void RenderSystem::Collect(World& world, const Camera& camera, int width, int height,
                           std::span<const std::string> sortingLayers) {
    entries_.clear();
    // By index, as they sort: a renderer on an undefined layer counts as Default here too.
    std::vector<int> only;
    for (const std::string& name : sortingLayers) only.push_back(SortingLayers::IndexOf(name));
    size_t seq = 0;
    for (auto& o : world.objects()) {
        if (!o->activeInHierarchy() || o->destroying()) continue;
        for (auto& c : o->components()) {
            auto* r = dynamic_cast<const Renderer*>(c.get());
            if (!r || !r->enabled()) continue;
            // Masking with 31 keeps the shift within the 32-bit mask: layer 33 tests bit 1.
            if (((camera.cullingMask >> (static_cast<unsigned>(r->layer) & 31u)) & 1u) == 0) continue;
            const int layer = SortingLayers::IndexOf(r->sortingLayerName);
            if (!only.empty() && std::find(only.begin(), only.end(), layer) == only.end()) continue;
            entries_.push_back({r, layer, r->sortingOrder, o->transform()->position().z, seq++});
        }
    }
    // Items are blended in list order, so what sorts later lands on top: at equal layer and order,
    // z 5 is drawn before z 2. std::sort is not stable; the unique seq keeps full ties in the
    // order they were found, the same each frame.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther first
        return a.seq < b.seq;
    });
    items_.clear();
    DrawContext context{camera.WorldToTarget(width, height), &items_};
    for (auto& e : entries_) e.renderer->CollectDraws(context);
}

void RenderSystem::OnPhase(Phase phase, World& world) {
    if (phase != Phase::Render || !renderer_) return;
    const Camera* camera = Camera::Main(world);
    const Screen* screen = world.Get<Screen>();
    if (!camera || !screen) return;
    Collect(world, *camera, screen->width, screen->height);
    renderer_->Render(screen->width, screen->height, camera->backgroundColor, items_, nullptr);
}

bool RenderSystem::RenderToTexture(World& world, const Camera* camera, int width, int height, Texture2D& out,
                                   std::span<const std::string> sortingLayers) {
    // Refusing empty sizes here also keeps the camera's scale from becoming zero or negative.
    if (!renderer_ || !camera || width <= 0 || height <= 0) return false;
    Collect(world, *camera, width, height, sortingLayers);
    renderer_->Render(width, height, camera->backgroundColor, items_, &out);
    return true;
}

bool RenderSystem::Render(World& world, const Camera& camera, std::span<const std::string> sortingLayers) {
    RenderTexture* target = camera.targetTexture.get();
    return target && RenderToTexture(world, &camera, target->width(), target->height(), target->pixels(), sortingLayers);
}

int RenderSystem::ReadPixels(RectInt area, Texture2D& dest, int destX, int destY) const {
    // With no active texture nothing is copied and `dest` stays as it was.
    if (!active_) return 0;
    return engine::ReadPixels(active_->pixels(), area, dest, destX, destY);
}

}  // namespace engine
