#include "content/scenes/HairAreas.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>

#include "game/hair/HairPaths.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/Resources.hpp"

namespace salon::content {
namespace {

// Head space sampled in small cells, wide enough for the fullest piece.
constexpr float kCell = 0.02f;
constexpr float kLeft = -2.8f, kBottom = -4.4f;
constexpr int kCols = 280, kRows = 340;  // up to x 2.8, y 2.4

using Mask = std::vector<bool>;

// Where the picture is opaque enough to read as hair; pivot at the head centre.
std::optional<Mask> Coverage(const engine::Sprite* sprite) {
    if (!sprite || !sprite->texture) return std::nullopt;
    const engine::Sprite& s = *sprite;
    Mask m(static_cast<size_t>(kCols * kRows), false);
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col) {
            const float x = kLeft + (static_cast<float>(col) + 0.5f) * kCell;
            const float y = kBottom + (static_cast<float>(row) + 0.5f) * kCell;
            const int px = static_cast<int>(std::floor(s.pivot.x * static_cast<float>(s.rect.w) + x * s.pixelsPerUnit));
            const int py = static_cast<int>(
                std::floor((1 - s.pivot.y) * static_cast<float>(s.rect.h) - y * s.pixelsPerUnit));
            if (px < 0 || py < 0 || px >= s.rect.w || py >= s.rect.h) continue;
            const uint8_t* line = s.texture->RowFromTop(s.rect.y + py);
            if (line && line[(s.rect.x + px) * 4 + 3] >= 128) m[static_cast<size_t>(row * kCols + col)] = true;
        }
    return m;
}

// Slots drawn in front of a slot: the top pair over the sides, the sides over the outer locks.
std::vector<int> InFront(int slot) {
    const int top = slot <= 3 ? 1 : 4;
    switch (slot - top) {
        case 1: return {top};
        case 2: return {top, top + 1};
        default: return {};
    }
}

std::vector<engine::Vector2> Rect(const art::Box& b) {
    return {{b.Left(), b.Bottom()}, {b.Right(), b.Bottom()}, {b.Right(), b.Top()}, {b.Left(), b.Top()}};
}

// Grows a mask by k cells in every direction (a square), one axis at a time.
Mask Dilate(const Mask& m, int k) {
    Mask across(m.size(), false), out(m.size(), false);
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            if (m[static_cast<size_t>(row * kCols + col)])
                for (int c = std::max(0, col - k); c <= std::min(kCols - 1, col + k); ++c)
                    across[static_cast<size_t>(row * kCols + c)] = true;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            if (across[static_cast<size_t>(row * kCols + col)])
                for (int r = std::max(0, row - k); r <= std::min(kRows - 1, row + k); ++r)
                    out[static_cast<size_t>(r * kCols + col)] = true;
    return out;
}

// One outline from a mask: per row the longest run (gaps between strands closed), then rows
// merged into bands so the outline keeps a modest number of corners.
std::vector<engine::Vector2> Outline(const Mask& m) {
    constexpr int kGap = 5;  // strands this close read as one lock
    std::vector<int> elo(kRows, 0), ehi(kRows, -1);  // inclusive columns; hi < lo: empty
    for (int row = 0; row < kRows; ++row) {
        int bestLo = 0, bestHi = -1, runLo = -1, last = -100;
        for (int col = 0; col < kCols; ++col) {
            if (!m[static_cast<size_t>(row * kCols + col)]) continue;
            if (col - last > kGap + 1) runLo = col;
            last = col;
            if (col - runLo > bestHi - bestLo) bestLo = runLo, bestHi = col;
        }
        elo[static_cast<size_t>(row)] = bestLo;
        ehi[static_cast<size_t>(row)] = bestHi;
    }
    struct Band {
        float b, t, l, r;
    };
    std::vector<Band> bands;
    constexpr int kBandRows = 5;
    for (int start = 0; start < kRows; start += kBandRows) {
        int l = 0, h = kCols;
        for (int row = start; row < std::min(start + kBandRows, kRows); ++row) {
            l = std::max(l, elo[static_cast<size_t>(row)]);
            h = std::min(h, ehi[static_cast<size_t>(row)]);
        }
        const bool open = h >= l;
        // Neighbouring bands must overlap, or the outline would cross itself: one connected part.
        const bool joins = open && (bands.empty() || (kLeft + static_cast<float>(l) * kCell < bands.back().r &&
                                                      kLeft + static_cast<float>(h + 1) * kCell > bands.back().l));
        if (!joins) {
            if (bands.size() >= 3) break;
            bands.clear();  // a scrap below the piece proper
            if (!open) continue;
        }
        bands.push_back({kBottom + static_cast<float>(start) * kCell,
                         kBottom + static_cast<float>(std::min(start + kBandRows, kRows)) * kCell,
                         kLeft + static_cast<float>(l) * kCell, kLeft + static_cast<float>(h + 1) * kCell});
    }
    std::vector<engine::Vector2> outline;
    for (const Band& band : bands) {
        outline.push_back({band.l, band.b});
        outline.push_back({band.l, band.t});
    }
    for (auto it = bands.rbegin(); it != bands.rend(); ++it) {
        outline.push_back({it->r, it->t});
        outline.push_back({it->r, it->b});
    }
    outline.erase(std::unique(outline.begin(), outline.end()), outline.end());
    std::vector<engine::Vector2> corners;
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const engine::Vector2 a = outline[(i + n - 1) % n], p = outline[i], c = outline[(i + 1) % n];
        if ((a.x == p.x && p.x == c.x) || (a.y == p.y && p.y == c.y)) continue;
        corners.push_back(p);
    }
    return corners;
}

}  // namespace

namespace {

// `whole` says whether every picture was there to shape from.
PieceOutlines ShapeOutlines(engine::Resources* resources, const std::array<int, 6>& styles, float margin, bool& whole) {
    whole = true;
    std::array<std::array<std::optional<Mask>, 4>, 6> cover;
    for (int slot = 1; slot <= 6; ++slot)
        for (int length = 1; length <= 4; ++length) {
            auto sprite = resources ? resources->LoadSprite(HairSpritePath(styles[static_cast<size_t>(slot - 1)],
                                                                           slot, length))
                                    : nullptr;
            cover[static_cast<size_t>(slot - 1)][static_cast<size_t>(length - 1)] = Coverage(sprite.get());
        }

    PieceOutlines out;
    for (int slot = 1; slot <= 6; ++slot) {
        Mask front(static_cast<size_t>(kCols * kRows), false);
        for (int f : InFront(slot))
            for (const auto& m : cover[static_cast<size_t>(f - 1)])
                if (m)
                    for (size_t i = 0; i < front.size(); ++i) front[i] = front[i] || (*m)[i];
        front = Dilate(front, static_cast<int>(std::ceil(margin / kCell)));
        for (int length = 1; length <= 4; ++length) {
            auto& outline = out[static_cast<size_t>(slot - 1)][static_cast<size_t>(length - 1)];
            const auto& own = cover[static_cast<size_t>(slot - 1)][static_cast<size_t>(length - 1)];
            const std::string piece(kPieceNames[static_cast<size_t>(slot - 1)]);
            if (!own) {
                whole = false;
                engine::Log::Warning("hair piece " + piece + " length " + std::to_string(length) +
                                     ": no picture to shape its selection from; using its plain box");
                outline = Rect(art::kSelectBox[slot - 1][length - 1]);
                continue;
            }
            Mask visible = *own;
            for (size_t i = 0; i < visible.size(); ++i) visible[i] = visible[i] && !front[i];
            outline = Outline(visible);
            if (outline.size() < 3) {
                // Better no area than one over the piece in front.
                engine::Log::Info("hair piece " + piece + " is hidden at length " + std::to_string(length) +
                                  "; it has no selection area there");
                outline.clear();
            }
        }
    }
    return out;
}

}  // namespace

PieceOutlines VisibleOutlines(engine::Resources* resources, const std::array<int, 6>& styles, float margin) {
    bool whole = false;
    if (!resources) return ShapeOutlines(resources, styles, margin, whole);
    // The pictures on disk do not change while the game runs, and sampling them is most of a
    // level's build: each set of styles is shaped once per asset tree.
    using Key = std::tuple<std::string, std::array<int, 6>, float>;
    static std::mutex guard;
    static std::map<Key, PieceOutlines> shaped;
    Key key{resources->root().string(), styles, margin};
    {
        std::lock_guard lock(guard);
        if (auto at = shaped.find(key); at != shaped.end()) return at->second;
    }
    PieceOutlines out = ShapeOutlines(resources, styles, margin, whole);
    // Only a full set is kept: a missing picture is looked for again next time.
    if (whole) {
        std::lock_guard lock(guard);
        shaped.emplace(std::move(key), out);
    }
    return out;
}

art::Vec2 CutSpot(int slot, int length) {
    const bool top = slot == 1 || slot == 4;
    const float* tips = top ? art::kFringeTipY : art::kTipY;
    const int i = std::clamp(length, 1, art::kLengthCount) - 1;
    // From length 1 nothing comes off below the tip; a sliver at the tip itself.
    const float upper = i > 0 ? tips[i - 1] : tips[0] + 0.25f;
    const float y = (upper + tips[i]) / 2;
    const bool outer = slot == 3 || slot == 6;
    const bool right = slot >= 4;
    float x = art::kSelectBox[slot - 1][i].cx;
    if (outer) x = art::kLockStart[right ? 1 : 0][i].x;
    return {x, y};
}

}  // namespace salon::content
