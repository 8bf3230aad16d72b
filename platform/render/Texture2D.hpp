#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"

namespace engine {

// A rectangle of whole pixels, origin top-left, y down.
struct RectInt {
    int x = 0, y = 0, w = 0, h = 0;
    friend constexpr bool operator==(RectInt, RectInt) = default;
    constexpr bool Empty() const { return w <= 0 || h <= 0; }
    static constexpr RectInt Intersect(RectInt p, RectInt q) {
        int x0 = p.x > q.x ? p.x : q.x, y0 = p.y > q.y ? p.y : q.y;
        int x1 = p.x + p.w < q.x + q.w ? p.x + p.w : q.x + q.w;
        int y1 = p.y + p.h < q.y + q.h ? p.y + p.h : q.y + q.h;
        if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    static constexpr RectInt Union(RectInt p, RectInt q) {
        if (p.Empty()) return q.Empty() ? RectInt{} : q;
        if (q.Empty()) return p;
        int x0 = p.x < q.x ? p.x : q.x, y0 = p.y < q.y ? p.y : q.y;
        int x1 = p.x + p.w > q.x + q.w ? p.x + p.w : q.x + q.w;
        int y1 = p.y + p.h > q.y + q.h ? p.y + p.h : q.y + q.h;
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

// How a texture's pixels are meant. Storage is RGBA8 either way, so every renderer reads both; an
// RGB24 texture has no alpha of its own: every pixel stays opaque (photos, screen grabs).
enum class TextureFormat { RGBA32, RGB24 };

// An image in CPU memory: RGBA8, straight alpha, rows stored top row first.
// GetPixel/SetPixel count y from the bottom row, as the rest of the engine does (y up).
// Renderers cache uploads by id() + version(): after editing pixels, call Apply() (or Apply(part)).
class Texture2D {
public:
    Texture2D();
    Texture2D(int width, int height, Color fill = Color::Clear());
    // An RGB24 texture starts black and opaque.
    Texture2D(int width, int height, TextureFormat format);
    // A copy or a move is a different texture: it gets its own id.
    Texture2D(const Texture2D& other);
    Texture2D(Texture2D&& other) noexcept;
    // Assignment keeps this texture's id and counts as an edit.
    Texture2D& operator=(const Texture2D& other);
    Texture2D& operator=(Texture2D&& other) noexcept;
    ~Texture2D() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    TextureFormat format() const { return format_; }

    // width * height * 4 bytes, top row first. Whoever writes an RGB24 texture here keeps alpha at 255.
    std::vector<uint8_t>& Pixels() { return pixels_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // Row counted from the top, as stored; null when out of range.
    const uint8_t* RowFromTop(int row) const;
    uint8_t* RowFromTop(int row);

    // Out-of-range coordinates are clamped to the edge; an empty texture reads clear.
    Color GetPixel(int x, int y) const;
    // Out-of-range writes are ignored; an RGB24 texture drops the alpha.
    void SetPixel(int x, int y, Color color);

    // New size with every pixel clear (RGB24: opaque black); counts as an edit.
    void Resize(int width, int height);
    // Every pixel set to one colour; counts as an edit.
    void Fill(Color color);

    // Marks the pixels as changed so cached copies are refreshed.
    void Apply() { MarkAll(); }
    // Marks only `changed` (rows counted from the top, as stored) as edited, so an uploader that
    // holds a recent version refreshes that part alone: painting a small disc each frame must not
    // resend a whole picture. Clipped to the texture; an empty rectangle still makes a new version.
    void Apply(RectInt changed);
    // What changed after `since`, rows counted from the top; empty when nothing did; nullopt when
    // that is not known (a whole-picture edit, a version too old or from elsewhere): refresh all.
    std::optional<RectInt> ChangedSince(uint64_t since) const;
    uint64_t version() const { return version_; }
    uint64_t id() const { return id_; }

    std::string name;

private:
    static uint64_t NextId();
    void MarkAll();

    // The last few versions' changed parts, by version modulo the size; enough for an uploader
    // that skips a few frames, older ones just refresh everything.
    struct Change {
        uint64_t version = 0;
        RectInt rect;
        bool whole = true;
    };
    static constexpr size_t kHistory = 16;
    std::array<Change, kHistory> changes_{};

    uint64_t id_;
    uint64_t version_ = 1;
    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA32;
    std::vector<uint8_t> pixels_;
};

// 0..1 float channel to 0..255, rounded and clamped.
inline uint8_t ToByte(float channel) {
    float v = channel * 255.0f + 0.5f;
    if (!(v > 0.0f)) return 0;  // also catches NaN
    if (v >= 255.0f) return 255;
    return static_cast<uint8_t>(v);
}

}  // namespace engine
