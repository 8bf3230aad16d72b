/*
 * Works out where the locks and the crown cap lie in head space. Only left pieces are written out,
 * with tip heights taken from the layout tables by length, and right pieces come from negating x.
 */
#include "tools/artgen/LockGeometry.hpp"

#include <algorithm>
#include <numbers>

#include "content/art/HairLayout.hpp"

namespace artgen {
namespace lay = salon::art;

Cubic LockSpec::Curve() const {
    const Vec2 d = tip - root;
    const double reach = std::min(1.0, d.Length());
    // Locks shorter than one unit bow less: at length 0.5 a bulge of -0.12 moves the first control
    // point by only -0.06.
    const Vec2 c1 = root + d * 0.3 + Vec2{bulge * reach, 0.05 * reach};
    const Vec2 c2 = root + d * 0.7 + Vec2{bulge * 0.4 * reach, 0};
    return {root, c1, c2, tip};
}

namespace {
PieceGeometry LeftPiece(int kind, int length) {
    // Lengths count from 1 and the tables from 0; the clamp makes length 0 read the first entry.
    const int li = std::clamp(length, 1, lay::kLengthCount) - 1;
    const double f = lay::kFringeTipY[li];
    const double t = lay::kTipY[li];
    PieceGeometry g;
    switch (kind) {
        case 1: {
            g.cap.present = true;
            g.cap.side = -1;
            const double temple = f - 0.2;  // beside the eyes, never over them
            g.locks = {
                {{-0.78, 1.1}, {-1.06, temple}, -0.12, 0.34, 0.2},
                {{-0.52, 1.28}, {-0.8, f + 0.07}, -0.1, 0.36, 0.22},
                {{-0.26, 1.34}, {-0.5, f}, -0.08, 0.36, 0.22},
                {{0.02, 1.34}, {-0.19, f + 0.05}, -0.05, 0.36, 0.22},
            };
            break;
        }
        case 2:
            g.locks = {
                {{-1.12, 0.78}, {-1.28, t + 0.06}, -0.1, 0.3, 0.2},
                {{-0.98, 0.9}, {-1.1, t}, -0.1, 0.3, 0.2},
                {{-0.84, 0.94}, {-0.92, t + 0.05}, -0.08, 0.3, 0.19},
            };
            break;
        default:
            g.locks = {
                {{-1.2, 0.96}, {-1.72, t + 0.1}, -0.24, 0.34, 0.22},
                {{-1.1, 1.1}, {-1.58, t}, -0.2, 0.34, 0.22},
                {{-1.0, 1.16}, {-1.42, t + 0.08}, -0.15, 0.34, 0.22},
            };
            break;
    }
    return g;
}

LockSpec Mirror(LockSpec l) {
    l.root.x = -l.root.x;
    l.tip.x = -l.tip.x;
    // The bulge is an offset in x, so it must flip with the ends or the lock would bow the wrong
    // way.
    l.bulge = -l.bulge;
    return l;
}
}  // namespace

PieceGeometry PieceLocks(int slot, int length) {
    const bool right = slot > 3;
    // Slots 4 to 6 reuse kinds 1 to 3, so slot 5 is the mirror of slot 2.
    PieceGeometry g = LeftPiece(right ? slot - 3 : slot, length);
    if (right) {
        g.cap.side = 1;
        for (auto& l : g.locks) l = Mirror(l);
    }
    return g;
}

LockSpec FallingLock(int side, int length) {
    const int li = std::clamp(length, 1, lay::kLengthCount) - 1;
    const double h = lay::kLockHeight[li];
    // Root and tip lie half the height above and below y = 0, so the lock is centred vertically on
    // its own origin.
    LockSpec l{{0, h / 2}, {0.06, -h / 2}, -0.12, 0.3, 0.16};
    return side == 0 ? l : Mirror(l);
}

std::vector<Vec2> CapArc(double side, double volume, int samples) {
    std::vector<Vec2> pts;
    const double rx = lay::kHeadRadiusX + volume, ry = lay::kHeadRadiusY + volume;
    // From just past the parting round to the temple.
    for (int i = 0; i <= samples; ++i) {
        // For side -1 the arc starts at x = 0.07 rx, slightly across the centre line, and ends at
        // x = -0.88 rx. It yields samples + 1 points.
        const double deg = 86 + (152 - 86) * static_cast<double>(i) / samples;
        const double a = deg * std::numbers::pi / 180;
        // cos runs from a little past the parting to the far side; side flips it.
        pts.push_back({-side * rx * std::cos(a), ry * std::sin(a)});
    }
    return pts;
}

std::vector<Vec2> CapHairline(double side) {
    // Above the temple: lower down the side pieces take over, and the fringe locks give
    // the pair its length.
    const double s = side;
    return {{s * 0.98, 0.64}, {s * 0.8, 0.84}, {s * 0.4, 0.98}, {-s * 0.06, 1.02}};
}

Polygon CapOutline(double side, double volume) {
    Polygon p = CapArc(side, volume, 28);
    for (const auto& b : CapHairline(side)) p.push_back(b);
    // The arc ends at the temple, where the hairline starts, so the two form one ring. Mirroring
    // reverses its direction, hence the turn for one of the sides.
    MakeCounterClockwise(p);
    return p;
}

}  // namespace artgen
