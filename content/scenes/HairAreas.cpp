#include "content/scenes/HairAreas.hpp"

#include <algorithm>

namespace salon::content {
namespace {

struct Rect {
    float l, r, b, t;
};

Rect Bounds(const art::Box& box) { return {box.Left(), box.Right(), box.Bottom(), box.Top()}; }

// Everything a piece covers at any length.
Rect Reach(int slot) {
    Rect u = Bounds(art::kSelectBox[slot - 1][0]);
    for (int len = 2; len <= art::kLengthCount; ++len) {
        Rect r = Bounds(art::kSelectBox[slot - 1][len - 1]);
        u = {std::min(u.l, r.l), std::max(u.r, r.r), std::min(u.b, r.b), std::max(u.t, r.t)};
    }
    return u;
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

}  // namespace

std::vector<engine::Vector2> SelectionOutline(int slot, int length) {
    const Rect own = Bounds(art::kSelectBox[slot - 1][length - 1]);
    std::vector<Rect> fronts;
    for (int s : InFront(slot)) fronts.push_back(Reach(s));

    std::vector<float> ys{own.b, own.t};
    for (const Rect& f : fronts)
        for (float y : {f.b, f.t})
            if (y > own.b && y < own.t) ys.push_back(y);
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    // Per horizontal band, the part left of the fronts; the fronts come in from the face's side.
    struct Band {
        float b, t, l, r;
    };
    std::vector<Band> bands;
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        const float mid = (ys[i] + ys[i + 1]) / 2;
        float l = own.l, r = own.r;
        for (const Rect& f : fronts) {
            if (mid <= f.b || mid >= f.t || f.r <= l || f.l >= r) continue;
            if (f.l <= l && f.r >= r) l = r;
            else if (f.r >= r) r = f.l;
            else if (f.l <= l) l = f.r;
            else if (f.l - l > r - f.r) r = f.l;  // a front inside the band: keep the wider side
            else l = f.r;
        }
        if (r - l > 1e-3f) bands.push_back({ys[i], ys[i + 1], l, r});
        else if (!bands.empty()) break;  // one connected outline: stop at the first gap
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
    // Repeated points and corners on a straight edge add nothing.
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
