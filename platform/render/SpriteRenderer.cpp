/*
 * Turns a sprite component into one draw item: pixel quad to local plane, then to world, then to
 * target. The clip rectangle takes only the last of these steps, as its corners are already in
 * world space.
 */
#include "platform/render/SpriteRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.hpp"

namespace engine {

std::optional<RectInt> TargetClip(const Renderer& renderer, const Affine2D& worldToTarget) {
    if (!renderer.clipMin || !renderer.clipMax) return std::nullopt;
    Vector2 a = worldToTarget.Apply(*renderer.clipMin), b = worldToTarget.Apply(*renderer.clipMax);
    // The mapping may flip an axis, so the corners are sorted again. Rounding goes outward: 10.2
    // to 19.5 becomes x 10, width 10.
    int x0 = static_cast<int>(std::floor(std::min(a.x, b.x))), x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
    int y0 = static_cast<int>(std::floor(std::min(a.y, b.y))), y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    return RectInt{x0, y0, x1 - x0, y1 - y0};
}

Affine2D SnapToPixels(Affine2D m) {
    constexpr float kEps = 1e-4f;
    // Mirrored, scaled or turned matrices pass through unchanged; a plain shift of 12.4 becomes
    // 12.
    if (std::fabs(m.a - 1) < kEps && std::fabs(m.d - 1) < kEps && std::fabs(m.b) < kEps && std::fabs(m.c) < kEps) {
        m.a = m.d = 1;
        m.b = m.c = 0;
        m.tx = std::round(m.tx);
        m.ty = std::round(m.ty);
    }
    return m;
}

void SpriteRenderer::CollectDraws(const DrawContext& context) const {
    if (!sprite || !sprite->texture || sprite->rect.Empty() || color.a <= 0) return;
    Affine2D local = sprite->PixelToLocal();
    // Applied after the pivot became the origin, so the picture mirrors about its pivot.
    if (flipX || flipY) local = Affine2D::Scale(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f) * local;
    DrawItem item;
    item.texture = sprite->texture.get();
    item.src = sprite->rect;
    item.toTarget = SnapToPixels(context.worldToTarget * transform()->LocalToWorld() * local);
    item.tint = color;
    item.clip = TargetClip(*this, context.worldToTarget);
    context.out->push_back(item);
}

}  // namespace engine
