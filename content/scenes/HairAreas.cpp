#include "content/scenes/HairAreas.hpp"

#include <algorithm>
#include <memory>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>

#include "game/hair/HairPaths.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/PreparationQueue.hpp"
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

using PiecePictures = std::array<std::array<std::shared_ptr<const engine::Sprite>, 4>, 6>;

PiecePictures PicturesOf(engine::Resources* resources, const std::array<int, 6>& styles) {
    PiecePictures pictures;
    if (!resources) return pictures;
    for (int slot = 1; slot <= 6; ++slot)
        for (int length = 1; length <= 4; ++length)
            pictures[static_cast<size_t>(slot - 1)][static_cast<size_t>(length - 1)] =
                resources->LoadSprite(HairSpritePath(styles[static_cast<size_t>(slot - 1)], slot, length));
    return pictures;
}

// One set of styles being shaped, a piece of work at a time: the pictures' coverage slot by slot,
// then each slot's outlines. `whole` says whether every picture was there to shape from.
struct Shaping {
    PiecePictures pictures;
    float margin = 0;
    std::array<std::array<std::optional<Mask>, 4>, 6> cover;
    PieceOutlines out;
    bool whole = true;

    void Cover(int slot) {
        for (size_t length = 0; length < 4; ++length)
            cover[static_cast<size_t>(slot - 1)][length] = Coverage(pictures[static_cast<size_t>(slot - 1)][length].get());
    }

    // Needs the coverage of the slots in front of it.
    void Outline(int slot) {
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
            outline = salon::content::Outline(visible);
            if (outline.size() < 3) {
                // Better no area than one over the piece in front.
                engine::Log::Info("hair piece " + piece + " is hidden at length " + std::to_string(length) +
                                  "; it has no selection area there");
                outline.clear();
            }
        }
    }
};

PieceOutlines ShapeOutlines(const PiecePictures& pictures, float margin, bool& whole) {
    Shaping shaping;
    shaping.pictures = pictures;
    shaping.margin = margin;
    for (int slot = 1; slot <= 6; ++slot) shaping.Cover(slot);
    for (int slot = 1; slot <= 6; ++slot) shaping.Outline(slot);
    whole = shaping.whole;
    return shaping.out;
}

// The pictures on disk do not change while the game runs, and sampling them is most of a
// level's build: each set of styles is shaped once per asset tree.
using ShapingKey = std::tuple<std::string, std::array<int, 6>, float>;
std::mutex shapedGuard;
std::map<ShapingKey, PieceOutlines> shaped;
uint64_t shapings = 0;

std::optional<PieceOutlines> Shaped(const ShapingKey& key) {
    std::lock_guard lock(shapedGuard);
    if (auto at = shaped.find(key); at != shaped.end()) return at->second;
    return std::nullopt;
}

void Keep(ShapingKey key, const PieceOutlines& out, bool whole) {
    ++shapings;
    // Only a full set is kept: a missing picture is looked for again next time.
    if (!whole) return;
    std::lock_guard lock(shapedGuard);
    shaped.emplace(std::move(key), out);
}

}  // namespace

PieceOutlines VisibleOutlines(engine::Resources* resources, const std::array<int, 6>& styles, float margin) {
    bool whole = false;
    if (!resources) return ShapeOutlines(PicturesOf(resources, styles), margin, whole);
    // A builder only saying what it needs: the pictures are noted, nothing is shaped.
    if (resources->listing()) {
        PicturesOf(resources, styles);
        return {};
    }
    ShapingKey key{resources->root().string(), styles, margin};
    if (auto known = Shaped(key)) return *known;
    PieceOutlines out = ShapeOutlines(PicturesOf(resources, styles), margin, whole);
    Keep(std::move(key), out, whole);
    return out;
}

void QueueOutlineShaping(engine::PreparationQueue& queue, engine::Resources* resources, const std::array<int, 6>& styles,
                         float margin) {
    if (!resources || resources->listing()) return;
    ShapingKey key{resources->root().string(), styles, margin};
    if (Shaped(key)) return;
    auto shaping = std::make_shared<Shaping>();
    shaping->margin = margin;
    queue.Add([shaping, resources, styles] { shaping->pictures = PicturesOf(resources, styles); });
    for (int slot = 1; slot <= 6; ++slot) queue.Add([shaping, slot] { shaping->Cover(slot); });
    for (int slot = 1; slot <= 6; ++slot) queue.Add([shaping, slot] { shaping->Outline(slot); });
    queue.Add([shaping, key] { Keep(key, shaping->out, shaping->whole); });
}

uint64_t OutlineShapings() { return shapings; }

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
