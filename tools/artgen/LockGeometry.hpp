#pragma once
#include <vector>

#include "tools/artgen/Geometry.hpp"

namespace artgen {

// One lock of a piece in head space: it leaves the root, bows out by `bulge` (x) and ends
// at the tip.
struct LockSpec {
    Vec2 root;
    Vec2 tip;
    double bulge = 0;
    double rootWidth = 0.3;
    double tipWidth = 0.2;
    Cubic Curve() const;
};

// The crown cap under the fringe pair: half a dome over the skull, one side of the parting.
struct CapSpec {
    bool present = false;
    double side = -1;  // -1 = left (L1), +1 = right (R1)
};

struct PieceGeometry {
    CapSpec cap;
    std::vector<LockSpec> locks;  // back to front
};

// Slot 1..6 (L1 L2 L3 R1 R2 R3), length 1..4; the R slots mirror the L ones.
PieceGeometry PieceLocks(int slot, int length);
// The single lock that falls when the outer piece of that side is cut from that length.
LockSpec FallingLock(int side, int length);

// Points of the cap outline: outer arc (skull plus volume) then the hairline back.
Polygon CapOutline(double side, double volume);
// The cap's lower edge, temple to parting.
std::vector<Vec2> CapHairline(double side);
// Outer arc only, root to temple, for edge decorations.
std::vector<Vec2> CapArc(double side, double volume, int samples);

}  // namespace artgen
