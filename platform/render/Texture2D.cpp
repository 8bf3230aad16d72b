/*
 * Stores pixels in one byte buffer and numbers each recorded edit, so that holders of a cached
 * copy can ask what changed since their version. Edits go through MarkAll or Apply(part), which
 * advance the version and log it in a small ring; ChangedSince joins the logged parts. SetPixel
 * and direct writes record nothing, so Apply has to follow them.
 */
#include "platform/render/Texture2D.hpp"

#include <algorithm>
#include <atomic>

namespace engine {

uint64_t Texture2D::NextId() {
    static std::atomic<uint64_t> next{1};
    // Relaxed order is enough: ids only have to be distinct and order no other memory.
    return next.fetch_add(1, std::memory_order_relaxed);
}

Texture2D::Texture2D() : id_(NextId()) {}

Texture2D::Texture2D(int width, int height, Color fill) : id_(NextId()) {
    Resize(width, height);
    Fill(fill);
}

// The format is set before Resize runs, because Resize reads it to choose the starting alpha.
Texture2D::Texture2D(int width, int height, TextureFormat format) : id_(NextId()), format_(format) {
    Resize(width, height);
}

Texture2D::Texture2D(const Texture2D& other)
    : name(other.name), id_(NextId()), width_(other.width_), height_(other.height_),
      format_(other.format_), pixels_(other.pixels_) {}

Texture2D::Texture2D(Texture2D&& other) noexcept
    : name(std::move(other.name)), id_(NextId()), width_(other.width_), height_(other.height_),
      format_(other.format_), pixels_(std::move(other.pixels_)) {
    // Moving the buffer leaves the source's plain integers as they were, so they are zeroed to
    // match its empty buffer. The source keeps its id, hence the new version for anyone caching
    // it.
    other.width_ = other.height_ = 0;
    other.pixels_.clear();
    other.MarkAll();
}

Texture2D& Texture2D::operator=(const Texture2D& other) {
    if (this != &other) {
        name = other.name;
        width_ = other.width_;
        height_ = other.height_;
        format_ = other.format_;
        pixels_ = other.pixels_;
        MarkAll();
    }
    return *this;
}

Texture2D& Texture2D::operator=(Texture2D&& other) noexcept {
    if (this != &other) {
        name = std::move(other.name);
        width_ = other.width_;
        height_ = other.height_;
        format_ = other.format_;
        pixels_ = std::move(other.pixels_);
        MarkAll();
        other.width_ = other.height_ = 0;
        other.pixels_.clear();
        other.MarkAll();
    }
    return *this;
}

const uint8_t* Texture2D::RowFromTop(int row) const {
    if (row < 0 || row >= height_) return nullptr;
    return pixels_.data() + static_cast<size_t>(row) * static_cast<size_t>(width_) * 4;
}

uint8_t* Texture2D::RowFromTop(int row) {
    if (row < 0 || row >= height_) return nullptr;
    return pixels_.data() + static_cast<size_t>(row) * static_cast<size_t>(width_) * 4;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (Empty()) return Color::Clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // Flips y to the stored order: in a texture of height 10, y 0 is row 9. The clamps above keep
    // the row pointer from being null.
    const uint8_t* p = RowFromTop(height_ - 1 - y) + static_cast<size_t>(x) * 4;
    constexpr float k = 1.0f / 255.0f;
    return {p[0] * k, p[1] * k, p[2] * k, p[3] * k};
}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = RowFromTop(height_ - 1 - y) + static_cast<size_t>(x) * 4;
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = format_ == TextureFormat::RGB24 ? 255 : ToByte(color.a);
}

void Texture2D::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Refills the whole buffer, so old pixels are lost even when the size stays the same.
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    if (format_ == TextureFormat::RGB24)
        for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
    MarkAll();
}

void Texture2D::Fill(Color color) {
    const uint8_t alpha = format_ == TextureFormat::RGB24 ? 255 : ToByte(color.a);
    const uint8_t c[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), alpha};
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = c[0];
        pixels_[i + 1] = c[1];
        pixels_[i + 2] = c[2];
        pixels_[i + 3] = c[3];
    }
    MarkAll();
}

}  // namespace engine

namespace engine {

void Texture2D::MarkAll() {
    ++version_;
    // Overwrites the entry from kHistory versions ago, which shares this slot.
    changes_[version_ % kHistory] = {version_, {}, true};
}

void Texture2D::Apply(RectInt changed) {
    ++version_;
    changes_[version_ % kHistory] = {version_, RectInt::Intersect(changed, {0, 0, width_, height_}), false};
}

// Joins the parts logged for versions since + 1 up to the current one. With version 20 and since
// 17 it reads slots 2, 3 and 4; when both are equal the loop is skipped and the result is empty.
std::optional<RectInt> Texture2D::ChangedSince(uint64_t since) const {
    // A gap of exactly kHistory still works, as those versions fill each slot once.
    if (since > version_ || version_ - since > kHistory) return std::nullopt;
    RectInt all;
    for (uint64_t v = since + 1; v <= version_; ++v) {
        const Change& c = changes_[v % kHistory];
        // The version check catches slots never written for v, such as version 1 of a new texture,
        // which has no log entry.
        if (c.version != v || c.whole) return std::nullopt;
        all = RectInt::Union(all, c.rect);
    }
    return all;
}

}  // namespace engine
