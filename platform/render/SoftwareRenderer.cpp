// The software renderer: draws a frame's items, in order, into a CPU picture (the screen, or an
// offscreen texture for photos). It must give bilinear sampling clamped to each item's source
// rectangle (no bleeding from a neighbouring atlas cell), exact texel copies for whole-pixel moves,
// straight-alpha "source over" that stays right on a translucent target, and no crash or stray
// write for any transform, tint, clip or empty texture.
//
// Data: each texture is read through a premultiplied copy (one 32-bit word per texel, red in the
// low byte) cached by texture id and version (an edit that names its changed part redoes only that
// part, and that part's rows of runs), with the bounds of its visible texels, whether it is fully
// opaque, and per row its runs: spans of opaque texels and spans of mixed ones, clear texels
// between; copies unused for kEvictAfterRenders frames are dropped. The target stays straight RGBA8.
//
// Algorithm, per frame: skip every item under the last one that covers the whole target opaquely
// (and the clear with it). On the screen, compare each item's draw state (texture and its version,
// source, transform, tint, clip) with the last drawn frame's, in order: a pixel can only change
// under an item that appeared, went, or changed, or under the changed part of a texture, so only
// those rectangles (a few, merged) are cleared and drawn again; a frame that changes most of the
// screen, or a new size or background, is drawn whole. Draw in bands of kBandRows rows, every item
// into one band before the next, so the band stays in cache. An item is clipped to the band, its
// clip and the part of the source that can show anything, then takes one of three paths: a
// whole-pixel translation walks the source rows' runs (copy, tint, or blend, skipping the clear);
// an axis-aligned scale computes each column's taps once and keeps two source rows interpolated
// across for the target rows that share them; any other affine walks each target row in 16.16
// fixed point through the inverse map, with a fast inner span where all taps lie inside the source
// and clamped sampling at the ends. Sampling positions follow from the item alone, never from the
// band or rectangle being drawn, so a part drawn again matches the whole. Blending works on two
// pixels at a time in 16-bit lanes (compiler vector extensions), with shortcuts for opaque and
// empty texels.
#include "platform/render/SoftwareRenderer.hpp"

#include "platform/core/JobPool.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

static_assert(std::endian::native == std::endian::little,
              "pixels are handled as 32-bit words with red in the low byte");

namespace {

constexpr uint32_t kRB = 0x00FF00FFu;
// Textures unused for this many renders drop their premultiplied copy.
constexpr uint64_t kEvictAfterRenders = 600;
constexpr int kBandRows = 64;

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

}  // namespace

// Multipliers out of 256 that turn a premultiplied texel into the tinted premultiplied texel. Not
// in the unnamed namespace: SoftwareRenderer::Placed holds one.
namespace software_renderer {
struct Tint {
    uint32_t r = 256, g = 256, b = 256, a = 256;
    bool identity = true;
};
}  // namespace software_renderer

namespace {
using software_renderer::Tint;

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

// Two pixels at a time, one 16-bit lane per channel. GCC/Clang vector extensions map to SSE2,
// NEON or wasm SIMD alike.
using U8x8 = uint8_t __attribute__((vector_size(8)));
using U16x8 = uint16_t __attribute__((vector_size(16)));
using U32x2 = uint32_t __attribute__((vector_size(8)));

using U8x16 = uint8_t __attribute__((vector_size(16)));
using U32x4 = uint32_t __attribute__((vector_size(16)));
using U64x2 = uint64_t __attribute__((vector_size(16)));

// Bytes to 16-bit lanes by interleaving with zero: compilers make one unpack of it, which they
// do not always do for __builtin_convertvector.
inline U16x8 Unpack(U8x16 bytes) {
    const U8x16 zero = {};
    return (U16x8)__builtin_shufflevector(bytes, zero, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
}
inline U16x8 Widen(uint32_t p, uint32_t q) { return Unpack((U8x16)U32x4{p, q, 0, 0}); }
inline U16x8 Widen8(const uint32_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return Unpack((U8x16)U64x2{v, 0});
}
// Four pixels' lanes (each <= 255) back to bytes.
inline void Store4(uint8_t* dst, U16x8 a, U16x8 b) {
    const U8x16 r = __builtin_shufflevector((U8x16)a, (U8x16)b, 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22,
                                           24, 26, 28, 30);
    std::memcpy(dst, &r, 16);
}
inline U32x2 Narrow(U16x8 v) { return (U32x2)__builtin_convertvector(v, U8x8); }
inline U16x8 Spread(uint32_t p, uint32_t q) {
    const uint16_t a = static_cast<uint16_t>(p), b = static_cast<uint16_t>(q);
    return U16x8{a, a, a, a, b, b, b, b};
}
// p + (q - p) * f / 256 per lane, rounding down like the scalar Lerp.
inline U16x8 Lerp2(U16x8 p, U16x8 q, U16x8 f) { return (p * (256 - f) + q * f) >> 8; }
inline U16x8 Tint2(U16x8 s, U16x8 tint) { return (s * tint) >> 8; }

// Two premultiplied pixels over two straight target pixels.
__attribute__((always_inline)) inline void Over2(uint8_t* dst, U16x8 s) {
    if (s[3] == 255 && s[7] == 255) {
        const U32x2 out = Narrow(s);
        std::memcpy(dst, &out, 8);
        return;
    }
    const uint32_t d0 = Load(dst), d1 = Load(dst + 4);
    if (((d0 & d1) >> 24) == 255) {
        const U16x8 sa = __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7);
        U16x8 x = Widen(d0, d1) * (255 - sa) + 128;
        x = (x + (x >> 8)) >> 8;
        const U32x2 out = Narrow(s + x);
        std::memcpy(dst, &out, 8);
        return;
    }
    const U32x2 sv = Narrow(s);
    Store(dst, Over(sv[0], d0));
    Store(dst + 4, Over(sv[1], d1));
}

// n premultiplied pixels in a row over the target row.
void BlendRow(uint8_t* dst, const uint32_t* src, int n, const Tint& tint, U16x8 tintLanes) {
    int i = 0;
    if (tint.identity) {
        constexpr uint64_t kOpaque = 0xFF000000FF000000ull;
        for (; i + 4 <= n; i += 4) {
            uint64_t lo, hi;
            std::memcpy(&lo, src + i, 8);
            std::memcpy(&hi, src + i + 2, 8);
            if ((lo & hi & kOpaque) == kOpaque) {
                std::memcpy(dst + i * 4, src + i, 16);
            } else if ((lo | hi) != 0) {
                Over2(dst + i * 4, Widen(src[i], src[i + 1]));
                Over2(dst + i * 4 + 8, Widen(src[i + 2], src[i + 3]));
            }
        }
        for (; i < n; ++i) BlendAt(dst, i, src[i]);
        return;
    }
    for (; i + 2 <= n; i += 2)
        if ((src[i] | src[i + 1]) != 0) Over2(dst + i * 4, Tint2(Widen(src[i], src[i + 1]), tintLanes));
    for (; i < n; ++i) BlendAt(dst, i, ApplyTint(src[i], tint));
}

// Opaque premultiplied texels, tinted with full alpha, onto the target: nothing below shows.
void TintCopyRow(uint8_t* dst, const uint32_t* src, int n, const Tint& tint, U16x8 tintLanes) {
    int i = 0;
#if defined(__SSE2__)
    // Each byte as the high half of a 16-bit lane, so the high half of the product is (s * t) >> 8.
    const __m128i t = (__m128i)tintLanes, zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i lo = _mm_mulhi_epu16(_mm_unpacklo_epi8(zero, v), t);
        const __m128i hi = _mm_mulhi_epu16(_mm_unpackhi_epi8(zero, v), t);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i * 4), _mm_packus_epi16(lo, hi));
    }
#else
    for (; i + 4 <= n; i += 4)
        Store4(dst + i * 4, Tint2(Widen8(src + i), tintLanes), Tint2(Widen8(src + i + 2), tintLanes));
#endif
    for (; i < n; ++i) Store(dst + i * 4, ApplyTint(src[i], tint));
}

// Texels [from, to) of one row of a texture onto the target from `dst` on, run by run: clear
// spans skipped, opaque ones copied, mixed ones blended.
template <class Run>
void BlendRuns(uint8_t* dst, const uint32_t* srow, const std::vector<Run>& runs, int from, int to,
               const Tint& tint, U16x8 tintLanes) {
    for (const Run& r : runs) {
        if (r.end <= from) continue;
        if (r.begin >= to) break;
        const int b = std::max(r.begin, from), n = std::min(r.end, to) - b;
        uint8_t* d = dst + static_cast<size_t>(b - from) * 4;
        if (r.opaque && tint.identity)
            std::memcpy(d, srow + b, static_cast<size_t>(n) * 4);
        else if (r.opaque && tint.a == 256)
            TintCopyRow(d, srow + b, n, tint, tintLanes);
        else
            BlendRow(d, srow + b, n, tint, tintLanes);
    }
}

// The end of the span of texels (32-bit words, alpha in the top byte) of row[x]'s kind: 0 clear,
// 1 opaque, 2 in between; four at a time through the long clear and opaque spans art is made of.
int SpanEnd(const uint8_t* row, int x, int end, int& kind) {
    auto alpha = [&](int i) { return Load(row + static_cast<size_t>(i) * 4) >> 24; };
    const uint32_t a = alpha(x);
    kind = a == 0 ? 0 : a == 255 ? 1 : 2;
    int i = x + 1;
    if (kind == 0) {
        for (; i + 4 <= end; i += 4) {
            U32x4 v;
            std::memcpy(&v, row + static_cast<size_t>(i) * 4, 16);
            if (((v[0] | v[1] | v[2] | v[3]) >> 24) != 0) break;
        }
        while (i < end && alpha(i) == 0) ++i;
    } else if (kind == 1) {
        for (; i + 4 <= end; i += 4) {
            U32x4 v;
            std::memcpy(&v, row + static_cast<size_t>(i) * 4, 16);
            if (((v[0] & v[1] & v[2] & v[3]) >> 24) != 255) break;
        }
        while (i < end && alpha(i) == 255) ++i;
    } else {
        while (i < end && alpha(i) != 0 && alpha(i) != 255) ++i;
    }
    return i;
}

// Adds a span of `kind` (see SpanEnd) to a row's runs. Spans shorter than kShortest join the mixed
// run beside them: switching costs more than they save.
template <class Run>
void AddRun(std::vector<Run>& runs, int kind, int begin, int end, int width) {
    constexpr int kShortest = 8;
    const bool isShort = end - begin < kShortest;
    const bool extends = !runs.empty() && !runs.back().opaque && runs.back().end == begin;
    if (kind == 0) {
        // A short gap inside a mixed run stays in it when more follows.
        if (isShort && end < width && extends) runs.back().end = end;
    } else if (kind == 1 && !isShort) {
        runs.push_back({begin, end, true});
    } else if (extends) {
        runs.back().end = end;
    } else {
        runs.push_back({begin, end, false});
    }
}

// One colour over n target pixels.
void FillRow(uint8_t* dst, uint32_t s, int n) {
    if ((s >> 24) == 255) {
        for (int i = 0; i < n; ++i) Store(dst + i * 4, s);
        return;
    }
    const U16x8 pair = Widen(s, s);
    int i = 0;
    for (; i + 2 <= n; i += 2) Over2(dst + i * 4, pair);
    for (; i < n; ++i) BlendAt(dst, i, s);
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
    const bool sameShape = e.width == w && e.height == h && e.premultiplied.size() == count;
    if (sameShape && e.version == texture.version()) return e;

    // A small edit since the copy was made refreshes only that part. The bounds may then stay
    // larger than what is visible and the opaque flag false: both only cost speed, never a pixel.
    const std::vector<uint8_t>& src = texture.Pixels();
    if (sameShape && e.version != 0 && src.size() >= count * 4)
        if (const std::optional<RectInt> changed = texture.ChangedSince(e.version)) {
            e.version = texture.version();
            if (changed->Empty()) return e;
            bool opaque = true;
            const RectInt v = PremultiplyPart(e, src, *changed, opaque, preparedTexels_);
            e.visible = RectInt::Union(e.visible, v);
            e.opaque = e.opaque && opaque;
            return e;
        }
    preparedTexels_ += PrepareWhole(e, texture);
    return e;
}

uint64_t SoftwareRenderer::PrepareWhole(Prepared& e, const Texture2D& texture) {
    const int w = texture.width(), h = texture.height();
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    const std::vector<uint8_t>& src = texture.Pixels();
    e.version = texture.version();
    e.width = w;
    e.height = h;
    e.premultiplied.assign(count, 0);
    e.runs.assign(static_cast<size_t>(h), {});
    if (src.size() < count * 4) {
        e.visible = {};
        return 0;
    }
    bool opaque = true;
    uint64_t texels = 0;
    e.visible = PremultiplyPart(e, src, {0, 0, w, h}, opaque, texels);
    e.opaque = opaque && count > 0;
    return texels;
}

void SoftwareRenderer::PrepareNewSideBySide(std::span<const DrawItem> items) {
    // Below this many texels new in a frame, threads cost more than they save.
    constexpr uint64_t kWorthThreads = 256 * 1024;
    std::vector<std::pair<const Texture2D*, Prepared*>> fresh;
    uint64_t texels = 0;
    for (const DrawItem& item : items) {
        const Texture2D* t = item.texture;
        if (!t || t->Empty() || cache_.count(t->id())) continue;
        // Made here, so the threads only fill entries that stay where they are.
        fresh.emplace_back(t, &cache_[t->id()]);
        texels += static_cast<uint64_t>(t->width()) * static_cast<uint64_t>(t->height());
    }
    if (fresh.size() < 2 || texels < kWorthThreads) return;  // Prepare fills them as ever
    if (!pool_) pool_ = std::make_unique<JobPool>();
    std::vector<uint64_t> counted(fresh.size(), 0);
    std::vector<JobPool::Handle> jobs;
    jobs.reserve(fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i)
        jobs.push_back(pool_->Post([&fresh, &counted, i] { counted[i] = PrepareWhole(*fresh[i].second, *fresh[i].first); }));
    for (const auto& job : jobs) pool_->Finish(job);
    for (const uint64_t c : counted) preparedTexels_ += c;
}

RectInt SoftwareRenderer::PremultiplyPart(Prepared& e, const std::vector<uint8_t>& src, RectInt part,
                                          bool& opaque, uint64_t& texels) {
    const size_t w = static_cast<size_t>(e.width);
    texels += static_cast<uint64_t>(part.w) * static_cast<uint64_t>(part.h);
    int x0 = part.x + part.w, y0 = part.y + part.h, x1 = -1, y1 = -1;
    const bool wholeRows = part.x == 0 && part.w == e.width;
    for (int y = part.y; y < part.y + part.h; ++y) {
        const uint8_t* row = src.data() + static_cast<size_t>(y) * w * 4;
        uint32_t* out = e.premultiplied.data() + static_cast<size_t>(y) * w;
        std::vector<Prepared::Run>& runs = e.runs[static_cast<size_t>(y)];
        if (wholeRows) runs.clear();
        int first = -1, last = -1;
        // Span by span: opaque texels stay as they are, clear ones become zero.
        for (int x = part.x; x < part.x + part.w;) {
            int kind;
            const int end = SpanEnd(row, x, part.x + part.w, kind);
            if (kind == 1)
                std::memcpy(out + x, row + static_cast<size_t>(x) * 4, static_cast<size_t>(end - x) * 4);
            else if (kind == 0)
                std::fill(out + x, out + end, 0u);
            else
                for (int i = x; i < end; ++i) out[i] = Premultiply(Load(row + static_cast<size_t>(i) * 4));
            opaque = opaque && kind == 1;
            if (kind != 0) {
                if (first < 0) first = x;
                last = end - 1;
            }
            if (wholeRows) AddRun(runs, kind, x, end, e.width);
            x = end;
        }
        if (!wholeRows) FindRuns(e, y);
        if (first >= 0) {
            x0 = std::min(x0, first);
            x1 = std::max(x1, last);
            y0 = std::min(y0, y);
            y1 = y;
        }
    }
    return x1 < 0 ? RectInt{} : RectInt{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void SoftwareRenderer::FindRuns(Prepared& e, int y) {
    std::vector<Prepared::Run>& runs = e.runs[static_cast<size_t>(y)];
    runs.clear();
    const auto* row = reinterpret_cast<const uint8_t*>(e.premultiplied.data() + static_cast<size_t>(y) * static_cast<size_t>(e.width));
    for (int x = 0; x < e.width;) {
        int kind;
        const int end = SpanEnd(row, x, e.width, kind);
        AddRun(runs, kind, x, end, e.width);
        x = end;
    }
}

void SoftwareRenderer::Draw(Texture2D& target, const DrawItem& item) {
    DrawLimited(target, item, {0, 0, target.width(), target.height()});
}

bool SoftwareRenderer::CoversOpaquely(const DrawItem& item, int width, int height) {
    const Affine2D& m = item.toTarget;
    if (!item.texture || item.texture->Empty() || MakeTint(item.tint).a != 256 || !Finite(m)) return false;
    if (item.clip && RectInt::Intersect(*item.clip, {0, 0, width, height}) != RectInt{0, 0, width, height})
        return false;
    if (m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0) return false;
    const Prepared& tex = Prepare(*item.texture);
    const RectInt s = RectInt::Intersect(item.src, {0, 0, tex.width, tex.height});
    if (!tex.opaque || s != item.src) return false;
    return m.tx <= 0 && m.ty <= 0 && m.tx + m.a * s.w >= width && m.ty + m.d * s.h >= height;
}

struct SoftwareRenderer::Placed {
    const Prepared* tex = nullptr;
    Tint tint;
    RectInt cover;              // the part of the quad [0,src.w]x[0,src.h] that can show anything
    int sx0 = 0, sy0 = 0, sx1 = 0, sy1 = 0;  // where sampling clamps, texels
    bool wholePixels = false;
    RectInt bounds;             // every target pixel the item may touch, within the target and its clip
};

SoftwareRenderer::SoftwareRenderer() = default;
SoftwareRenderer::~SoftwareRenderer() = default;

bool SoftwareRenderer::Place(const DrawItem& item, int width, int height, Placed& p) {
    p.bounds = {};
    if (width <= 0 || height <= 0) return false;
    p.tint = MakeTint(item.tint);
    if (p.tint.a == 0) return false;
    RectInt clip{0, 0, width, height};
    if (item.clip) clip = RectInt::Intersect(clip, *item.clip);
    if (clip.Empty()) return false;
    const Affine2D& m = item.toTarget;
    if (!Finite(m)) return false;
    const double det = double{m.a} * m.d - double{m.b} * m.c;
    if (!(std::fabs(det) > 1e-12)) return false;

    p.tex = nullptr;
    RectInt cover{0, 0, item.src.w, item.src.h};
    if (item.texture) {
        if (item.texture->Empty()) return false;
        p.tex = &Prepare(*item.texture);
        const RectInt s = RectInt::Intersect(item.src, {0, 0, p.tex->width, p.tex->height});
        if (s.Empty() || p.tex->visible.Empty()) return false;
        // One texel of margin: bilinear taps reach that far past the last visible texel.
        const RectInt v = p.tex->visible;
        const RectInt c = RectInt::Intersect(s, {v.x - 1, v.y - 1, v.w + 2, v.h + 2});
        if (c.Empty()) return false;
        cover = {c.x - item.src.x, c.y - item.src.y, c.w, c.h};
        p.sx0 = s.x;
        p.sy0 = s.y;
        p.sx1 = s.x + s.w - 1;
        p.sy1 = s.y + s.h - 1;
    } else if (cover.Empty()) {
        return false;
    }
    p.cover = cover;
    p.wholePixels = IsWholePixelTranslation(m);
    if (p.wholePixels) {
        const int ox = static_cast<int>(m.tx), oy = static_cast<int>(m.ty);
        p.bounds = RectInt::Intersect({ox + cover.x, oy + cover.y, cover.w, cover.h}, clip);
        return !p.bounds.Empty();
    }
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
    auto toInt = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    const int rowBegin = std::max(clip.y, toInt(std::floor(minY)));
    const int rowEnd = std::min(clip.y + clip.h, toInt(std::ceil(maxY)));
    const int colBegin = std::max(clip.x, toInt(std::floor(minX)));
    const int colEnd = std::min(clip.x + clip.w, toInt(std::ceil(maxX)));
    if (rowBegin >= rowEnd || colBegin >= colEnd) return false;
    p.bounds = {colBegin, rowBegin, colEnd - colBegin, rowEnd - rowBegin};
    return true;
}

void SoftwareRenderer::DrawLimited(Texture2D& target, const DrawItem& item, RectInt limit) {
    Placed p;
    if (Place(item, target.width(), target.height(), p)) DrawPlaced(target, item, p, limit);
}

// Every sampling position is worked out from the item's own bounds, never from `limit`, so a
// pixel comes out the same whatever part of the item is being drawn.
void SoftwareRenderer::DrawPlaced(Texture2D& target, const DrawItem& item, const Placed& placed, RectInt limit) {
    const Placed& p = placed;
    const RectInt lim = RectInt::Intersect(p.bounds, limit);
    if (lim.Empty()) return;
    const Affine2D& m = item.toTarget;
    const Prepared* tex = p.tex;
    const Tint& tint = p.tint;
    const RectInt cover = p.cover;
    const int sx0 = p.sx0, sy0 = p.sy0, sx1 = p.sx1, sy1 = p.sy1;
    const uint32_t solid = Premultiply(PackStraight(item.tint));
    const uint32_t* texels = tex ? tex->premultiplied.data() : nullptr;
    const size_t texWidth = tex ? static_cast<size_t>(tex->width) : 0;
    const U16x8 tintLanes = {static_cast<uint16_t>(tint.r), static_cast<uint16_t>(tint.g),
                             static_cast<uint16_t>(tint.b), static_cast<uint16_t>(tint.a),
                             static_cast<uint16_t>(tint.r), static_cast<uint16_t>(tint.g),
                             static_cast<uint16_t>(tint.b), static_cast<uint16_t>(tint.a)};

    if (p.wholePixels) {
        const int ox = static_cast<int>(m.tx), oy = static_cast<int>(m.ty);
        const RectInt dst = lim;
        for (int y = dst.y; y < dst.y + dst.h; ++y) {
            uint8_t* row = target.RowFromTop(y) + static_cast<size_t>(dst.x) * 4;
            if (!tex) {
                FillRow(row, solid, dst.w);
                continue;
            }
            const int texRow = item.src.y + y - oy, texColumn = item.src.x + dst.x - ox;
            BlendRuns(row, texels + static_cast<size_t>(texRow) * texWidth, tex->runs[static_cast<size_t>(texRow)],
                      texColumn, texColumn + dst.w, tint, tintLanes);
        }
        return;
    }

    // Inverse map, target pixel centre -> quad coordinates: u = ia*x + ic*y + iu, v = ib*x + id*y + iv.
    const double det = double{m.a} * m.d - double{m.b} * m.c;
    const double inv = 1.0 / det;
    const double ia = m.d * inv, ib = -m.b * inv, ic = -m.c * inv, id = m.a * inv;
    const double iu = -(ia * m.tx + ic * m.ty), iv = -(ib * m.tx + id * m.ty);
    const int rowBegin = lim.y, rowEnd = lim.y + lim.h;
    const int colBegin = p.bounds.x, colEnd = p.bounds.x + p.bounds.w;
    const int limBegin = lim.x, limEnd = lim.x + lim.w;
    const double u0 = cover.x, u1 = cover.x + cover.w, v0 = cover.y, v1 = cover.y + cover.h;

    // Texel space: texel i's centre is at i, so sample (src.x + u - 0.5, src.y + v - 0.5).
    const double su = item.src.x - 0.5, sv = item.src.y - 0.5;
    auto sampleTap = [](int64_t fixed, int lo, int hi, int& i0, int& i1) {
        const int i = static_cast<int>(fixed >> 16);
        i0 = std::clamp(i, lo, hi);
        i1 = std::clamp(i + 1, lo, hi);
        return static_cast<uint32_t>((fixed >> 8) & 0xFF);
    };
    // One bilinear sample, premultiplied and tinted.
    auto sampleOne = [&](const uint32_t* r0, const uint32_t* r1, uint32_t i0, uint32_t i1, uint32_t fx,
                         uint32_t fy) {
        const uint32_t p00 = r0[i0], p01 = r0[i1], p10 = r1[i0], p11 = r1[i1];
        if ((p00 | p01 | p10 | p11) == 0) return 0u;
        const uint32_t s = Lerp(Lerp(p00, p01, fx), Lerp(p10, p11, fx), fy);
        return tint.identity ? s : ApplyTint(s, tint);
    };

    if (m.b == 0 && m.c == 0) {
        // Axis-aligned: u depends on x only, v on y only, so the columns' taps are shared by all rows.
        int xs = colBegin, xe = colEnd;
        Constrain(ia * 0.5 + iu, ia, u0, u1, xs, xe);
        if (xs >= xe) return;
        const int firstColumn = xs;
        xs = std::max(xs, limBegin);
        xe = std::min(xe, limEnd);
        if (xs >= xe) return;
        const int n = xe - xs;
        int unitBegin = 0, unitEnd = 0;
        if (tex) {
            columnTaps_.resize(static_cast<size_t>(n) * 3);
            const int64_t du = ToFixed(ia);
            int64_t fu = ToFixed(su + ia * (firstColumn + 0.5) + iu) + (xs - firstColumn) * du;
            for (int k = 0; k < n; ++k, fu += du) {
                int i0, i1;
                const uint32_t f = sampleTap(fu, sx0, sx1, i0, i1);
                uint32_t* tap = &columnTaps_[static_cast<size_t>(k) * 3];
                tap[0] = static_cast<uint32_t>(i0);
                tap[1] = static_cast<uint32_t>(i1);
                tap[2] = f;
            }
            pairWeights_.resize(static_cast<size_t>(n) / 2);
            for (int k = 0; k + 2 <= n; k += 2)
                pairWeights_[static_cast<size_t>(k) / 2] = Spread(columnTaps_[static_cast<size_t>(k) * 3 + 2],
                                                                  columnTaps_[static_cast<size_t>(k) * 3 + 5]);
            // With a scale of exactly one, the unclamped columns read consecutive texels at one weight.
            if (m.a == 1) {
                auto Tap = [&](int k, int i) { return columnTaps_[static_cast<size_t>(k) * 3 + i]; };
                while (unitBegin < n && Tap(unitBegin, 0) + 1 != Tap(unitBegin, 1)) ++unitBegin;
                unitEnd = unitBegin;
                while (unitEnd < n && Tap(unitEnd, 0) + 1 == Tap(unitEnd, 1) &&
                       Tap(unitEnd, 0) == Tap(unitBegin, 0) + static_cast<uint32_t>(unitEnd - unitBegin))
                    ++unitEnd;
                if (unitBegin & 1) ++unitBegin;  // pairs start on even columns
                if (unitEnd < unitBegin) unitEnd = unitBegin;
            }
        }
        const U16x8* pairWeights = pairWeights_.data();
        // Texture rows interpolated across, kept while consecutive target rows still need them.
        int keys[2] = {-1, -1};
        for (auto& buffer : acrossRows_) buffer.resize(static_cast<size_t>(n) + 1);
        auto across = [&](int j, int keep) -> const uint32_t* {
            for (int slot = 0; slot < 2; ++slot)
                if (keys[slot] == j) return acrossRows_[slot].data();
            const int slot = keys[0] == keep ? 1 : 0;
            keys[slot] = j;
            uint32_t* out = acrossRows_[slot].data();
            const uint32_t* r = texels + static_cast<size_t>(j) * texWidth;
            const uint32_t* tap = columnTaps_.data();
            int k = 0;
            for (; k + 2 <= n; k += 2, tap += 6) {
                if (k == unitBegin && unitEnd - unitBegin >= 2) {
                    // Consecutive texels at one weight: plain loads instead of gathers.
                    const uint32_t* t = r + tap[0];
                    const U16x8 f = Spread(tap[2], tap[2]);
                    const int end = unitBegin + ((unitEnd - unitBegin) & ~1);
                    for (; k < end; k += 2, t += 2) {
                        const U32x2 v = Narrow(Lerp2(Widen8(t), Widen8(t + 1), f));
                        std::memcpy(out + k, &v, 8);
                    }
                    tap = columnTaps_.data() + static_cast<size_t>(k) * 3;
                    if (k + 2 > n) break;
                }
                const U32x2 v = Narrow(Lerp2(Widen(r[tap[0]], r[tap[3]]), Widen(r[tap[1]], r[tap[4]]),
                                             pairWeights[k >> 1]));
                std::memcpy(out + k, &v, 8);
            }
            for (; k < n; ++k, tap += 3) out[k] = Lerp(r[tap[0]], r[tap[1]], tap[2]);
            return out;
        };
        for (int y = rowBegin; y < rowEnd; ++y) {
            const double v = id * (y + 0.5) + iv;
            if (!(v >= v0 && v < v1)) continue;
            uint8_t* row = target.RowFromTop(y) + static_cast<size_t>(xs) * 4;
            if (!tex) {
                FillRow(row, solid, n);
                continue;
            }
            int j0, j1;
            const uint32_t fy = sampleTap(ToFixed(sv + v), sy0, sy1, j0, j1);
            const uint32_t* h0 = across(j0, j1);
            const uint32_t* h1 = across(j1, j0);
            const U16x8 fyLanes = Spread(fy, fy);
            int k = 0;
            constexpr uint64_t kOpaque = 0xFF000000FF000000ull;
            for (; k + 4 <= n; k += 4) {
                uint64_t a0, a1, b0, b1;
                std::memcpy(&a0, h0 + k, 8);
                std::memcpy(&a1, h0 + k + 2, 8);
                std::memcpy(&b0, h1 + k, 8);
                std::memcpy(&b1, h1 + k + 2, 8);
                if ((a0 | a1 | b0 | b1) == 0) continue;
                U16x8 s0 = Lerp2(Widen8(h0 + k), Widen8(h1 + k), fyLanes);
                U16x8 s1 = Lerp2(Widen8(h0 + k + 2), Widen8(h1 + k + 2), fyLanes);
                if (tint.identity && (a0 & a1 & b0 & b1 & kOpaque) == kOpaque) {
                    Store4(row + k * 4, s0, s1);
                    continue;
                }
                if (!tint.identity) {
                    s0 = Tint2(s0, tintLanes);
                    s1 = Tint2(s1, tintLanes);
                }
                Over2(row + k * 4, s0);
                Over2(row + k * 4 + 8, s1);
            }
            for (; k + 2 <= n; k += 2) {
                uint64_t a, b;
                std::memcpy(&a, h0 + k, 8);
                std::memcpy(&b, h1 + k, 8);
                if ((a | b) == 0) continue;
                U16x8 s = Lerp2(Widen(h0[k], h0[k + 1]), Widen(h1[k], h1[k + 1]), fyLanes);
                if (!tint.identity) s = Tint2(s, tintLanes);
                Over2(row + k * 4, s);
            }
            for (; k < n; ++k) {
                uint32_t s = Lerp(h0[k], h1[k], fy);
                if (!tint.identity) s = ApplyTint(s, tint);
                if (s) BlendAt(row, k, s);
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
        uint8_t* row = target.RowFromTop(y);
        if (!tex) {
            const int from = std::max(xs, limBegin), to = std::min(xe, limEnd);
            if (from < to) FillRow(row + static_cast<size_t>(from) * 4, solid, to - from);
            continue;
        }
        const int64_t fu0 = ToFixed(su + uRow + ia * xs), fv0 = ToFixed(sv + vRow + ib * xs);
        // Clamped sampling, for the ends of the row where taps may fall outside the source.
        auto clampedSpan = [&](int from, int to) {
            int64_t fu = fu0 + (from - xs) * du, fv = fv0 + (from - xs) * dv;
            int x = from;
            for (; x + 2 <= to; x += 2) {
                int ai0, ai1, aj0, aj1, bi0, bi1, bj0, bj1;
                const uint32_t afx = sampleTap(fu, sx0, sx1, ai0, ai1);
                const uint32_t afy = sampleTap(fv, sy0, sy1, aj0, aj1);
                fu += du;
                fv += dv;
                const uint32_t bfx = sampleTap(fu, sx0, sx1, bi0, bi1);
                const uint32_t bfy = sampleTap(fv, sy0, sy1, bj0, bj1);
                fu += du;
                fv += dv;
                const uint32_t* ar0 = texels + static_cast<size_t>(aj0) * texWidth;
                const uint32_t* ar1 = texels + static_cast<size_t>(aj1) * texWidth;
                const uint32_t* br0 = texels + static_cast<size_t>(bj0) * texWidth;
                const uint32_t* br1 = texels + static_cast<size_t>(bj1) * texWidth;
                const uint32_t a00 = ar0[ai0], a01 = ar0[ai1], a10 = ar1[ai0], a11 = ar1[ai1];
                const uint32_t b00 = br0[bi0], b01 = br0[bi1], b10 = br1[bi0], b11 = br1[bi1];
                if ((a00 | a01 | a10 | a11 | b00 | b01 | b10 | b11) == 0) continue;
                const U16x8 fx = Spread(afx, bfx);
                const U16x8 top = Lerp2(Widen(a00, b00), Widen(a01, b01), fx);
                const U16x8 bottom = Lerp2(Widen(a10, b10), Widen(a11, b11), fx);
                U16x8 s = Lerp2(top, bottom, Spread(afy, bfy));
                if (!tint.identity) s = Tint2(s, tintLanes);
                Over2(row + static_cast<size_t>(x) * 4, s);
            }
            for (; x < to; ++x, fu += du, fv += dv) {
                int i0, i1, j0, j1;
                const uint32_t fx = sampleTap(fu, sx0, sx1, i0, i1);
                const uint32_t fy = sampleTap(fv, sy0, sy1, j0, j1);
                const uint32_t s = sampleOne(texels + static_cast<size_t>(j0) * texWidth,
                                             texels + static_cast<size_t>(j1) * texWidth,
                                             static_cast<uint32_t>(i0), static_cast<uint32_t>(i1), fx, fy);
                if (s) BlendAt(row, x, s);
            }
        };
        // Where both taps of both axes lie inside the source, with a small margin for rounding;
        // the taps are linear in x, so checking the two ends proves the whole span.
        int ixs = xs, ixe = xe;
        Constrain(uRow, ia, sx0 - item.src.x + 0.55, sx1 - item.src.x + 0.45, ixs, ixe);
        Constrain(vRow, ib, sy0 - item.src.y + 0.55, sy1 - item.src.y + 0.45, ixs, ixe);
        auto inside = [&](int x) {
            const int64_t fu = fu0 + (x - xs) * du, fv = fv0 + (x - xs) * dv;
            const int i = static_cast<int>(fu >> 16), j = static_cast<int>(fv >> 16);
            return i >= sx0 && i + 1 <= sx1 && j >= sy0 && j + 1 <= sy1;
        };
        while (ixs < ixe && !inside(ixs)) ++ixs;
        while (ixe > ixs && !inside(ixe - 1)) --ixe;
        // Inside, pixels go in pairs from ixs and an odd last one is sampled clamped; a limited draw
        // keeps that split, sampling a pair cut by the limit whole and keeping its one pixel.
        const int pairsEnd = ixs < ixe ? ixs + ((ixe - ixs) & ~1) : ixs;
        auto clamped = [&](int from, int to) {
            from = std::max(from, limBegin);
            to = std::min(to, limEnd);
            if (from < to) clampedSpan(from, to);
        };
        auto pair = [&](int x) {
            const int64_t fu = fu0 + (x - xs) * du, fv = fv0 + (x - xs) * dv;
            const uint32_t* pa = texels + static_cast<size_t>(fv >> 16) * texWidth + (fu >> 16);
            const uint32_t afx = static_cast<uint32_t>((fu >> 8) & 0xFF), afy = static_cast<uint32_t>((fv >> 8) & 0xFF);
            const int64_t gu = fu + du, gv = fv + dv;
            const uint32_t* pb = texels + static_cast<size_t>(gv >> 16) * texWidth + (gu >> 16);
            const uint32_t bfx = static_cast<uint32_t>((gu >> 8) & 0xFF), bfy = static_cast<uint32_t>((gv >> 8) & 0xFF);
            // Down first, within each pixel's pair of columns, then across.
            const U16x8 va = Lerp2(Widen8(pa), Widen8(pa + texWidth), Spread(afy, afy));
            const U16x8 vb = Lerp2(Widen8(pb), Widen8(pb + texWidth), Spread(bfy, bfy));
            const U16x8 left = __builtin_shufflevector(va, vb, 0, 1, 2, 3, 8, 9, 10, 11);
            const U16x8 right = __builtin_shufflevector(va, vb, 4, 5, 6, 7, 12, 13, 14, 15);
            U16x8 s = Lerp2(left, right, Spread(afx, bfx));
            if (!tint.identity) s = Tint2(s, tintLanes);
            return s;
        };
        clamped(xs, ixs);
        int x = std::max(ixs, limBegin);
        const int pairsTo = std::min(pairsEnd, limEnd);
        if (x < pairsTo && ((x - ixs) & 1)) {
            const U32x2 s = Narrow(pair(x - 1));
            if (s[1]) BlendAt(row, x, s[1]);
            ++x;
        }
        for (; x + 2 <= pairsTo; x += 2) {
            const U16x8 s = pair(x);
            if (s[3] == 0 && s[7] == 0) continue;
            Over2(row + static_cast<size_t>(x) * 4, s);
        }
        if (x < pairsTo) {
            const U32x2 s = Narrow(pair(x));
            if (s[0]) BlendAt(row, x, s[0]);
        }
        clamped(pairsEnd, xe);
    }
}

SoftwareRenderer::Drawn SoftwareRenderer::Snapshot(const DrawItem& item, RectInt bounds) {
    Drawn d;
    d.texture = item.texture ? item.texture->id() : 0;
    d.version = item.texture ? item.texture->version() : 0;
    d.src = item.src;
    d.toTarget = item.toTarget;
    d.tint = item.tint;
    d.clip = item.clip.value_or(RectInt{});
    d.hasClip = item.clip.has_value();
    d.bounds = bounds;
    return d;
}

bool SoftwareRenderer::SameButPixels(const Drawn& p, const Drawn& q) {
    return p.texture == q.texture && p.src == q.src && p.toTarget.a == q.toTarget.a &&
           p.toTarget.b == q.toTarget.b && p.toTarget.c == q.toTarget.c && p.toTarget.d == q.toTarget.d &&
           p.toTarget.tx == q.toTarget.tx && p.toTarget.ty == q.toTarget.ty && p.tint == q.tint &&
           p.hasClip == q.hasClip && p.clip == q.clip;
}

void SoftwareRenderer::Render(int width, int height, Color clear, std::span<const DrawItem> items,
                              Texture2D* offscreen) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Offscreen pictures are drawn aside and swapped in, so an item may show the texture being replaced.
    Texture2D& target = offscreen ? scratch_ : screen_;
    const bool resized = target.width() != width || target.height() != height;
    if (resized) target.Resize(width, height);
    PrepareNewSideBySide(items);

    // Whatever lies under an opaque full-screen item is never seen.
    size_t first = items.size();
    while (first > 0 && !CoversOpaquely(items[first - 1], width, height)) --first;
    const bool covered = first > 0;
    if (covered) --first;
    const std::span<const DrawItem> shown = items.subspan(first);

    placed_.resize(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) Place(shown[i], width, height, placed_[i]);

    // The screen redraws only where this frame's items differ from the last drawn one's.
    const RectInt all{0, 0, width, height};
    const Head head{width, height, covered, covered ? 0u : PackStraight(clear)};
    redrawn_.clear();
    if (offscreen) {
        redrawn_.push_back(all);
    } else {
        next_.clear();
        for (size_t i = 0; i < shown.size(); ++i) next_.push_back(Snapshot(shown[i], placed_[i].bounds));
        if (!partial_ || !hasScreen_ || resized || head != head_ || !Changes(shown, width, height))
            redrawn_.assign(1, all);
        drawn_.swap(next_);
        head_ = head;
    }

    const uint32_t fill = PackStraight(clear);
    for (const RectInt& area : redrawn_) {
        if (area.Empty()) continue;
        if (!covered) {
            uint8_t* top = target.RowFromTop(area.y) + static_cast<size_t>(area.x) * 4;
            for (int x = 0; x < area.w; ++x) Store(top + static_cast<size_t>(x) * 4, fill);
            for (int y = area.y + 1; y < area.y + area.h; ++y)
                std::memcpy(target.RowFromTop(y) + static_cast<size_t>(area.x) * 4, top,
                            static_cast<size_t>(area.w) * 4);
        }
        // Band by band, so the part of the target being drawn stays in the cache for all items.
        for (int y = area.y; y < area.y + area.h; y += kBandRows) {
            const RectInt band{area.x, y, area.w, std::min(kBandRows, area.y + area.h - y)};
            for (size_t i = 0; i < shown.size(); ++i)
                if (!RectInt::Intersect(placed_[i].bounds, band).Empty())
                    DrawPlaced(target, shown[i], placed_[i], band);
        }
    }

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

namespace {

// Adds `r` to a short list of rectangles, merging it with those it overlaps; past `limit` rectangles
// the pair whose union adds the least area is merged.
void AddArea(std::vector<RectInt>& list, RectInt r, size_t limit) {
    if (r.Empty()) return;
    for (size_t i = 0; i < list.size();) {
        if (!RectInt::Intersect(list[i], r).Empty()) {
            r = RectInt::Union(list[i], r);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    list.push_back(r);
    auto area = [](RectInt q) { return int64_t{q.w} * q.h; };
    while (list.size() > limit) {
        size_t bi = 0, bj = 1;
        int64_t best = INT64_MAX;
        for (size_t i = 0; i < list.size(); ++i)
            for (size_t j = i + 1; j < list.size(); ++j) {
                const int64_t grow = area(RectInt::Union(list[i], list[j])) - area(list[i]) - area(list[j]);
                if (grow < best) best = grow, bi = i, bj = j;
            }
        const RectInt merged = RectInt::Union(list[bi], list[bj]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(bj));
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(bi));
        AddArea(list, merged, limit);
    }
}

// Target pixels that may read texels of `part` of the texture of an item drawn through `m` from `src`.
RectInt Reach(const Affine2D& m, RectInt src, RectInt part) {
    // Bilinear taps reach one texel past the sample; one more pixel for rounding.
    const double u0 = part.x - src.x - 1, u1 = part.x + part.w - src.x + 1;
    const double v0 = part.y - src.y - 1, v1 = part.y + part.h - src.y + 1;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (int corner = 0; corner < 4; ++corner) {
        const double u = (corner & 1) ? u1 : u0, v = (corner & 2) ? v1 : v0;
        const double x = m.a * u + m.c * v + m.tx, y = m.b * u + m.d * v + m.ty;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    auto toInt = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    const int x0 = toInt(std::floor(minX)) - 1, y0 = toInt(std::floor(minY)) - 1;
    const int x1 = toInt(std::ceil(maxX)) + 1, y1 = toInt(std::ceil(maxY)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// An order-keeping match of the last frame's items with this frame's (Myers' diff, few edits):
// a pixel's colour follows from the items over it, in order, so it can differ only under an item
// left unmatched on either side, or under the changed texels of a matched item's texture.
bool SoftwareRenderer::Changes(std::span<const DrawItem> shown, int width, int height) {
    constexpr int kMaxEdits = 40;
    constexpr size_t kMaxAreas = 6;
    const std::vector<Drawn>& before = drawn_;
    const std::vector<Drawn>& after = next_;
    const int n = static_cast<int>(before.size()), m = static_cast<int>(after.size());
    const int maxD = std::min(kMaxEdits, n + m);
    const int offset = maxD + 1, stride = 2 * maxD + 3;
    furthest_.assign(static_cast<size_t>(stride), 0);
    trace_.clear();
    int edits = -1;
    for (int d = 0; d <= maxD && edits < 0; ++d) {
        trace_.insert(trace_.end(), furthest_.begin(), furthest_.end());
        int* v = furthest_.data() + offset;
        for (int k = -d; k <= d; k += 2) {
            int x = (k == -d || (k != d && v[k - 1] < v[k + 1])) ? v[k + 1] : v[k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && SameButPixels(before[static_cast<size_t>(x)], after[static_cast<size_t>(y)]))
                ++x, ++y;
            v[k] = x;
            if (x >= n && y >= m) {
                edits = d;
                break;
            }
        }
    }
    if (edits < 0) return false;

    auto add = [&](RectInt r) { AddArea(redrawn_, r, kMaxAreas); };
    int x = n, y = m;
    for (int d = edits; d >= 0; --d) {
        int prevX = 0, prevY = 0;
        if (d > 0) {
            const int* v = trace_.data() + static_cast<size_t>(d) * static_cast<size_t>(stride) + offset;
            const int k = x - y;
            const int prevK = (k == -d || (k != d && v[k - 1] < v[k + 1])) ? k + 1 : k - 1;
            prevX = v[prevK];
            prevY = prevX - prevK;
        }
        for (; x > prevX && y > prevY; --x, --y) {
            const Drawn& was = before[static_cast<size_t>(x - 1)];
            const Drawn& is = after[static_cast<size_t>(y - 1)];
            if (was.version == is.version) continue;
            const DrawItem& item = shown[static_cast<size_t>(y - 1)];
            const std::optional<RectInt> part = item.texture->ChangedSince(was.version);
            if (!part) {
                add(was.bounds);
                add(is.bounds);
            } else if (!part->Empty()) {
                const RectInt reach = Reach(item.toTarget, item.src, *part);
                add(RectInt::Intersect(reach, was.bounds));
                add(RectInt::Intersect(reach, is.bounds));
            }
        }
        if (d == 0) break;
        if (x == prevX)
            add(after[static_cast<size_t>(y - 1)].bounds);  // appeared
        else
            add(before[static_cast<size_t>(x - 1)].bounds);  // gone
        x = prevX;
        y = prevY;
    }
    int64_t area = 0;
    for (const RectInt& r : redrawn_) area += int64_t{r.w} * r.h;
    // Most of the screen: one pass over all of it costs less than several rectangles.
    return area * 4 < int64_t{width} * height * 3;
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
