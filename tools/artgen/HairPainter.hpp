#pragma once
#include <cairo.h>

#include <optional>
#include <vector>

#include "tools/artgen/HairStyle.hpp"
#include "tools/artgen/LockGeometry.hpp"

namespace artgen {

// Draws hair in head space on a neutral base, one family look per style.
class HairPainter {
public:
    HairPainter(const HairStyle& style, const HairInk& ink, double px);

    // A whole piece: the cap (fringe pair only), then its locks back to front.
    void Piece(cairo_t* cr, const PieceGeometry& piece) const;
    // A cut lock, in this style, with a clean cut at its root.
    void CutLock(cairo_t* cr, const LockSpec& lock) const;
    // The mass that hangs behind the head on one side (-1 left, +1 right).
    void BackHair(cairo_t* cr, double side) const;

    struct Stroke {
        std::vector<Vec2> points;
        double widthPx;
        Color colour;
    };
    // A shape of the flat look: union of parts, strokes inside it, strays sticking out.
    struct Drawing {
        std::vector<Polygon> parts;
        std::vector<Stroke> inside;
        std::vector<Stroke> strays;
        double shadePx = 4;
        std::optional<Color> fill;  // the ink's base when empty
        void Append(Drawing&& other);
    };

private:
    Drawing LockDrawing(const LockSpec& lock, unsigned seed, bool cutRoot) const;
    Drawing CapDrawing(double side) const;
    void Paint(cairo_t* cr, const Drawing& d) const;

    Drawing Straight(const LockSpec& l, bool cutRoot, bool wavy) const;
    Drawing Ringlets(const LockSpec& l, bool cutRoot) const;
    Drawing Coils(const LockSpec& l, unsigned seed, bool cutRoot) const;
    Drawing Spirals(const LockSpec& l, bool cutRoot) const;
    Drawing Frizz(const LockSpec& l, unsigned seed, bool cutRoot) const;
    Drawing Puffs(const LockSpec& l, bool cutRoot) const;
    void CoilMarks(Drawing& d, unsigned seed) const;
    // The shade and the sheen band of a straight or wavy piece drawn as one mass.
    void MassLight(Drawing& d, const PieceGeometry& g) const;
    void Finish(Drawing& d, unsigned seed) const;

    HairStyle style_;
    HairInk ink_;
    double px_;
};

}  // namespace artgen
