#pragma once
#include <cmath>
#include <vector>

namespace artgen {

struct Vec2 {
    double x = 0, y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(double s) const { return {x * s, y * s}; }
    double Length() const { return std::hypot(x, y); }
    Vec2 Normalized() const {
        const double l = Length();
        return l > 1e-12 ? Vec2{x / l, y / l} : Vec2{0, 0};
    }
    // Turned a quarter counter-clockwise (y up).
    Vec2 Perp() const { return {-y, x}; }
};

inline Vec2 Lerp(Vec2 a, Vec2 b, double t) { return a + (b - a) * t; }
inline double Lerp(double a, double b, double t) { return a + (b - a) * t; }

using Polygon = std::vector<Vec2>;

struct Cubic {
    Vec2 p0, p1, p2, p3;
    Vec2 At(double t) const;
};

// A curve sampled evenly by arc length, for hair spines.
class Spine {
public:
    Spine() = default;
    explicit Spine(const std::vector<Vec2>& points);
    static Spine FromCubic(const Cubic& c, double step);

    double Length() const { return length_; }
    Vec2 At(double s) const;       // s = arc length, clamped
    Vec2 Tangent(double s) const;  // unit, along the direction of travel
    Vec2 Normal(double s) const { return Tangent(s).Perp(); }
    const std::vector<Vec2>& Points() const { return points_; }

private:
    std::vector<Vec2> points_;
    std::vector<double> dist_;
    double length_ = 0;
};

double SignedArea(const Polygon& p);
// Makes the winding counter-clockwise (y up) so unions fill correctly with the nonzero rule.
void MakeCounterClockwise(Polygon& p);
Polygon Ellipse(Vec2 c, double rx, double ry, int segments = 48, double rotation = 0);
Polygon Circle(Vec2 c, double r, int segments = 40);
// Closed smooth curve through the points (Catmull-Rom), flattened.
Polygon SmoothClosed(const std::vector<Vec2>& points, int perSegment = 12);
// Open smooth curve through the points.
std::vector<Vec2> SmoothOpen(const std::vector<Vec2>& points, int perSegment = 12);

// Deterministic small random numbers so every build draws the same pictures.
class Rng {
public:
    explicit Rng(unsigned seed) : state_(seed * 2654435761u + 12345u) {}
    double Next();  // 0..1
    double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

private:
    unsigned state_;
};

}  // namespace artgen
