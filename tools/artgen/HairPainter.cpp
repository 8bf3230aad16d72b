/*
 * Draws cartoon hair with cairo: locks, a crown cap and the back hair are turned into polygons and
 * strokes, then painted as flat, outlined shapes. The family-specific builders sample a spine
 * through the lock and fill a Drawing with outline parts, strokes clipped to the inside, and
 * strays that may stick out. Piece either appends the drawings into one mass or paints them one by
 * one, and Finish has to run after the last part is in and before Paint. Random shapes come from
 * generators seeded by the style, so a given seed repeats the same picture.
 */
#include "tools/artgen/HairPainter.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "tools/artgen/FlatPainter.hpp"

namespace artgen {
namespace {
constexpr double kPi = std::numbers::pi;
// About 100 intervals for a lock 1.2 units long. A larger step saves points but flattens the waves
// that Displace puts on a spine.
constexpr double kStep = 0.012;  // spine sampling (units)

using HalfWidth = std::function<double(double s)>;

// Both edges of a lock around its spine, as one closed polygon.
Polygon Ribbon(const Spine& sp, const HalfWidth& plus, const HalfWidth& minus, double from = 0, double to = -1) {
    // A negative end stands for the full spine, so a computed end that drops below zero also
    // selects the whole length.
    const double end = to < 0 ? sp.Length() : to;
    Polygon a, b;
    // At least two intervals, so a very short range still gives three points on each edge.
    const int n = std::max(2, static_cast<int>((end - from) / kStep));
    for (int i = 0; i <= n; ++i) {
        const double s = from + (end - from) * i / n;
        const Vec2 p = sp.At(s), nn = sp.Normal(s);
        a.push_back(p + nn * plus(s));
        b.push_back(p - nn * minus(s));
    }
    // One edge runs root to tip and the other tip to root. Without the reversal the outline would
    // cross itself like a bow tie.
    std::reverse(b.begin(), b.end());
    a.insert(a.end(), b.begin(), b.end());
    // Paint puts the parts into one path, and parts of opposite winding would cancel out where
    // they overlap.
    MakeCounterClockwise(a);
    return a;
}

// Pushes samples of a spine sideways by d and measures the result afresh. The argument of d is arc
// length on the old spine; a wavy result is longer than its base, so callers must take the length
// from the returned spine.
Spine Displace(const Spine& sp, const std::function<double(double)>& d) {
    std::vector<Vec2> pts;
    const int n = std::max(2, static_cast<int>(sp.Length() / kStep));
    for (int i = 0; i <= n; ++i) {
        const double s = sp.Length() * i / n;
        pts.push_back(sp.At(s) + sp.Normal(s) * d(s));
    }
    return Spine(pts);
}

// Points along the spine at a fixed offset across it, from u0 to u1 of its length.
std::vector<Vec2> Along(const Spine& sp, double u0, double u1, const std::function<double(double s)>& offset) {
    // The ends are fractions of the length, but offset receives arc length. Positive offsets lie
    // on the normal's side: for a lock running straight down the tangent is (0, -1) and the normal
    // (1, 0), so positive is to the right and negative to the left.
    std::vector<Vec2> pts;
    const double L = sp.Length();
    const int n = std::max(2, static_cast<int>((u1 - u0) * L / kStep));
    for (int i = 0; i <= n; ++i) {
        const double s = L * (u0 + (u1 - u0) * i / n);
        pts.push_back(sp.At(s) + sp.Normal(s) * offset(s));
    }
    return pts;
}

// Gives n + 1 points including both ends. Angles are in radians and run counter-clockwise (y up)
// when a1 is larger than a0.
std::vector<Vec2> ArcPoints(Vec2 c, double r, double a0, double a1, int n = 14) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= n; ++i) {
        const double a = a0 + (a1 - a0) * i / n;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

// Changes the winding and leaves the shape where it is. Taking the polygon by value lets a
// temporary be passed through straight into a parts list.
Polygon Rotated(Polygon p) {
    MakeCounterClockwise(p);
    return p;
}

// Angle of a direction, used to orient ellipses across a lock.
double AngleOf(Vec2 v) { return std::atan2(v.y, v.x); }
}  // namespace

// Order within the lists is kept, so later strokes still land over earlier ones. The widest shade
// wins, and the target keeps its own fill whatever o has set.
void HairPainter::Drawing::Append(Drawing&& o) {
    parts.insert(parts.end(), o.parts.begin(), o.parts.end());
    inside.insert(inside.end(), o.inside.begin(), o.inside.end());
    strays.insert(strays.end(), o.strays.begin(), o.strays.end());
    shadePx = std::max(shadePx, o.shadePx);
}

// Dullness is applied once here, before any drawing reads the inks. The light ink takes less of
// it: a dull of 0.5 passes -0.5 for base and shade but -0.4 for light. Outline and detail inks
// stay as given.
HairPainter::HairPainter(const HairStyle& style, const HairInk& ink, double px) : style_(style), ink_(ink), px_(px) {
    if (style_.dull > 0) {
        ink_.base = ink_.base.Lightness(1.0, -style_.dull, 1);
        ink_.shade = ink_.shade.Lightness(1.0, -style_.dull, 1);
        ink_.light = ink_.light.Lightness(1.0, -style_.dull * 0.8, 1);
    }
}

namespace {
// Exact comparison is enough: a tiny difference merely starts a new run in StrokeRuns and costs
// one more stroke call.
bool SameInk(const HairPainter::Stroke& a, const HairPainter::Stroke& b) {
    return a.widthPx == b.widthPx && a.colour.r == b.colour.r && a.colour.g == b.colour.g && a.colour.b == b.colour.b &&
           a.colour.a == b.colour.a;
}

// Strokes in a row that share width and colour go out as one path: the same picture for
// opaque ink, and far fewer rasterising passes for textured hair.
void StrokeRuns(cairo_t* cr, const std::vector<HairPainter::Stroke>& strokes) {
    // Only neighbours are joined, which keeps the painting order. Inks in the order A A B A go out
    // as three strokes, not two.
    for (size_t i = 0; i < strokes.size();) {
        size_t j = i;
        cairo_new_path(cr);
        while (j < strokes.size() && SameInk(strokes[i], strokes[j])) AddPolyline(cr, strokes[j++].points);
        StrokeDevice(cr, strokes[i].widthPx, strokes[i].colour);
        i = j;
    }
}
}  // namespace

// The order is what makes the look: outlines first, then strays, then the fill that hides their
// inner halves and roots, and last the inside strokes, clipped to the parts.
void HairPainter::Paint(cairo_t* cr, const Drawing& d) const {
    const PathFn all = [&d](cairo_t* c) {
        for (const auto& part : d.parts) AddPolygon(c, part);
    };
    // A fat stroke under the fill leaves one clean outline round the union of the parts.
    // Each part on its own: cairo strokes many small overlapping paths much faster apart.
    for (const auto& part : d.parts) {
        // The stroke is centred on the edge and the fill covers its inner half, hence the doubled
        // width: an outline of 3 px is stroked at 6 px and 3 px stay visible. Lines between
        // overlapping parts vanish under the fill.
        cairo_new_path(cr);
        AddPolygon(cr, part);
        StrokeDevice(cr, ink_.outlineWidth * 2, ink_.outline);
    }
    StrokeRuns(cr, d.strays);
    FlatStyle st;
    // No outline is set in the style, since the outline is already down; one from PaintFlat would
    // be a second one on top.
    st.fill = d.fill.value_or(ink_.base);
    st.shade = d.shadePx;
    // A drawing with its own fill gets a shade made from that fill, so the crescent matches it
    // instead of the style's base ink.
    st.shadeColor = d.fill ? d.fill->Lightness(0.85, 0, 1) : ink_.shade;
    PaintFlat(cr, all, st);
    // The clip must end with this drawing. Cairo clips can only shrink until they are restored, so
    // without save and restore the next piece would be cut to this one's shape.
    cairo_save(cr);
    cairo_new_path(cr);
    all(cr);
    cairo_clip(cr);
    StrokeRuns(cr, d.inside);
    cairo_restore(cr);
}

// Cap first, then locks in their given order, so locks lie over the crown and later locks over
// earlier ones. Unmerged pieces repeat the full Paint per lock, which gives each lock its own
// outline.
void HairPainter::Piece(cairo_t* cr, const PieceGeometry& g) const {
    if (style_.merged) {
        // The whole piece is one mass with one outline; its locks show as strands inside it.
        Drawing all;
        if (g.cap.present) all.Append(CapDrawing(g.cap.side));
        // Each lock gets its own seed, 31 apart, so neighbours with random texture don't look like
        // copies. The unmerged loop below uses the same seeds, so lock shapes don't depend on
        // merging.
        for (size_t i = 0; i < g.locks.size(); ++i) all.Append(LockDrawing(g.locks[i], style_.seed + 31 * static_cast<unsigned>(i), false));
        if (style_.family == HairFamily::Straight || style_.family == HairFamily::Waves) MassLight(all, g);
        // Called once on the joined drawing, not per lock, because CoilMarks lays its grid over
        // the bounds of the parts present at that moment.
        Finish(all, style_.seed);
        Paint(cr, all);
        return;
    }
    if (g.cap.present) {
        Drawing cap = CapDrawing(g.cap.side);
        // The offset keeps the cap's coil marks from repeating those of the first lock, which uses
        // the plain seed.
        Finish(cap, style_.seed + 5);
        Paint(cr, cap);
    }
    for (size_t i = 0; i < g.locks.size(); ++i) {
        const unsigned seed = style_.seed + 31 * static_cast<unsigned>(i);
        Drawing lock = LockDrawing(g.locks[i], seed, false);
        Finish(lock, seed);
        Paint(cr, lock);
    }
}

// Adds a broad inner shade and a sheen across the whole group. Pieces with a cap or without locks
// are left unchanged.
void HairPainter::MassLight(Drawing& d, const PieceGeometry& g) const {
    if (g.locks.empty()) return;
    // Sorting works on a copy: the band must run from left to right, while the piece's own order
    // decides which lock lies on top.
    std::vector<LockSpec> locks = g.locks;
    std::sort(locks.begin(), locks.end(), [](const LockSpec& a, const LockSpec& b) { return a.root.x < b.root.x; });
    auto at = [](const LockSpec& l, double u) {
        const Spine sp = Spine::FromCubic(l.Curve(), 0.01);
        return sp.At(u * sp.Length());
    };
    // The sum of the outermost root positions tells the side of the head. Roots at -0.9 and -0.3
    // give -1.2, so the piece is on the left and its rightmost lock, at -0.3, is the inner one.
    const bool left = locks.front().root.x + locks.back().root.x <= 0;
    const LockSpec& inner = left ? locks.back() : locks.front();
    std::vector<Stroke> under;
    // The darker inner shade: down the side that faces the face, where the hair turns away.
    if (!g.cap.present) {
        const Spine sp = Spine::FromCubic(inner.Curve(), 0.01);
        // For a lock that hangs down, a positive offset is to the right, so this sign moves the
        // shade towards the middle on both sides.
        const double in = left ? 1 : -1;
        const double w = inner.rootWidth * style_.width;
        // Dividing by px_ turns units into device pixels, with a floor for thin locks. With w =
        // 0.4 and px_ = 0.01 the stroke is 0.12 / 0.01 = 12 px wide.
        under.push_back({Along(sp, 0.0, 0.96, [&](double) { return in * 0.34 * w; }), std::max(5.0, 0.3 * w / px_), ink_.shade});
    }
    // One sheen band across the piece, high up where the light falls; the crown has its own.
    if (!g.cap.present) {
        std::vector<Vec2> band;
        // A fraction of the length, so short locks carry the band relatively lower. A straight
        // lock 2 units long has it 0.54 below the root, one of length 1 has it at 0.42.
        const double u = (locks.front().root - locks.front().tip).Length() > 1.2 ? 0.27 : 0.42;
        const Vec2 first = at(locks.front(), u), last = at(locks.back(), u);
        // Normalized returns a zero vector when both points coincide and a unit vector otherwise,
        // so the length test below tells the two cases apart.
        Vec2 side = (last - first).Normalized();
        if (side.Length() < 0.5) side = (locks.front().tip - locks.front().root).Normalized().Perp();  // a lone lock
        // The band runs 0.3 past the outer locks at both ends so that it reaches the edges; the
        // clip in Paint trims what sticks out.
        band.push_back(first - side * 0.3);
        for (const auto& l : locks) band.push_back(at(l, u) + Vec2{0, 0.02});
        band.push_back(last + side * 0.3);
        under.push_back({SmoothOpen(band, 8), std::max(6.0, 0.12 / px_), ink_.light});
        std::vector<Vec2> thin;
        for (const auto& l : locks) thin.push_back(at(l, u + 0.07));
        // A lone lock yields one point, which makes no line.
        if (thin.size() >= 2) under.push_back({SmoothOpen(thin, 8), std::max(2.0, 0.025 / px_), ink_.light});
    }
    // Goes in front of the strokes already there, so the strand lines stay visible on top of the
    // shade and the sheen.
    d.inside.insert(d.inside.begin(), under.begin(), under.end());
}

// Draws a single lock with a flat root end instead of a rounded one, using the plain style seed.
void HairPainter::CutLock(cairo_t* cr, const LockSpec& lock) const {
    Drawing d = LockDrawing(lock, style_.seed, true);
    if (style_.family == HairFamily::Straight || style_.family == HairFamily::Waves) {
        // MassLight works on pieces, so the lock is wrapped in a piece of its own. First and last
        // lock are then the same, which is the case its sideways fallback handles.
        PieceGeometry one;
        one.locks = {lock};
        MassLight(d, one);
    }
    Finish(d, style_.seed);
    Paint(cr, d);
}

// Does nothing for the other families. Run it once per drawing: a second call would add a second
// layer of marks.
void HairPainter::Finish(Drawing& d, unsigned seed) const {
    // Coil texture is laid over the finished outline so merged masses get one even grid.
    if (style_.family == HairFamily::Coils) CoilMarks(d, seed);
}

// The seed matters only to Coils and Frizz; the other families draw the same lock whatever it is.
HairPainter::Drawing HairPainter::LockDrawing(const LockSpec& l, unsigned seed, bool cutRoot) const {
    switch (style_.family) {
        case HairFamily::Straight: return Straight(l, cutRoot, false);
        case HairFamily::Waves: return Straight(l, cutRoot, true);
        case HairFamily::Ringlets: return Ringlets(l, cutRoot);
        case HairFamily::Coils: return Coils(l, seed, cutRoot);
        case HairFamily::Spirals: return Spirals(l, cutRoot);
        case HairFamily::Frizz: return Frizz(l, seed, cutRoot);
        case HairFamily::Puffs: return Puffs(l, cutRoot);
    }
    // Each case returns, so this serves a value outside the cases and yields an empty drawing.
    return {};
}

HairPainter::Drawing HairPainter::Straight(const LockSpec& l, bool cutRoot, bool wavy) const {
    Drawing d;
    const Spine base = Spine::FromCubic(l.Curve(), 0.01);
    // A short lock (a fringe) only bends where a long one waves, so it never curls into a loop.
    const double shortness = std::clamp(base.Length() / 1.2, 0.7, 1.0);
    // Amplitude and period shrink together, so the wave keeps its proportions. A base length of
    // 0.9 scales both by 0.75; below 0.84 the factor stays at 0.7.
    const double amp = style_.amp * shortness, period = style_.period * shortness;
    const Spine sp = wavy ? Displace(base,
                                     [&](double s) {
                                         // The wave starts 0.08 from the root and reaches full
                                         // strength at 0.43. Squaring makes the start gentle:
                                         // halfway, at 0.255, the swing is a quarter of the
                                         // amplitude. The root thus stays where the lock is
                                         // attached.
                                         const double ramp = std::clamp((s - 0.08) / 0.35, 0.0, 1.0);
                                         return amp * ramp * ramp * std::sin(2 * kPi * (s - 0.08) / period);
                                     })
                          : base;
    // Measured on the waved spine, which is longer than the base; width and taper would otherwise
    // end too early.
    const double len = sp.Length();
    auto W = [&](double s) { return Lerp(l.rootWidth, l.tipWidth, std::clamp(s / len, 0.0, 1.0)) * style_.width; };
    // Full width most of the way, then a soft point: neighbours overlap into one mass, and the
    // ends part into a few rounded tips.
    const HalfWidth half = [&](double s) {
        const double u = std::clamp(s / len, 0.0, 1.0);
        double w = W(s);
        const double tip = len < 1.0 ? 0.6 : 0.55;  // rounded ends that overlap: a soft, scalloped edge
        // The factor is 1 at u = 0.8, so the taper joins without a step, and falls to tip at the
        // end. A long lock 0.4 wide at its end is drawn 0.22 wide there.
        if (u > 0.8) w *= tip + (1 - tip) * std::pow((1 - u) / 0.2, 0.75);
        return w / 2;
    };
    d.parts.push_back(Ribbon(sp, half, half));
    // Rounds off the root where the ribbon would end square. A cut lock leaves it out to show the
    // straight cut.
    if (!cutRoot) d.parts.push_back(Circle(sp.At(0), W(0) / 2));
    // The radius equals the ribbon's half width at the end, so the round tip meets both edges. It
    // reaches past the spine's end by that radius.
    d.parts.push_back(Circle(sp.At(len), half(len), 16));
    // A strand line down the lock, off its middle: side by side they read as strands of one mass.
    const double in = l.root.x + l.tip.x <= 0 ? 1 : -1;
    // The offset is 0.36 of the full width, with the edge at 0.5. For a hanging lock the sign
    // places the line on the side away from the middle of the head.
    d.inside.push_back({Along(sp, 0.14, 0.84, [&](double s) { return -in * 0.36 * half(s) * 2; }), 1.6, ink_.detail});
    // A wave catches the eye along its crests: a second, shorter strand follows them.
    if (wavy) d.inside.push_back({Along(sp, 0.3, 0.78, [&](double s) { return in * 0.12 * half(s) * 2; }), 1.4, ink_.detail});
    return d;
}

HairPainter::Drawing HairPainter::Ringlets(const LockSpec& l, bool cutRoot) const {
    Drawing d;
    const Spine sp = Spine::FromCubic(l.Curve(), 0.01);
    const double L = sp.Length();
    auto W = [&](double s) { return Lerp(l.rootWidth, l.tipWidth, std::clamp(s / L, 0.0, 1.0)) * style_.width; };
    // A smooth stretch before the first turn: 0.2 for long locks, 30% of shorter ones, so a lock
    // of 0.5 keeps 0.35 for its turns.
    const double s0 = std::min(0.2, 0.3 * L);
    // Beyond the smooth start the ribbon is just a core that closes gaps between turns; the
    // ellipses below form the visible edge.
    d.parts.push_back(Ribbon(sp, [&](double s) { return W(s) * (s < s0 ? 0.5 : 0.32); },
                             [&](double s) { return W(s) * (s < s0 ? 0.5 : 0.32); }));
    if (!cutRoot) d.parts.push_back(Circle(sp.At(0), W(0) / 2));
    // Rounds to whole turns and then fits the pitch to the length. With L = 2, s0 = 0.2 and a
    // period of 0.25, 7.2 becomes 7 turns of 0.257. The period must not be zero.
    const int n = std::max(1, static_cast<int>(std::lround((L - s0) / style_.period)));
    const double p = (L - s0) / n;
    std::vector<Stroke> creases, lights;
    for (int k = 0; k < n; ++k) {
        const double s = s0 + p * (k + 0.5);
        const Vec2 t = sp.Tangent(s), nn = sp.Normal(s);
        const Vec2 c = sp.At(s) + nn * (k % 2 ? 0.014 : -0.014);
        const double w = W(s), rx = w / 2 * 1.12, ry = p * 0.64;
        // The ellipse lies across the lock, with rx along the normal. Its extent along the lock is
        // 1.28 times the pitch, so neighbouring turns overlap and leave no gap.
        d.parts.push_back(Rotated(Ellipse(c, rx, ry, 32, AngleOf(nn))));
        // The lower rim of each turn shows as a curved line: stacked turns read as a ringlet.
        creases.push_back({SmoothOpen({c - nn * (rx * 0.92) + t * (0.05 * p), c + t * (ry * 0.88) + nn * (0.1 * rx),
                                       c + nn * (rx * 0.92) - t * (0.12 * p)},
                                      6),
                           2.0, ink_.outline.Lightness(1.25, 0, 1)});
        lights.push_back({SmoothOpen({c - nn * (rx * 0.6) + t * (0.05 * p), c - nn * (rx * 0.35) - t * (0.3 * p),
                                      c - t * (ry * 0.55)},
                                     6),
                          std::max(2.5, 0.07 * w / px_), ink_.light});
    }
    // Creases go over the lights. Keeping the two kinds apart also lets StrokeRuns draw the
    // creases as one path, since they share width and ink.
    d.inside.insert(d.inside.end(), lights.begin(), lights.end());
    d.inside.insert(d.inside.end(), creases.begin(), creases.end());
    return d;
}

// Covers the bounding box of the parts with small open rings. Marks outside the hair are cut off
// by the clip in Paint, so no test against the outline is needed.
void HairPainter::CoilMarks(Drawing& d, unsigned seed) const {
    // The bounds start inside out, so the first point sets them. Without parts the row loop ends
    // before its first pass.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& part : d.parts)
        for (const auto& p : part) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
    Rng rng(seed * 7 + 3);
    // The radius must be above zero, because both loops advance by multiples of this spacing.
    const double g = style_.radius * 1.3;
    int row = 0;
    for (double y = y1 - g * 0.5; y > y0; y -= g * 0.87, ++row) {
        // Odd rows shift by half a spacing, and rows lie 0.87 apart, close to the height of an
        // equilateral triangle, which gives an even, brick-like spread.
        for (double x = x0 + (row % 2 ? g * 0.5 : 0); x < x1; x += g) {
            // Up to a fifth of the spacing of jitter breaks the grid. Braces evaluate left to
            // right, so the x draw comes before the y draw on any compiler.
            const Vec2 c{x + rng.Range(-0.2, 0.2) * g, y + rng.Range(-0.2, 0.2) * g};
            const double a0 = rng.Range(0, 2 * kPi);
            d.inside.push_back({ArcPoints(c, style_.radius * 0.5, a0, a0 + 1.55 * kPi, 10), 2.0, ink_.outline.Lightness(1.2, 0, 1)});
        }
    }
}

HairPainter::Drawing HairPainter::Coils(const LockSpec& l, unsigned seed, bool cutRoot) const {
    Drawing d;
    const Spine sp = Spine::FromCubic(l.Curve(), 0.01);
    const double L = sp.Length();
    auto W = [&](double s) { return Lerp(l.rootWidth, l.tipWidth, std::clamp(s / L, 0.0, 1.0)) * style_.width; };
    const HalfWidth half = [&](double s) { return W(s) / 2; };
    const double r = style_.radius;
    d.parts.push_back(Ribbon(sp, half, half));
    if (!cutRoot) d.parts.push_back(Circle(sp.At(0), W(0) / 2));
    // The tip bumps sit inside the length so the coils end where the length says.
    d.parts.push_back(Circle(sp.At(L) - sp.Tangent(L) * r, W(L) / 2));
    Rng rng(seed);
    // Bumps are about two radii wide at a step of 1.15 radii, so they overlap. A cut lock starts
    // one radius in to keep the flat end mostly clear. The radius must be positive for the loop to
    // end.
    for (double s = cutRoot ? r : 0.04; s < L - r; s += r * 1.15) {
        for (int side : {-1, 1}) {
            // The centre lies 0.2 radii inside the edge, so a bump of 0.1 stands out by about
            // 0.08.
            const Vec2 c = sp.At(s) + sp.Normal(s) * (side * (W(s) / 2 - r * 0.2)) + Vec2{rng.Range(-0.01, 0.01), rng.Range(-0.01, 0.01)};
            d.parts.push_back(Circle(c, r * rng.Range(0.85, 1.15), 20));
        }
    }
    for (int k = 0; k < 5; ++k) {
        // A fan of five bumps around straight down, 1.1 radians to either side. The angles are
        // fixed in space and don't follow the lock's direction.
        const double a = -kPi / 2 + (k - 2) * 0.55;
        const Vec2 tipC = sp.At(L) - sp.Tangent(L) * (r * 1.1);
        d.parts.push_back(Circle(tipC + Vec2{std::cos(a), std::sin(a)} * (W(L) * 0.42), r, 20));
    }
    d.shadePx = 5;
    d.inside.push_back({Along(sp, 0.05, 0.45, [&](double s) { return -0.26 * W(s); }), std::max(3.0, 0.12 * W(0) / px_), ink_.light});
    return d;
}

HairPainter::Drawing HairPainter::Spirals(const LockSpec& l, bool cutRoot) const {
    Drawing d;
    const Spine sp = Spine::FromCubic(l.Curve(), 0.01);
    const double L = sp.Length();
    auto W = [&](double s) { return Lerp(l.rootWidth, l.tipWidth, std::clamp(s / L, 0.0, 1.0)) * style_.width; };
    auto R = [&](double s) { return style_.radius * style_.width * Lerp(1.0, 0.82, std::clamp(s / L, 0.0, 1.0)); };
    d.parts.push_back(Ribbon(sp, [&](double s) { return W(s) * 0.34; }, [&](double s) { return W(s) * 0.34; }));
    if (!cutRoot) d.parts.push_back(Circle(sp.At(0), W(0) / 2));
    std::vector<double> centres;
    const double stop = std::min(0.3, 0.35 * L);
    // Placed from the tip upwards so that the last coil ends close to the lock's length. With a
    // scaled radius of 0.2 and L = 2 the first centre is at 1.836 and the next near 1.544. Steps
    // of 1.75 radii make neighbours overlap; the radius must be positive.
    for (double s = L - R(L); s >= stop; s -= 1.75 * R(s)) centres.push_back(s);
    // A lock too short for the loop still gets one coil, in its lower half.
    if (centres.empty()) centres.push_back(std::max(L * 0.5, L - R(L)));
    std::vector<Stroke> lights, spirals;
    for (size_t k = 0; k < centres.size(); ++k) {
        const double s = centres[k];
        // Alternates from the tip upwards. It moves the coil to one side of the spine and also
        // sets the direction in which its spiral turns.
        const double alt = k % 2 ? 1 : -1;
        const double rr = R(s);
        const Vec2 c = sp.At(s) + sp.Normal(s) * (alt * 0.14 * W(s));
        d.parts.push_back(Circle(c, rr, 44));
        lights.push_back({ArcPoints(c, rr * 0.74, kPi * 0.58, kPi * 0.95, 10), std::max(3.0, rr * 0.16 / px_), ink_.light});
        std::vector<Vec2> spiral;
        const double turns = 1.3, phase = alt > 0 ? 0 : kPi;
        for (int i = 0; i <= 60; ++i) {
            const double f = i / 60.0, a = f * turns * 2 * kPi;
            // Grows from the centre to 0.64 of the coil radius over 1.3 turns, which stays inside
            // the light arc at 0.74.
            const double r = rr * 0.64 * std::pow(f, 0.8);
            spiral.push_back(c + Vec2{std::cos(alt * a + phase), std::sin(alt * a + phase)} * r);
        }
        spirals.push_back({spiral, 2.2, ink_.outline.Lightness(1.2, 0, 1)});
    }
    d.inside.insert(d.inside.end(), lights.begin(), lights.end());
    d.inside.insert(d.inside.end(), spirals.begin(), spirals.end());
    d.shadePx = 5;
    return d;
}

HairPainter::Drawing HairPainter::Frizz(const LockSpec& l, unsigned seed, bool cutRoot) const {
    Drawing d;
    // One generator feeds the whole lock in sequence, so adding, removing or moving a draw changes
    // everything drawn after it.
    Rng rng(seed * 13 + 5);
    const double amp = style_.amp;
    const Spine base = Spine::FromCubic(l.Curve(), 0.01);
    // The lock wanders: a random walk across it, smoothed between knots.
    std::vector<double> knots;
    for (int i = 0; i < 64; ++i) knots.push_back(rng.Range(-1, 1) * amp * 0.7);
    const double knotStep = 0.17;
    const Spine sp = Displace(base, [&](double s) {
        const double f = s / knotStep;
        // Holding the index at the last pair keeps i + 1 in range. The 64 knots at 0.17 cover
        // 10.71 units of length.
        const size_t i = std::min<size_t>(static_cast<size_t>(f), knots.size() - 2);
        const double t = f - static_cast<double>(i);
        // Eases in and out between knots, so the path has no corner where two segments meet.
        const double e = t * t * (3 - 2 * t);
        // The last factor fades the wandering in over the first 0.2, which keeps the root in
        // place.
        return Lerp(knots[i], knots[i + 1], e) * std::min(1.0, s / 0.2);
    });
    const double L = sp.Length();
    std::vector<double> bulges;
    for (int i = 0; i < 64; ++i) bulges.push_back(rng.Range(0.85, 1.25));
    auto W = [&](double s) {
        const double f = s / 0.3;
        const size_t i = std::min<size_t>(static_cast<size_t>(f), bulges.size() - 2);
        const double wob = Lerp(bulges[i], bulges[i + 1], f - static_cast<double>(i));
        return Lerp(l.rootWidth, l.tipWidth, std::clamp(s / L, 0.0, 1.0)) * style_.width * wob;
    };
    // Soft lumps, not spikes: a few uneven bulges each side, joined by a smooth curve.
    Polygon plus, minus;
    for (double s = 0; s <= L; s += rng.Range(0.1, 0.15)) {
        const Vec2 p = sp.At(s), nn = sp.Normal(s);
        // Lumps grow from nothing at the root to full size at 0.15, so the top joins its root
        // circle smoothly.
        const double grow = std::min(1.0, s / 0.15);
        plus.push_back(p + nn * (W(s) / 2 + rng.Range(0.1, 1.0) * amp * grow));
        minus.push_back(p - nn * (W(s) / 2 + rng.Range(0.1, 1.0) * amp * grow));
    }
    const Vec2 tip = sp.At(L), t = sp.Tangent(L), nn = sp.Normal(L);
    std::vector<Vec2> ends;
    // The end breaks into three rounded tufts.
    for (int i = 0; i <= 4; ++i) {
        // Runs from the plus edge through the middle to the minus edge. Even steps reach out as
        // tufts, odd ones fall back as notches about 0.05 to 0.1 behind them.
        const double across = W(L) / 2 * (1 - i / 2.0);
        const double reach = i % 2 ? -0.05 : rng.Range(0.0, 0.05);
        ends.push_back(tip + nn * across + t * (reach - 0.04));
    }
    // Down one side, across the end and back up the other: this order keeps the outline from
    // crossing over itself.
    Polygon poly = plus;
    poly.insert(poly.end(), ends.begin(), ends.end());
    poly.insert(poly.end(), minus.rbegin(), minus.rend());
    // Lumps near a slanted tip would hang below it; squash them so the length still reads.
    const double floorY = tip.y - 0.05;
    // Keeps a quarter of the overhang. With the tip at -1 the floor is -1.05, and a point at -1.25
    // moves to -1.10. It happens before smoothing so that the curve rounds off the squashed points
    // too.
    for (auto& q : poly)
        if (q.y < floorY) q.y = floorY - (floorY - q.y) * 0.25;
    poly = SmoothClosed(poly, 6);
    MakeCounterClockwise(poly);
    d.parts.push_back(poly);
    if (!cutRoot) d.parts.push_back(Circle(sp.At(0), W(0) / 2));
    // Longer locks get more: L = 2 gives 2 + 3 plus a random 0 or 1, so five or six.
    const int strays = 2 + static_cast<int>(L * 1.5) + static_cast<int>(rng.Range(0, 1.99));
    for (int i = 0; i < strays; ++i) {
        const double s = rng.Range(0.05, 1.0) * L;
        const double side = rng.Next() < 0.5 ? -1 : 1;
        // The start lies well inside the edge; the fill painted over the strays hides that part,
        // so they seem to grow out of the mass.
        const Vec2 start = sp.At(s) + sp.Normal(s) * (side * W(s) * 0.3);
        const double a = AngleOf(sp.Normal(s) * side) + rng.Range(-0.9, 0.9);
        const double len = rng.Range(0.12, 0.26);
        Vec2 dir{std::cos(a), std::sin(a)};
        // Strays stick out sideways or up, never past the tip: the length must still read.
        if ((start + dir * len).y < tip.y || start.y < tip.y + 0.1) dir.y = std::abs(dir.y);
        const double kink = rng.Range(-0.06, 0.06);
        d.strays.push_back({SmoothOpen({start, start + dir * (len * 0.4) + dir.Perp() * kink, start + dir * (len * 0.75) - dir.Perp() * kink,
                                        start + dir * len},
                                       5),
                            1.6, ink_.outline});
    }
    d.inside.push_back({Along(sp, 0.08, 0.24, [&](double s) { return -0.26 * W(s); }), std::max(3.0, 0.1 * W(0) / px_), ink_.light});
    d.inside.push_back({Along(sp, 0.32, 0.44, [&](double s) { return -0.18 * W(s); }), std::max(3.0, 0.08 * W(0) / px_), ink_.light});
    // Strand lines that wander a little: tousled, never zigzag.
    const int strands = 3 + static_cast<int>(L / 0.35);
    for (int i = 0; i < strands; ++i) {
        const double s = rng.Range(0.05, 0.8) * L, span = rng.Range(0.22, 0.4);
        std::vector<Vec2> z;
        for (int j = 0; j < 3; ++j) {
            // A line that begins near the tip could run off the spine; its remaining points are
            // held at the end.
            const double ss = std::min(L, s + j * span / 2);
            z.push_back(sp.At(ss) + sp.Normal(ss) * (W(ss) * rng.Range(-0.3, 0.3)));
        }
        d.inside.push_back({SmoothOpen(z, 8), 1.5, ink_.detail});
    }
    d.shadePx = 6;
    return d;
}

HairPainter::Drawing HairPainter::Puffs(const LockSpec& l, bool cutRoot) const {
    Drawing d;
    const Spine sp = Spine::FromCubic(l.Curve(), 0.01);
    const double L = sp.Length();
    auto R = [&](double s) { return style_.radius * style_.width * Lerp(1.0, 0.8, std::clamp(s / L, 0.0, 1.0)); };
    // A core 0.7 radii wide to each side joins the puffs. It stops half a radius before the tip so
    // its square corners stay hidden inside the last puff.
    d.parts.push_back(Ribbon(sp, [&](double s) { return R(s) * 0.7; }, [&](double s) { return R(s) * 0.7; }, cutRoot ? 0 : 0, L - R(L) * 0.5));
    // With a cut root the first puff starts about at the cut; otherwise it reaches 0.6 radii above
    // the root to cover it.
    const double first = cutRoot ? R(0) * 0.9 : R(0) * 0.4;
    const double last = L - R(L);
    // Rounding up keeps the spacing within 1.05 root radii. For R(0) = 0.2 and L = 1 the centres
    // run from 0.08 to 0.84: 3.62 becomes 4 steps of 0.19, hence five puffs. Very short locks
    // still get two.
    const int n = std::max(1, static_cast<int>(std::ceil((last - first) / (R(0) * 1.05))));
    for (int k = 0; k <= n; ++k) {
        const double s = first + (last - first) * k / n;
        const double rr = R(s);
        // Works out to a fifth of the puff's radius, to alternating sides.
        const Vec2 c = sp.At(s) + sp.Normal(s) * ((k % 2 ? 0.04 : -0.04) * rr / 0.2);
        d.parts.push_back(Circle(c, rr, 44));
        d.inside.push_back({ArcPoints(c, rr * 0.66, kPi * 0.6, kPi * 0.92, 10), std::max(3.5, rr * 0.2 / px_), ink_.light});
    }
    d.shadePx = 7;
    return d;
}

HairPainter::Drawing HairPainter::CapDrawing(double side) const {
    Drawing d;
    const double vol = style_.volume;
    const double r = style_.radius;
    // The two sides get different seeds, so the lumps of one half of the crown don't mirror those
    // of the other.
    Rng rng(style_.seed * 17 + (side > 0 ? 1 : 2));
    switch (style_.family) {
        case HairFamily::Frizz: {
            // A tousled crown: soft uneven lumps and two tufts that stand up.
            std::vector<Vec2> arc = CapArc(side, vol - style_.amp * 0.5, 40);
            std::vector<Vec2> knots;
            for (size_t i = 0; i < arc.size(); i += 4) {
                // Outward is the direction from the origin of user space, so the arc has to
                // surround that point.
                const Vec2 out = arc[i].Normalized();
                const bool tuft = i == 8 || i == 24;
                const double push = tuft ? rng.Range(1.6, 2.1) * style_.amp : rng.Range(0.2, 1.0) * style_.amp;
                knots.push_back(arc[i] + out * push + out.Perp() * (tuft ? -side * 0.05 : 0.0));
                // These indices never meet the tufts at 8 and 24, so strays come from the lower
                // lumps between them.
                if (i % 12 == 4) {
                    const Vec2 a = arc[i] + out * push * 0.6;
                    const double ang = AngleOf(out) + rng.Range(-0.6, 0.6);
                    const Vec2 dir{std::cos(ang), std::sin(ang)};
                    const double len = rng.Range(0.1, 0.18);
                    d.strays.push_back({SmoothOpen({a, a + dir * (len * 0.5) + dir.Perp() * 0.025, a + dir * len}, 5), 1.6, ink_.outline});
                }
            }
            knots.push_back(arc.back());
            Polygon p = SmoothOpen(knots, 8);
            // The hairline follows on from the end of the arc and leads back to its start, closing
            // the crown.
            for (const Vec2 b : CapHairline(side)) p.push_back(b);
            MakeCounterClockwise(p);
            d.parts.push_back(p);
            const auto inner = CapArc(side, vol - 0.28, 20);
            for (size_t i = 2; i + 3 < inner.size(); i += 3)
                d.inside.push_back({SmoothOpen({inner[i], inner[i + 1] + Vec2{0.02, -0.03}, inner[i + 3]}, 6), 1.5, ink_.detail});
            d.shadePx = 6;
            break;
        }
        case HairFamily::Coils: {
            d.parts.push_back(CapOutline(side, vol - r));
            // The arc is pulled in by slightly more than a bump radius to leave room for the bumps
            // that are set on it.
            const auto arc = CapArc(side, vol - r * 1.1, 26);
            for (size_t i = 0; i < arc.size(); ++i) d.parts.push_back(Circle(arc[i], r * rng.Range(0.95, 1.2), 20));
            d.shadePx = 5;
            break;
        }
        case HairFamily::Puffs: {
            d.parts.push_back(CapOutline(side, vol - r));
            auto arc = CapArc(side, vol - r * 1.05, 6);
            arc.pop_back();  // the lowest lobe would hang below the short fringe
            for (const auto& c : arc) {
                d.parts.push_back(Circle(c, r * 1.15, 44));
                d.inside.push_back({ArcPoints(c, r * 0.75, kPi * 0.6, kPi * 0.92, 10), std::max(3.5, r * 0.22 / px_), ink_.light});
            }
            d.shadePx = 7;
            break;
        }
        default: {
            d.parts.push_back(CapOutline(side, vol));
            auto arc = CapArc(side, vol - 0.11, 20);
            // Takes points 3 to 10, so the arc must hold at least 11; the strand line below needs
            // 16 of its own arc.
            d.inside.push_back({std::vector<Vec2>(arc.begin() + 3, arc.begin() + 11), 6, ink_.light});
            // One mass with its fringe: a line across the crown would cut over the fringe locks,
            // so its strand lines run from the parting down towards the fringe instead.
            if (!style_.merged) {
                auto inner = CapArc(side, vol - 0.3, 20);
                d.inside.push_back({std::vector<Vec2>(inner.begin() + 2, inner.begin() + 16), 1.6, ink_.detail});
                break;
            }
            const auto line = CapHairline(side);
            const bool wavy = style_.family == HairFamily::Waves;
            for (const double f : {0.25, 0.5, 0.75}) {
                // Picks arc points 5, 8 and 11 and pulls them slightly inwards, clear of the
                // outline.
                const Vec2 top = arc[static_cast<size_t>(2 + f * 12)] * 0.96;
                // The hairline runs temple to parting, the arc parting to temple: lines side by side.
                const Vec2 end = Lerp(top, Lerp(line[3], line[1], f), 0.75);
                std::vector<Vec2> pts;
                for (int i = 0; i <= 4; ++i) {
                    const double t = i / 4.0;
                    const Vec2 p = Lerp(top, end, t);
                    // One full wave over five points: the sine is 0, 1, 0, -1, 0, so both ends
                    // stay on the straight line.
                    const double wiggle = wavy ? style_.amp * 0.25 * std::sin(kPi * 2 * t) : 0.0;
                    pts.push_back(p + (end - top).Normalized().Perp() * wiggle);
                }
                d.inside.push_back({SmoothOpen(pts, 6), 1.6, ink_.detail});
            }
            break;
        }
    }
    return d;
}

// One half of the hair behind the head. Its shape is fixed and ignores the style's family; the
// inks are what varies.
void HairPainter::BackHair(cairo_t* cr, double side) const {
    const double s = side;
    // Multiplying x by the side mirrors the shape. The inner edge lies 0.06 across the middle, so
    // the two halves overlap instead of leaving a gap.
    std::vector<Vec2> pts = {{s * -0.06, 1.32}, {s * 0.7, 1.44},  {s * 1.36, 1.0},   {s * 1.64, 0.1},
                             {s * 1.7, -1.2},   {s * 1.64, -2.3}, {s * 1.1, -2.48},  {s * 0.5, -2.1},
                             {s * -0.06, -1.7}};
    Drawing d;
    // Mirroring reverses the direction of the points: they run clockwise for side 1 and
    // counter-clockwise for -1, so the winding is settled here.
    d.parts.push_back(Rotated(SmoothClosed(pts, 14)));
    // Based on the shade ink, so the back hair sets itself off from the locks drawn in the base
    // ink.
    d.fill = ink_.shade.Lightness(1.0, 0.06, 1);
    d.shadePx = 6;
    for (double x : {0.55, 1.0, 1.35}) {
        d.inside.push_back({SmoothOpen({{s * x * 0.8, 0.9}, {s * x * 1.05, -0.5}, {s * x, -2.0}}, 10), 1.6, ink_.shade.Lightness(0.85, 0, 1)});
    }
    Paint(cr, d);
}

}  // namespace artgen
