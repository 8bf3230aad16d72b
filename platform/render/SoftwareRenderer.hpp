#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/render/IRenderer.hpp"

namespace engine {

class JobPool;

// IRenderer into memory, drawn on the calling thread (textures new to a frame are premultiplied
// side by side on a few threads). Bilinear sampling clamped to each item's source
// rectangle, exact texel copies for whole-pixel translations, straight-alpha "source over" that
// stays correct on translucent targets (photos of transparent backgrounds).
// Textures are read through a premultiplied copy cached by id + version: call Apply() after edits.
// The screen is redrawn only where its items changed since the last frame drawn to it.
class SoftwareRenderer final : public IRenderer {
public:
    SoftwareRenderer();
    ~SoftwareRenderer() override;

    void Render(int width, int height, Color clear, std::span<const DrawItem> items,
                Texture2D* offscreen) override;
    bool ReadScreen(Texture2D& out) override;

    // The last screen picture, for a backend that shows it.
    const Texture2D& Screen() const { return screen_; }
    bool HasScreen() const { return hasScreen_; }

    // Draws one item over `target` without clearing it.
    void Draw(Texture2D& target, const DrawItem& item);

    // Off: every screen frame is drawn whole, the reference a partial redraw must match.
    void SetPartialRedraw(bool on) { partial_ = on; }
    // The rectangles of the screen the last screen frame drew; the whole screen when drawn whole,
    // none when nothing changed.
    const std::vector<RectInt>& LastRedrawn() const { return redrawn_; }

    size_t CachedTextureCount() const { return cache_.size(); }
    // Texels premultiplied into the cache so far: an edit of a small part redoes that part alone.
    uint64_t PreparedTexels() const { return preparedTexels_; }

private:
    struct Prepared {
        uint64_t version = 0;
        uint64_t lastUse = 0;
        int width = 0, height = 0;
        std::vector<uint32_t> premultiplied;  // RGBA bytes in memory order, colour times alpha
        RectInt visible;                      // bounds of the pixels with alpha > 0
        bool opaque = false;                  // every pixel has alpha 255
        // Per row, the spans worth drawing, left to right; between them every texel is clear.
        struct Run {
            int begin, end;
            bool opaque;  // every texel has alpha 255; else a mix, blended texel by texel
        };
        std::vector<std::vector<Run>> runs;
    };
    // Sorts row `y` of the copy into runs.
    static void FindRuns(Prepared& e, int y);
    const Prepared& Prepare(const Texture2D& texture);
    // The whole copy made anew; returns the texels premultiplied. Touches nothing but `e`, so
    // textures new to a frame are made side by side.
    static uint64_t PrepareWhole(Prepared& e, const Texture2D& texture);
    void PrepareNewSideBySide(std::span<const DrawItem> items);
    // Refreshes `part` of the copy from `src`; returns the bounds of its visible texels and
    // clears `opaque` if any of them is not fully opaque. Adds the texels done to `texels`.
    static RectInt PremultiplyPart(Prepared& e, const std::vector<uint8_t>& src, RectInt part, bool& opaque,
                                   uint64_t& texels);
    // Where an item lands and how it samples, worked out once a frame.
    struct Placed;
    // False when the item draws nothing.
    bool Place(const DrawItem& item, int width, int height, Placed& out);
    // Draws the part of `item` that falls inside `limit`, a rectangle of target pixels.
    void DrawLimited(Texture2D& target, const DrawItem& item, RectInt limit);
    void DrawPlaced(Texture2D& target, const DrawItem& item, const Placed& placed, RectInt limit);

    // What a screen item looked like when drawn, to tell next frame what changed.
    struct Drawn {
        uint64_t texture = 0, version = 0;
        RectInt src;
        Affine2D toTarget;
        Color tint;
        RectInt clip;
        bool hasClip = false;
        RectInt bounds;  // the pixels it could touch
    };
    struct Head {
        int width = 0, height = 0;
        bool covered = false;  // by an opaque item, else cleared to `clear`
        uint32_t clear = 0;
        friend bool operator==(const Head&, const Head&) = default;
    };
    static Drawn Snapshot(const DrawItem& item, RectInt bounds);
    // The same item in the same place, its texture's pixels aside.
    static bool SameButPixels(const Drawn& p, const Drawn& q);
    // Fills redrawn_ with where the screen drawn from drawn_ differs from one drawn from next_;
    // false when that is most of it, or too tangled to tell cheaply.
    bool Changes(std::span<const DrawItem> shown, int width, int height);
    // True if `item` paints every pixel of a width x height target opaquely.
    bool CoversOpaquely(const DrawItem& item, int width, int height);
    void EvictUnused();

    std::unordered_map<uint64_t, Prepared> cache_;
    std::vector<uint32_t> columnTaps_;
    std::vector<uint32_t> acrossRows_[2];
    // Bilinear weights of column pairs, as 16-bit lanes (8 per pair).
    std::vector<uint16_t __attribute__((vector_size(16)))> pairWeights_;
    Texture2D screen_;
    Texture2D scratch_;
    bool hasScreen_ = false;
    bool partial_ = true;
    std::vector<Placed> placed_;
    std::vector<Drawn> drawn_, next_;
    Head head_;
    std::vector<RectInt> redrawn_;
    std::vector<int> furthest_, trace_;
    uint64_t preparedTexels_ = 0;
    uint64_t frame_ = 0;
    std::unique_ptr<JobPool> pool_;  // made when a frame first brings many new texels
};

}  // namespace engine
