/*
 * Draws a light round a selected hair piece from the shape of its own picture. MakeGlow marks the
 * opaque pixels in a padded grid, Chamfer turns that into distances to the edge from both sides,
 * and GlowAt turns each distance into a colour. Show keeps the result for as long as the piece has
 * the same sprite, and copies the piece's drawing state at every call.
 */
#include "game/hair/HairGlow.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/GameObject.hpp"

namespace salon {
namespace {

// Chamfer distances in thirds of a pixel: 3 across an edge, 4 across a corner.
constexpr int kSide = 3, kCorner = 4;
// Halved so that adding a step of 3 or 4 to an unreached pixel cannot overflow.
constexpr int kFar = std::numeric_limits<int>::max() / 2;

// Two passes, each pixel takes the nearest of its already visited neighbours.
void Chamfer(std::vector<int>& d, int w, int h) {
    auto at = [&](int x, int y) -> int& { return d[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]; };
    // This pass carries distances right and down only. A pixel two to the right and one below a
    // zero gets 4 + 3 = 7, or 2.33 pixels, against a true 2.24.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int v = at(x, y);
            if (x > 0) v = std::min(v, at(x - 1, y) + kSide);
            if (y > 0) {
                v = std::min(v, at(x, y - 1) + kSide);
                if (x > 0) v = std::min(v, at(x - 1, y - 1) + kCorner);
                if (x + 1 < w) v = std::min(v, at(x + 1, y - 1) + kCorner);
            }
            at(x, y) = v;
        }
    // Runs backwards over the first pass's results to carry distances left and up; without it,
    // pixels above a shape would keep kFar.
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            int v = at(x, y);
            if (x + 1 < w) v = std::min(v, at(x + 1, y) + kSide);
            if (y + 1 < h) {
                v = std::min(v, at(x, y + 1) + kSide);
                if (x + 1 < w) v = std::min(v, at(x + 1, y + 1) + kCorner);
                if (x > 0) v = std::min(v, at(x - 1, y + 1) + kCorner);
            }
            at(x, y) = v;
        }
}

float Smooth(float e0, float e1, float x) {
    // The edges must differ, as their difference divides. Halfway between them the result is 0.5.
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// A white rim across the picture's edge, covering its dark outline, then a warm halo fading out.
// White and gold against the outline's dark hue: it reads on blonde as on black.
struct Shade {
    float r, g, b, a;
};
Shade GlowAt(bool inside, float d) {
    constexpr Shade kRim{1, 1, 1, 1}, kHalo{1.0f, 0.66f, 0.12f, 1};
    // Inside, the rim is full up to 4.5 pixels from the edge and gone at 6; at 5.25 it is half
    // transparent.
    if (inside) return {kRim.r, kRim.g, kRim.b, 1 - Smooth(4.5f, 6.0f, d)};
    const float warm = Smooth(4.5f, 8.0f, d);
    // kReach must stay above 7, or this ramp divides by zero or runs the wrong way. It is also the
    // padding in MakeGlow, so the halo has faded out where the texture ends.
    const float fade = 1 - Smooth(7.0f, static_cast<float>(HairGlow::kReach), d);
    return {kRim.r + (kHalo.r - kRim.r) * warm, kRim.g + (kHalo.g - kRim.g) * warm,
            kRim.b + (kHalo.b - kRim.b) * warm, fade};
}

}  // namespace

void HairGlow::Awake() {
    render_ = gameObject()->GetComponent<engine::SpriteRenderer>();
    // Stays dark until Show lights it.
    if (auto* r = render_.Get()) r->SetEnabled(false);
}

std::shared_ptr<const engine::Sprite> HairGlow::MakeGlow(const engine::Sprite& hair) {
    if (!hair.texture || hair.rect.Empty()) return nullptr;
    const int m = kReach, w = hair.rect.w + 2 * m, h = hair.rect.h + 2 * m;
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::vector<bool> solid(n, false);
    for (int y = 0; y < hair.rect.h; ++y) {
        const uint8_t* row = hair.texture->RowFromTop(hair.rect.y + y);
        // A row that cannot be had stays clear, as if it were transparent.
        if (!row) continue;
        for (int x = 0; x < hair.rect.w; ++x)
            if (row[(hair.rect.x + x) * 4 + 3] >= 128)
                solid[static_cast<size_t>(y + m) * static_cast<size_t>(w) + static_cast<size_t>(x + m)] = true;
    }
    // One grid for each side of the edge: out measures from a clear pixel to the nearest solid
    // one, in from a solid pixel to the nearest clear one.
    std::vector<int> out(n), in(n);
    for (size_t i = 0; i < n; ++i) {
        out[i] = solid[i] ? 0 : kFar;
        in[i] = solid[i] ? kFar : 0;
    }
    Chamfer(out, w, h);
    Chamfer(in, w, h);
    auto texture = std::make_shared<engine::Texture2D>(w, h);
    std::vector<uint8_t>& px = texture->Pixels();
    // Adding 0.5 rounds to the nearest byte: 0.12 gives 30.6 and is stored as 31.
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (size_t i = 0; i < n; ++i) {
        const int d = solid[i] ? in[i] : out[i];
        // Still far means there was nothing to measure to: a picture with no solid pixel gives a
        // glow with nothing drawn.
        if (d >= kFar) continue;
        const Shade s = GlowAt(solid[i], static_cast<float>(d) / kSide);
        if (s.a <= 0) continue;
        px[i * 4 + 0] = byte(s.r);
        px[i * 4 + 1] = byte(s.g);
        px[i * 4 + 2] = byte(s.b);
        px[i * 4 + 3] = byte(s.a);
    }
    texture->Apply();
    // The pivot is a share of the size, so it is worked out again for the padded one. With a width
    // of 100 and a padding of 10, pivot 0 becomes 10 / 120 = 0.083, the same point of the hair, so
    // glow and piece line up.
    const engine::Vector2 pivot{(hair.pivot.x * static_cast<float>(hair.rect.w) + static_cast<float>(m)) / static_cast<float>(w),
                                (hair.pivot.y * static_cast<float>(hair.rect.h) + static_cast<float>(m)) / static_cast<float>(h)};
    auto glow = engine::Sprite::Create(std::move(texture), pivot, hair.name + " glow");
    glow->pixelsPerUnit = hair.pixelsPerUnit;
    return glow;
}

void HairGlow::Show(const engine::SpriteRenderer& piece, bool lit) {
    lit_ = lit;
    auto* r = render_.Get();
    if (!r) return;
    // The glow is built only when it is needed, so a piece that changes its picture unlit costs
    // nothing until it is next selected. The source is remembered even when MakeGlow returns
    // nothing, so a picture without a texture is not tried again at each call.
    if (lit && piece.sprite && piece.sprite != source_) {
        source_ = piece.sprite;
        r->sprite = MakeGlow(*piece.sprite);
    }
    // Over the piece in its own draw order, so the pieces in front still hide what they cover.
    r->sortingLayerName = piece.sortingLayerName;
    r->sortingOrder = piece.sortingOrder;
    r->layer = piece.layer;
    r->clipMin = piece.clipMin;
    r->clipMax = piece.clipMax;
    // A hidden piece, or one without a picture, shows no light even while selected.
    r->SetEnabled(lit && piece.sprite && piece.enabled());
}

}  // namespace salon
