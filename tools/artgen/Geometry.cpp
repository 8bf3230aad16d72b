/*
 * Builds the plane geometry the artwork is drawn from: cubic curves, paths measured by arc length,
 * ellipses, smoothed point lists and repeatable random numbers. A curve is sampled into points,
 * the spine stores the running distance to them, and later position and tangent lookups
 * interpolate in that table. The directions assume y points up.
 */
#include "tools/artgen/Geometry.hpp"

#include <algorithm>
#include <numbers>

namespace artgen {

Vec2 Cubic::At(double t) const {
    const double u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

Spine::Spine(const std::vector<Vec2>& points) : points_(points) {
    dist_.reserve(points_.size());
    double d = 0;
    for (size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) d += (points_[i] - points_[i - 1]).Length();
        dist_.push_back(d);
    }
    length_ = d;
}

// The control polygon is at least as long as the curve, so the intervals average no more than
// about half a step. A polygon 1.5 long with step 0.01 gives about 300 intervals.
Spine Spine::FromCubic(const Cubic& c, double step) {
    // Oversample in t, then the arc-length lookup does the even spacing.
    std::vector<Vec2> pts;
    const double rough = (c.p1 - c.p0).Length() + (c.p2 - c.p1).Length() + (c.p3 - c.p2).Length();
    const int n = std::max(8, static_cast<int>(rough / step) * 2);
    for (int i = 0; i <= n; ++i) pts.push_back(c.At(static_cast<double>(i) / n));
    return Spine(pts);
}

Vec2 Spine::At(double s) const {
    if (points_.empty()) return {};
    if (s <= 0) return points_.front();
    if (s >= length_) return points_.back();
    // The early returns leave 0 < s < length_, so the search lands past the first entry and before
    // the end, and i - 1 is valid. Repeated points share a distance and are skipped together.
    const auto it = std::upper_bound(dist_.begin(), dist_.end(), s);
    const size_t i = static_cast<size_t>(it - dist_.begin());
    const double span = dist_[i] - dist_[i - 1];
    const double t = span > 1e-12 ? (s - dist_[i - 1]) / span : 0;
    return Lerp(points_[i - 1], points_[i], t);
}

Vec2 Spine::Tangent(double s) const {
    const double h = std::min(0.02, std::max(length_ * 0.01, 1e-4));
    Vec2 a = At(std::max(0.0, s - h));
    Vec2 b = At(std::min(length_, s + h));
    Vec2 t = (b - a).Normalized();
    // Normalized gives length 1 or 0, so this catches an empty or zero-length spine and points it
    // straight down.
    if (t.Length() < 0.5) t = {0, -1};
    return t;
}

double SignedArea(const Polygon& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5;
}

void MakeCounterClockwise(Polygon& p) {
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
}

Polygon Ellipse(Vec2 c, double rx, double ry, int segments, double rotation) {
    Polygon p;
    p.reserve(static_cast<size_t>(segments));
    const double cr = std::cos(rotation), sr = std::sin(rotation);
    for (int i = 0; i < segments; ++i) {
        const double a = 2 * std::numbers::pi * i / segments;
        const double x = rx * std::cos(a), y = ry * std::sin(a);
        p.push_back({c.x + x * cr - y * sr, c.y + x * sr + y * cr});
    }
    return p;
}

Polygon Circle(Vec2 c, double r, int segments) { return Ellipse(c, r, r, segments); }

namespace {
Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, double t) {
    const double t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5;
}
}  // namespace

Polygon SmoothClosed(const std::vector<Vec2>& pts, int perSegment) {
    Polygon out;
    const size_t n = pts.size();
    if (n < 3) return pts;
    for (size_t i = 0; i < n; ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero.
        const Vec2 p0 = pts[(i + n - 1) % n], p1 = pts[i], p2 = pts[(i + 1) % n], p3 = pts[(i + 2) % n];
        for (int k = 0; k < perSegment; ++k) out.push_back(CatmullRom(p0, p1, p2, p3, static_cast<double>(k) / perSegment));
    }
    return out;
}

std::vector<Vec2> SmoothOpen(const std::vector<Vec2>& pts, int perSegment) {
    std::vector<Vec2> out;
    const size_t n = pts.size();
    if (n < 3) return pts;
    for (size_t i = 0; i + 1 < n; ++i) {
        // The missing neighbour at either end is the inner point mirrored through the end point.
        const Vec2 p0 = i == 0 ? pts[0] * 2 - pts[1] : pts[i - 1];
        const Vec2 p3 = i + 2 >= n ? pts[n - 1] * 2 - pts[n - 2] : pts[i + 2];
        for (int k = 0; k < perSegment; ++k)
            out.push_back(CatmullRom(p0, pts[i], pts[i + 1], p3, static_cast<double>(k) / perSegment));
    }
    // Segments leave out their own end, so the last point is added here: 3 points at 6 per segment
    // give 13.
    out.push_back(pts.back());
    return out;
}

double Rng::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Keeps 24 bits and divides by 2^24, so the result can be 0 but stays below 1.
    return (state_ & 0xffffff) / static_cast<double>(0x1000000);
}

}  // namespace artgen
