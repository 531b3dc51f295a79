/*
 * Cuts a polygon outline into convex pieces in one pass through PartitionPolygon. The outline is
 * first welded and straightened, then checked for area, turned counter-clockwise and tested for
 * crossings; the steps after that rely on this order. Convex outlines stay whole or become a fan,
 * others lose one ear at a time. A last filter drops pieces too small for Box2D, and an error is
 * set when nothing usable is left.
 */
#include "platform/physics/detail/polygon_partition.h"

#include <algorithm>
#include <cmath>

namespace platform::detail {

namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

// Half the sum of the cross products along the outline, positive when it runs counter-clockwise.
// The square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2 and gives 1; listed the other way
// round it gives -1.
float SignedArea(const std::vector<Vector2>& p) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) twice += Cross(p[i], p[(i + 1) % p.size()]);
    return 0.5f * twice;
}

// The turn at b, relative to the lengths of its edges: about sin of the angle, 0 for a straight run.
float Turn(Vector2 a, Vector2 b, Vector2 c) {
    const Vector2 u = b - a;
    const Vector2 v = c - b;
    const float lengths = u.Magnitude() * v.Magnitude();
    // An edge of length 0 has no direction; returning 0 avoids the division and makes callers
    // treat the corner as straight.
    return lengths > 0.0f ? Cross(u, v) / lengths : 0.0f;
}

constexpr float kStraight = 1e-5f;  // |Turn| below this is a straight run

void WeldAndStraighten(std::vector<Vector2>& p) {
    std::vector<Vector2> welded;
    for (const Vector2& q : p) {
        // Measured from the last corner kept, not from the last one read, so a run of close points
        // cannot vanish entirely: x = 0, 0.003, 0.006 keeps 0 and 0.006.
        if (welded.empty() || Distance(q, welded.back()) >= kPolygonWeldDistance) welded.push_back(q);
    }
    while (welded.size() > 1 && Distance(welded.back(), welded.front()) < kPolygonWeldDistance) welded.pop_back();
    // Drop corners on a straight run (and needle tips folding back on themselves) until none is left.
    bool changed = true;
    // Removing a corner changes the turn at both neighbours, so passes repeat until one removes
    // nothing.
    while (changed && welded.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < welded.size() && welded.size() >= 3; ++i) {
            const std::size_t n = welded.size();
            const Vector2 a = welded[(i + n - 1) % n];
            const Vector2 b = welded[i];
            const Vector2 c = welded[(i + 1) % n];
            if (std::abs(Turn(a, b, c)) < kStraight) {
                welded.erase(welded.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // The next corner has slid into slot i and must be tested too. At i = 0 the
                // unsigned value wraps round and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    p.swap(welded);
}

// True when each segment's ends lie on different sides of the other's line. A cross product of
// exactly 0 counts with the negative side.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const float d1 = Cross(b - a, c - a);
    const float d2 = Cross(b - a, d - a);
    const float d3 = Cross(d - c, a - c);
    const float d4 = Cross(d - c, b - c);
    return ((d1 > 0.0f) != (d2 > 0.0f)) && ((d3 > 0.0f) != (d4 > 0.0f));
}

bool CrossesItself(const std::vector<Vector2>& p) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Starts two edges on, because neighbouring edges share a corner.
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    }
    return false;
}

// Expects counter-clockwise corners, where a left turn is positive. A five-pointed star drawn in
// one stroke turns left at each corner as well, so crossings must be ruled out beforehand.
bool IsConvex(const std::vector<Vector2>& p) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (Turn(p[(i + n - 1) % n], p[i], p[(i + 1) % n]) <= 0.0f) return false;
    }
    return true;
}

// Needs a counter-clockwise triangle; points on its border count as inside.
bool InTriangle(Vector2 q, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(b - a, q - a) >= 0.0f && Cross(c - b, q - b) >= 0.0f && Cross(a - c, q - c) >= 0.0f;
}

// Box2D welds, wraps and measures each piece again and aborts on slivers: keep only safe ones.
bool SafePiece(const std::vector<Vector2>& piece) {
    if (piece.size() < 3 || piece.size() > kPolygonMaxCorners) return false;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        for (std::size_t j = i + 1; j < piece.size(); ++j) {
            if (Distance(piece[i], piece[j]) < kPolygonWeldDistance) return false;
        }
    }
    // The area is signed, so a piece that came out clockwise is dropped as well.
    return SignedArea(piece) >= kPolygonMinArea;
}

std::vector<std::vector<Vector2>> Fan(const std::vector<Vector2>& p) {
    std::vector<std::vector<Vector2>> pieces;
    // Each piece is corner 0 plus up to 7 more, and the next piece starts on the last of them so
    // that both share an edge. Ten corners give 0,1..7 and then 0,7,8,9.
    const std::size_t step = kPolygonMaxCorners - 2;
    for (std::size_t i = 1; i + 1 < p.size(); i += step) {
        std::vector<Vector2> piece{p[0]};
        for (std::size_t k = i; k <= std::min(i + step, p.size() - 1); ++k) piece.push_back(p[k]);
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// Works on a ring of indices into p and removes one per round, so it ends after at most p.size() -
// 3 rounds. On false, pieces may already hold some triangles.
bool EarClip(const std::vector<Vector2>& p, std::vector<std::vector<Vector2>>& pieces) {
    std::vector<std::size_t> ring(p.size());
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = i;
    while (ring.size() > 3) {
        bool clipped = false;
        const std::size_t m = ring.size();
        for (std::size_t i = 0; i < m && !clipped; ++i) {
            const Vector2 a = p[ring[(i + m - 1) % m]];
            const Vector2 b = p[ring[i]];
            const Vector2 c = p[ring[(i + 1) % m]];
            const float turn = Turn(a, b, c);
            if (std::abs(turn) < kStraight) {  // a straight corner left behind by earlier ears
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                continue;
            }
            if (turn < 0.0f) continue;  // reflex
            bool empty = true;
            for (std::size_t k = 0; k < m && empty; ++k) {
                if (k == i || k == (i + 1) % m || k == (i + m - 1) % m) continue;
                const Vector2 q = p[ring[k]];
                // A corner lying exactly on one of the triangle's corners would count as inside
                // and block a usable ear.
                if (q == a || q == b || q == c) continue;
                empty = !InTriangle(q, a, b, c);
            }
            if (!empty) continue;
            pieces.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) return false;
    }
    if (ring.size() == 3) pieces.push_back({p[ring[0]], p[ring[1]], p[ring[2]]});
    return true;
}

}  // namespace

PolygonPartition PartitionPolygon(std::vector<Vector2> outline) {
    PolygonPartition result;
    WeldAndStraighten(outline);
    if (outline.size() < 3 || std::abs(SignedArea(outline)) < kPolygonMinArea) {
        result.error = "the polygon has no area (fewer than three corners at least 5.5 mm apart)";
        return result;
    }
    // The convexity test, the ear test and the final area filter all take counter-clockwise order
    // for granted.
    if (SignedArea(outline) < 0.0f) std::reverse(outline.begin(), outline.end());
    if (CrossesItself(outline)) {
        result.error = "the polygon's outline crosses itself";
        return result;
    }
    std::vector<std::vector<Vector2>> pieces;
    if (IsConvex(outline)) {
        if (outline.size() <= kPolygonMaxCorners) {
            pieces.push_back(outline);
        } else {
            pieces = Fan(outline);
        }
    } else if (!EarClip(outline, pieces)) {
        result.error = "the polygon could not be split into convex pieces";
        return result;
    }
    for (auto& piece : pieces) {
        // Slivers are left out without an error as long as at least one piece remains.
        if (SafePiece(piece)) result.pieces.push_back(std::move(piece));
    }
    if (result.pieces.empty()) result.error = "the polygon has no piece large enough to collide";
    return result;
}

}  // namespace platform::detail
