#include "platform/physics/ConvexDecomposition.hpp"

#include <box2d/b2_settings.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr size_t kMaxVertices = b2_maxPolygonVertices;

// Doubles, because the turn and area tests subtract products of coordinates and would lose too
// much in float.
struct P {
    double x, y;
};
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
double Cross(P a, P b) { return a.x * b.y - a.y * b.x; }
double Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
// > 0 when a -> b -> c turns left.
double Turn(P a, P b, P c) { return Cross(b - a, c - b); }

// Twice the enclosed area, positive for counter-clockwise order: the unit square gives 2, and -2
// when reversed.
double SignedArea2(const std::vector<P>& v) {
    double s = 0;
    for (size_t i = 0; i < v.size(); ++i) s += Cross(v[i], v[(i + 1) % v.size()]);
    return s;
}

// Drops repeated points and points on a straight line (or a zero-width spike) between their
// neighbours. `tolerance` scales with the outline's size.
void DropRedundant(std::vector<P>& v, double lengthTolerance, double areaTolerance) {
    // Removing a point gives its neighbours new neighbours, so passes repeat until one removes
    // nothing. A flat outline can shrink to two points, which callers have to check for.
    bool changed = true;
    while (changed && v.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < v.size() && v.size() >= 3; ++i) {
            const P prev = v[(i + v.size() - 1) % v.size()];
            const P next = v[(i + 1) % v.size()];
            const P d = v[i] - prev;
            const bool repeated = std::sqrt(Dot(d, d)) <= lengthTolerance;
            const bool straight = std::fabs(Turn(prev, v[i], next)) <= areaTolerance;
            if (repeated || straight) {
                v.erase(v.begin() + static_cast<long>(i));
                changed = true;
                // Looks at the same index again, now holding the next point. At 0 the unsigned
                // value wraps and the loop's increment brings it back to 0.
                --i;
            }
        }
    }
}

// Expects a simple counter-clockwise outline. Left turns alone prove nothing for a crossing one: a
// five-pointed star drawn in one stroke turns left at each corner.
bool IsConvex(const std::vector<P>& v, double areaTolerance) {
    for (size_t i = 0; i < v.size(); ++i)
        if (Turn(v[(i + v.size() - 1) % v.size()], v[i], v[(i + 1) % v.size()]) <= areaTolerance) return false;
    return true;
}

bool SegmentsTouch(P a, P b, P c, P d) {
    auto side = [](P p, P q, P r) {
        double t = Turn(p, q, r);
        return (t > 0) - (t < 0);
    };
    auto within = [](P p, P q, P r) {  // r on segment pq, given collinear
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    // Each sign tells on which side of one segment an end of the other lies. Opposite signs on
    // both segments mean a true crossing; a zero means that end is on the other's line and touches
    // only if it is within its extent.
    int d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    return (d1 == 0 && within(a, b, c)) || (d2 == 0 && within(a, b, d)) || (d3 == 0 && within(c, d, a)) ||
           (d4 == 0 && within(c, d, b));
}

// Tests each pair of edges that are not neighbours, so the cost grows with the square of the point
// count. An outline that merely touches itself also counts as not simple.
bool IsSimple(const std::vector<P>& v) {
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
            if (SegmentsTouch(v[i], v[(i + 1) % n], v[j], v[(j + 1) % n])) return false;
        }
    return true;
}

// Builds the lower chain from left to right, then the upper one back, popping points that do not
// turn left. The result is counter-clockwise and without exactly straight corners.
std::vector<P> Hull(std::vector<P> v) {
    std::sort(v.begin(), v.end(), [](P a, P b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<P> h(2 * v.size());
    size_t k = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        while (k >= 2 && Turn(h[k - 2], h[k - 1], v[i]) <= 0) --k;
        h[k++] = v[i];
    }
    // The bound t keeps the upper chain from popping points of the finished lower one.
    for (size_t i = v.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Turn(h[k - 2], h[k - 1], v[i]) <= 0) --k;
        h[k++] = v[i];
    }
    // The upper chain ends on the starting point again, so the last entry is dropped.
    h.resize(k > 0 ? k - 1 : 0);
    return h;
}

// Pieces of a convex polygon sharing its first corner, each within the vertex limit.
std::vector<std::vector<P>> Fans(const std::vector<P>& v) {
    if (v.size() <= kMaxVertices) return {v};
    std::vector<std::vector<P>> out;
    for (size_t start = 1; start + 1 < v.size();) {
        // Each piece holds the first corner plus a run that begins where the last one ended. With
        // a limit of 8, ten corners give 0,1..7 and then 0,7,8,9.
        size_t end = std::min(start + kMaxVertices - 2, v.size() - 1);
        std::vector<P> piece{v[0]};
        piece.insert(piece.end(), v.begin() + static_cast<long>(start), v.begin() + static_cast<long>(end) + 1);
        out.push_back(std::move(piece));
        start = end;
    }
    return out;
}

// For a counter-clockwise triangle; points on its border count as inside.
bool InTriangle(P p, P a, P b, P c) {
    return Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon; false when no ear is found (bad numbers).
bool Triangulate(const std::vector<P>& v, double areaTolerance, std::vector<std::vector<int>>& tris) {
    std::vector<int> idx(v.size());
    for (size_t i = 0; i < v.size(); ++i) idx[i] = static_cast<int>(i);
    while (idx.size() > 3) {
        bool clipped = false;
        const size_t m = idx.size();
        for (size_t k = 0; k < m && !clipped; ++k) {
            int a = idx[(k + m - 1) % m], b = idx[k], c = idx[(k + 1) % m];
            // A reflex or nearly straight corner cannot be an ear.
            if (Turn(v[a], v[b], v[c]) <= areaTolerance) continue;
            bool blocked = false;
            for (int j : idx) {
                if (j == a || j == b || j == c) continue;
                P p = v[j];
                // A point lying exactly on a corner would pass as inside the triangle, so equal
                // coordinates are excluded from blocking.
                auto same = [&](P q) { return p.x == q.x && p.y == q.y; };
                if (!same(v[a]) && !same(v[b]) && !same(v[c]) && InTriangle(p, v[a], v[b], v[c])) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            tris.push_back({a, b, c});
            idx.erase(idx.begin() + static_cast<long>(k));
            clipped = true;
        }
        // Leaves the triangles found so far in `tris`; the caller must not use them after false.
        if (!clipped) return false;
    }
    tris.push_back(idx);
    return true;
}

// Lets straight corners pass, unlike IsConvex, since joining triangles often produces them.
bool ConvexIndices(const std::vector<P>& v, const std::vector<int>& poly, double areaTolerance) {
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
        if (Turn(v[poly[(i + n - 1) % n]], v[poly[i]], v[poly[(i + 1) % n]]) < -areaTolerance) return false;
    return true;
}

// Joins two pieces across their shared edge when the result stays convex and small enough.
bool TryMerge(const std::vector<P>& v, const std::vector<int>& p, const std::vector<int>& q, double areaTolerance,
              std::vector<int>& merged) {
    const size_t np = p.size(), nq = q.size();
    for (size_t i = 0; i < np; ++i) {
        // Both pieces run counter-clockwise, so their shared edge is a to b in one and b to a in
        // the other. Pieces {0,1,2} and {0,2,3} meet at 2-0 and join to {0,1,2,3}.
        int a = p[i], b = p[(i + 1) % np];
        for (size_t j = 0; j < nq; ++j) {
            if (q[j] != b || q[(j + 1) % nq] != a) continue;
            // Straight corners are dropped afterwards, so count only the real ones against the limit.
            merged.clear();
            for (size_t k = 0; k < np; ++k) merged.push_back(p[(i + 1 + k) % np]);  // b ... a
            for (size_t k = 2; k < nq; ++k) merged.push_back(q[(j + k) % nq]);       // after a, before b
            // Only the first shared edge found is tried.
            if (!ConvexIndices(v, merged, areaTolerance)) return false;
            size_t corners = 0;
            const size_t n = merged.size();
            for (size_t k = 0; k < n; ++k)
                if (Turn(v[merged[(k + n - 1) % n]], v[merged[k]], v[merged[(k + 1) % n]]) > areaTolerance) ++corners;
            return corners <= kMaxVertices;
        }
    }
    return false;
}

std::vector<std::vector<P>> MergeTriangles(const std::vector<P>& v, std::vector<std::vector<int>> pieces,
                                           double lengthTolerance, double areaTolerance) {
    // Each merge joins the first pair, in the order of (earlier piece, later piece), that can merge.
    // Only pairs with the piece that just grew can have changed their answer, so after a merge
    // those are asked first and the rows before `known` (every pair asked, no merge) are not asked
    // again: the same merges in the same order as asking every pair after each one, without the
    // time that takes for a long outline.
    std::vector<int> merged;
    auto join = [&](size_t into, size_t gone, size_t& known) {
        pieces[into] = merged;
        pieces.erase(pieces.begin() + static_cast<long>(gone));
        if (gone < known) --known;
    };
    size_t known = 0;
    while (known < pieces.size()) {
        size_t grown = known;
        bool found = false;
        for (size_t j = grown + 1; j < pieces.size() && !found; ++j)
            if (TryMerge(v, pieces[grown], pieces[j], areaTolerance, merged)) join(grown, j, known), found = true;
        if (!found) {
            ++known;
            continue;
        }
        while (found) {
            found = false;
            // An earlier piece first: its other pairs were all asked.
            for (size_t a = 0; a < grown && !found; ++a)
                if (TryMerge(v, pieces[a], pieces[grown], areaTolerance, merged)) {
                    join(a, grown, known);
                    grown = a;
                    found = true;
                }
            for (size_t j = grown + 1; j < pieces.size() && !found; ++j)
                if (TryMerge(v, pieces[grown], pieces[j], areaTolerance, merged)) join(grown, j, known), found = true;
        }
        // Nothing more joins the grown piece; the rows up to `known` stay asked.
        known = std::max(known, grown + 1);
    }
    std::vector<std::vector<P>> out;
    for (auto& poly : pieces) {
        std::vector<P> piece;
        for (int k : poly) piece.push_back(v[k]);
        DropRedundant(piece, lengthTolerance, areaTolerance);
        if (piece.size() >= 3) out.push_back(std::move(piece));
    }
    return out;
}

}  // namespace

ConvexDecomposition ConvexDecomposition::Of(std::span<const Vector2> outline) {
    ConvexDecomposition result;
    std::vector<P> v;
    v.reserve(outline.size());
    P lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (Vector2 q : outline) {
        // This and the early returns below leave the outcome at its default, Degenerate, with no
        // pieces.
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) return result;
        P p{q.x, q.y};
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        v.push_back(p);
    }
    if (v.size() < 3) return result;
    const double size = std::max(hi.x - lo.x, hi.y - lo.y);
    if (!(size > 0)) return result;
    // Lengths scale with the extent and areas with its square: an extent of 10 gives 1e-5 and
    // 1e-7.
    const double lengthTolerance = 1e-6 * size;
    const double areaTolerance = 1e-9 * size * size;

    DropRedundant(v, lengthTolerance, areaTolerance);
    if (v.size() < 3) return result;

    std::vector<std::vector<P>> pieces;
    if (!IsSimple(v)) {
        // A crossing outline can have no signed area at all (a bow tie), so this comes first.
        std::vector<P> hull = Hull(v);
        // Hull removes only exactly straight corners; this applies the tolerance as well.
        DropRedundant(hull, lengthTolerance, areaTolerance);
        if (hull.size() < 3) return result;
        result.outcome = Outcome::HullOfCrossing;
        pieces = Fans(hull);
    } else {
        const double area2 = SignedArea2(v);
        if (std::fabs(area2) <= areaTolerance) return result;
        // The helpers below take a left turn as convex, so clockwise input is turned round first.
        if (area2 < 0) std::reverse(v.begin(), v.end());
        std::vector<std::vector<int>> tris;
        if (IsConvex(v, areaTolerance)) {
            result.outcome = v.size() <= kMaxVertices ? Outcome::Convex : Outcome::SplitLarge;
            pieces = Fans(v);
        } else if (Triangulate(v, areaTolerance, tris)) {
            result.outcome = Outcome::SplitConcave;
            pieces = MergeTriangles(v, std::move(tris), lengthTolerance, areaTolerance);
        } else {
            result.outcome = Outcome::HullOfCrossing;  // numbers too bad to clip: the hull is the safe side
            pieces = Fans(Hull(v));
        }
    }
    for (auto& piece : pieces) {
        std::vector<Vector2> out;
        out.reserve(piece.size());
        for (P p : piece) out.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
        result.pieces.push_back(std::move(out));
    }
    // Merged pieces that lost too many points were left out, which can leave none.
    if (result.pieces.empty()) result.outcome = Outcome::Degenerate;
    return result;
}

}  // namespace engine
