#include "platform/render/SoftwareRenderer.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace engine {

static_assert(std::endian::native == std::endian::little,
              "pixels are handled as 32-bit words with red in the low byte");

namespace {

constexpr uint32_t kRB = 0x00FF00FFu;
// Textures unused for this many renders drop their premultiplied copy.
constexpr uint64_t kEvictAfterRenders = 600;

inline uint32_t Load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void Store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// x / 255 rounded, for x <= 65025.
inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}
// The same on two 16-bit lanes (bits 0-15 and 16-31).
inline uint32_t Div255Lanes(uint32_t x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & kRB)) >> 8) & kRB;
}

// p + (q - p) * f / 256 on all four bytes; f in 0..256.
inline uint32_t Lerp(uint32_t p, uint32_t q, uint32_t f) {
    const uint32_t g = 256 - f;
    const uint32_t rb = (((p & kRB) * g + (q & kRB) * f) >> 8) & kRB;
    const uint32_t ag = (((p >> 8) & kRB) * g + ((q >> 8) & kRB) * f) & ~kRB;
    return rb | ag;
}

// Multipliers out of 256 that turn a premultiplied texel into the tinted premultiplied texel.
struct Tint {
    uint32_t r = 256, g = 256, b = 256, a = 256;
    bool identity = true;
};

Tint MakeTint(Color c) {
    auto unit = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    const float a = unit(c.a);
    auto mul = [](float v) { return static_cast<uint32_t>(std::lround(v * 256.0f)); };
    Tint t{mul(unit(c.r) * a), mul(unit(c.g) * a), mul(unit(c.b) * a), mul(a), false};
    t.identity = t.r == 256 && t.g == 256 && t.b == 256 && t.a == 256;
    return t;
}

inline uint32_t ApplyTint(uint32_t s, const Tint& t) {
    const uint32_t r = ((s & 0xFF) * t.r) >> 8;
    const uint32_t g = (((s >> 8) & 0xFF) * t.g) >> 8;
    const uint32_t b = (((s >> 16) & 0xFF) * t.b) >> 8;
    const uint32_t a = ((s >> 24) * t.a) >> 8;
    return r | (g << 8) | (b << 16) | (a << 24);
}

inline uint32_t PackStraight(Color c) {
    return uint32_t{ToByte(c.r)} | uint32_t{ToByte(c.g)} << 8 | uint32_t{ToByte(c.b)} << 16 |
           uint32_t{ToByte(c.a)} << 24;
}

inline uint32_t Premultiply(uint32_t p) {
    const uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    const uint32_t rb = Div255Lanes((p & kRB) * a);
    const uint32_t g = Div255(((p >> 8) & 0xFF) * a);
    return rb | (g << 8) | (a << 24);
}

// Straight-alpha "over" for a target that is not opaque: the result is what an opaque
// background would show through both layers, stored straight again.
uint32_t OverTranslucent(uint32_t s, uint32_t d, uint32_t sa, uint32_t da) {
    const uint32_t inv = 255 - sa;
    const uint32_t keep = da * inv;  // weight of the target colour, out of 255*255
    const uint32_t den = sa * 255 + keep;
    if (den == 0) return 0;
    uint32_t out = ((den + 127) / 255) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t num = ((s >> shift) & 0xFF) * 65025u + ((d >> shift) & 0xFF) * keep;
        out |= std::min<uint32_t>((num + den / 2) / den, 255) << shift;
    }
    return out;
}

// s premultiplied, d and the result straight.
inline uint32_t Over(uint32_t s, uint32_t d) {
    const uint32_t sa = s >> 24;
    if (sa == 255) return s;
    if (sa == 0) return d;
    const uint32_t da = d >> 24;
    if (da == 255) {
        const uint32_t inv = 255 - sa;
        const uint32_t rb = Div255Lanes((d & kRB) * inv);
        const uint32_t ag = Div255Lanes(((d >> 8) & kRB) * inv);
        return s + (rb | (ag << 8));
    }
    return OverTranslucent(s, d, sa, da);
}

inline void BlendAt(uint8_t* row, int x, uint32_t s) {
    uint8_t* p = row + static_cast<size_t>(x) * 4;
    Store(p, Over(s, Load(p)));
}

// Narrows [xs, xe) to the x where lo <= start + step * x < hi.
void Constrain(double start, double step, double lo, double hi, int& xs, int& xe) {
    if (step == 0) {
        if (!(start >= lo && start < hi)) xe = xs;
        return;
    }
    auto toInt = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    const double a = (lo - start) / step, b = (hi - start) / step;
    if (step > 0) {
        xs = std::max(xs, toInt(std::ceil(a)));
        xe = std::min(xe, toInt(std::ceil(b)));
    } else {
        xs = std::max(xs, toInt(std::floor(b)) + 1);
        xe = std::min(xe, toInt(std::floor(a)) + 1);
    }
}

inline int64_t ToFixed(double v) { return static_cast<int64_t>(std::llround(std::clamp(v, -1e12, 1e12) * 65536.0)); }

bool Finite(const Affine2D& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

bool IsWholePixelTranslation(const Affine2D& m) {
    return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && std::floor(m.tx) == m.tx &&
           std::floor(m.ty) == m.ty && std::fabs(m.tx) < 1e8f && std::fabs(m.ty) < 1e8f;
}

}  // namespace

const SoftwareRenderer::Prepared& SoftwareRenderer::Prepare(const Texture2D& texture) {
    Prepared& e = cache_[texture.id()];
    e.lastUse = frame_;
    const int w = texture.width(), h = texture.height();
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (e.version == texture.version() && e.width == w && e.height == h &&
        e.premultiplied.size() == count)
        return e;

    e.version = texture.version();
    e.width = w;
    e.height = h;
    e.premultiplied.assign(count, 0);
    const std::vector<uint8_t>& src = texture.Pixels();
    if (src.size() < count * 4) {
        e.visible = {};
        return e;
    }
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = src.data() + static_cast<size_t>(y) * w * 4;
        uint32_t* out = e.premultiplied.data() + static_cast<size_t>(y) * w;
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x) {
            const uint32_t p = Premultiply(Load(row + static_cast<size_t>(x) * 4));
            out[x] = p;
            if (p >> 24) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first >= 0) {
            x0 = std::min(x0, first);
            x1 = std::max(x1, last);
            y0 = std::min(y0, y);
            y1 = y;
        }
    }
    e.visible = x1 < 0 ? RectInt{} : RectInt{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return e;
}

void SoftwareRenderer::Draw(Texture2D& target, const DrawItem& item) {
    const int width = target.width(), height = target.height();
    if (width <= 0 || height <= 0) return;
    const Tint tint = MakeTint(item.tint);
    if (tint.a == 0) return;
    RectInt clip{0, 0, width, height};
    if (item.clip) clip = RectInt::Intersect(clip, *item.clip);
    if (clip.Empty()) return;
    const Affine2D& m = item.toTarget;
    if (!Finite(m)) return;
    const double det = double{m.a} * m.d - double{m.b} * m.c;
    if (!(std::fabs(det) > 1e-12)) return;

    // What part of the quad [0,src.w]x[0,src.h] can show anything, and where sampling clamps.
    const Prepared* tex = nullptr;
    RectInt cover{0, 0, item.src.w, item.src.h};
    int sx0 = 0, sy0 = 0, sx1 = 0, sy1 = 0;
    if (item.texture) {
        if (item.texture->Empty()) return;
        tex = &Prepare(*item.texture);
        const RectInt s = RectInt::Intersect(item.src, {0, 0, tex->width, tex->height});
        if (s.Empty() || tex->visible.Empty()) return;
        // One texel of margin: bilinear taps reach that far past the last visible texel.
        const RectInt v = tex->visible;
        const RectInt c = RectInt::Intersect(s, {v.x - 1, v.y - 1, v.w + 2, v.h + 2});
        if (c.Empty()) return;
        cover = {c.x - item.src.x, c.y - item.src.y, c.w, c.h};
        sx0 = s.x;
        sy0 = s.y;
        sx1 = s.x + s.w - 1;
        sy1 = s.y + s.h - 1;
    } else if (cover.Empty()) {
        return;
    }
    const uint32_t solid = Premultiply(PackStraight(item.tint));
    const uint32_t* texels = tex ? tex->premultiplied.data() : nullptr;
    const size_t texWidth = tex ? static_cast<size_t>(tex->width) : 0;

    auto targetRow = [&](int y) { return target.RowFromTop(y); };

    if (IsWholePixelTranslation(m)) {
        const int ox = static_cast<int>(m.tx), oy = static_cast<int>(m.ty);
        const RectInt dst =
            RectInt::Intersect({ox + cover.x, oy + cover.y, cover.w, cover.h}, clip);
        for (int y = dst.y; y < dst.y + dst.h; ++y) {
            uint8_t* row = targetRow(y);
            if (!tex) {
                for (int x = dst.x; x < dst.x + dst.w; ++x) BlendAt(row, x, solid);
                continue;
            }
            const uint32_t* srow = texels + static_cast<size_t>(item.src.y + y - oy) * texWidth +
                                   (item.src.x - ox);
            if (tint.identity) {
                for (int x = dst.x; x < dst.x + dst.w; ++x) BlendAt(row, x, srow[x]);
            } else {
                for (int x = dst.x; x < dst.x + dst.w; ++x) BlendAt(row, x, ApplyTint(srow[x], tint));
            }
        }
        return;
    }

    // Inverse map, target pixel centre -> quad coordinates: u = ia*x + ic*y + iu, v = ib*x + id*y + iv.
    const double inv = 1.0 / det;
    const double ia = m.d * inv, ib = -m.b * inv, ic = -m.c * inv, id = m.a * inv;
    const double iu = -(ia * m.tx + ic * m.ty), iv = -(ib * m.tx + id * m.ty);

    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (int corner = 0; corner < 4; ++corner) {
        const double u = cover.x + ((corner & 1) ? cover.w : 0);
        const double v = cover.y + ((corner & 2) ? cover.h : 0);
        const double x = m.a * u + m.c * v + m.tx, y = m.b * u + m.d * v + m.ty;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    const int rowBegin = std::max(clip.y, static_cast<int>(std::clamp(std::floor(minY), -1e9, 1e9)));
    const int rowEnd = std::min(clip.y + clip.h, static_cast<int>(std::clamp(std::ceil(maxY), -1e9, 1e9)));
    const int colBegin = std::max(clip.x, static_cast<int>(std::clamp(std::floor(minX), -1e9, 1e9)));
    const int colEnd = std::min(clip.x + clip.w, static_cast<int>(std::clamp(std::ceil(maxX), -1e9, 1e9)));
    if (rowBegin >= rowEnd || colBegin >= colEnd) return;
    const double u0 = cover.x, u1 = cover.x + cover.w, v0 = cover.y, v1 = cover.y + cover.h;

    // Texel space: texel i's centre is at i, so sample (src.x + u - 0.5, src.y + v - 0.5).
    const double su = item.src.x - 0.5, sv = item.src.y - 0.5;
    auto sampleTap = [](int64_t fixed, int lo, int hi, int& i0, int& i1) {
        const int i = static_cast<int>(fixed >> 16);
        i0 = std::clamp(i, lo, hi);
        i1 = std::clamp(i + 1, lo, hi);
        return static_cast<uint32_t>((fixed >> 8) & 0xFF);
    };

    if (m.b == 0 && m.c == 0) {
        // Axis-aligned: u depends on x only, v on y only, so the columns' taps are shared by all rows.
        int xs = colBegin, xe = colEnd;
        Constrain(ia * 0.5 + iu, ia, u0, u1, xs, xe);
        if (xs >= xe) return;
        if (tex) {
            columnTaps_.resize(static_cast<size_t>(xe - xs) * 3);
            int64_t fu = ToFixed(su + ia * (xs + 0.5) + iu);
            const int64_t du = ToFixed(ia);
            for (int x = xs; x < xe; ++x, fu += du) {
                int i0, i1;
                const uint32_t f = sampleTap(fu, sx0, sx1, i0, i1);
                uint32_t* tap = &columnTaps_[static_cast<size_t>(x - xs) * 3];
                tap[0] = static_cast<uint32_t>(i0);
                tap[1] = static_cast<uint32_t>(i1);
                tap[2] = f;
            }
        }
        for (int y = rowBegin; y < rowEnd; ++y) {
            const double v = id * (y + 0.5) + iv;
            if (!(v >= v0 && v < v1)) continue;
            uint8_t* row = targetRow(y);
            if (!tex) {
                for (int x = xs; x < xe; ++x) BlendAt(row, x, solid);
                continue;
            }
            int j0, j1;
            const uint32_t fy = sampleTap(ToFixed(sv + v), sy0, sy1, j0, j1);
            const uint32_t* r0 = texels + static_cast<size_t>(j0) * texWidth;
            const uint32_t* r1 = texels + static_cast<size_t>(j1) * texWidth;
            const uint32_t* tap = columnTaps_.data();
            for (int x = xs; x < xe; ++x, tap += 3) {
                const uint32_t p00 = r0[tap[0]], p01 = r0[tap[1]], p10 = r1[tap[0]], p11 = r1[tap[1]];
                if ((p00 | p01 | p10 | p11) == 0) continue;
                uint32_t s = Lerp(Lerp(p00, p01, tap[2]), Lerp(p10, p11, tap[2]), fy);
                if (!tint.identity) s = ApplyTint(s, tint);
                BlendAt(row, x, s);
            }
        }
        return;
    }

    const int64_t du = ToFixed(ia), dv = ToFixed(ib);
    for (int y = rowBegin; y < rowEnd; ++y) {
        const double uRow = ia * 0.5 + ic * (y + 0.5) + iu;
        const double vRow = ib * 0.5 + id * (y + 0.5) + iv;
        int xs = colBegin, xe = colEnd;
        Constrain(uRow, ia, u0, u1, xs, xe);
        Constrain(vRow, ib, v0, v1, xs, xe);
        if (xs >= xe) continue;
        uint8_t* row = targetRow(y);
        if (!tex) {
            for (int x = xs; x < xe; ++x) BlendAt(row, x, solid);
            continue;
        }
        int64_t fu = ToFixed(su + uRow + ia * xs), fv = ToFixed(sv + vRow + ib * xs);
        for (int x = xs; x < xe; ++x, fu += du, fv += dv) {
            int i0, i1, j0, j1;
            const uint32_t fx = sampleTap(fu, sx0, sx1, i0, i1);
            const uint32_t fy = sampleTap(fv, sy0, sy1, j0, j1);
            const uint32_t* r0 = texels + static_cast<size_t>(j0) * texWidth;
            const uint32_t* r1 = texels + static_cast<size_t>(j1) * texWidth;
            const uint32_t p00 = r0[i0], p01 = r0[i1], p10 = r1[i0], p11 = r1[i1];
            if ((p00 | p01 | p10 | p11) == 0) continue;
            uint32_t s = Lerp(Lerp(p00, p01, fx), Lerp(p10, p11, fx), fy);
            if (!tint.identity) s = ApplyTint(s, tint);
            BlendAt(row, x, s);
        }
    }
}

void SoftwareRenderer::Render(int width, int height, Color clear, std::span<const DrawItem> items,
                              Texture2D* offscreen) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Offscreen pictures are drawn aside and swapped in, so an item may show the texture being replaced.
    Texture2D& target = offscreen ? scratch_ : screen_;
    if (target.width() != width || target.height() != height) target.Resize(width, height);
    const uint32_t fill = PackStraight(clear);
    std::vector<uint8_t>& pixels = target.Pixels();
    for (size_t i = 0; i + 4 <= pixels.size(); i += 4) Store(pixels.data() + i, fill);

    for (const DrawItem& item : items) Draw(target, item);

    if (offscreen) {
        if (offscreen->width() != width || offscreen->height() != height) offscreen->Resize(width, height);
        std::swap(offscreen->Pixels(), target.Pixels());
        offscreen->Apply();
    } else {
        target.Apply();
        hasScreen_ = true;
    }
    ++frame_;
    EvictUnused();
}

bool SoftwareRenderer::ReadScreen(Texture2D& out) {
    if (!hasScreen_) return false;
    if (out.width() != screen_.width() || out.height() != screen_.height())
        out.Resize(screen_.width(), screen_.height());
    out.Pixels() = screen_.Pixels();
    out.Apply();
    return true;
}

void SoftwareRenderer::EvictUnused() {
    std::erase_if(cache_, [this](const auto& entry) {
        return entry.second.lastUse + kEvictAfterRenders < frame_;
    });
}

}  // namespace engine
