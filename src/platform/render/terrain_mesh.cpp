#include "platform/render/terrain_mesh.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kEpsilon = 1e-5f;  // world units

// The path's height at x, by straight lines between its points (x inside the path's range).
float HeightAt(std::span<const Vector2> path, float x) {
    if (x <= path.front().x) return path.front().y;
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (x <= path[i].x) {
            const Vector2 a = path[i - 1];
            const Vector2 b = path[i];
            const float t = (x - a.x) / (b.x - a.x);
            return a.y + (b.y - a.y) * t;
        }
    }
    return path.back().y;
}

// A quad with corners in world units; texture coordinates relative to grid cell (column, row).
void AddCell(std::vector<TexturedVertex>& quads, const Vector2 (&corners)[4], float column, float row, float tile) {
    for (const Vector2& p : corners) {
        const float u = Clamp01(p.x / tile - column);
        const float v = Clamp01(row + 1.0f - p.y / tile);
        quads.push_back(TexturedVertex{p, {u, v}});
    }
}

void AddRectangle(std::vector<TexturedVertex>& quads, float x0, float x1, float y0, float y1, float column,
                  float row, float tile) {
    if (x1 - x0 <= kEpsilon || y1 - y0 <= kEpsilon) return;
    AddCell(quads, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, column, row, tile);
}

// Every cell of one grid column [xa, xb] of the fill.
void BuildColumn(std::span<const Vector2> path, float bottom, float tile, float column, float xa, float xb,
                 std::vector<float>& cuts, std::vector<TexturedVertex>& quads) {
    // The points of the path inside the column, and where it crosses the grid's rows.
    cuts.clear();
    cuts.push_back(xa);
    cuts.push_back(xb);
    float lowest = std::min(HeightAt(path, xa), HeightAt(path, xb));
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vector2 a = path[i - 1];
        const Vector2 b = path[i];
        if (b.x <= xa || a.x >= xb) continue;
        if (a.x > xa) {
            cuts.push_back(a.x);
            lowest = std::min(lowest, a.y);
        }
        const float low = std::min(a.y, b.y);
        const float high = std::max(a.y, b.y);
        for (float row = std::floor(low / tile) + 1.0f; row * tile < high; row += 1.0f) {
            const float x = a.x + (row * tile - a.y) / (b.y - a.y) * (b.x - a.x);
            if (x > xa && x < xb) cuts.push_back(x);
        }
    }
    std::sort(cuts.begin(), cuts.end());

    // Whole rows under the column's lowest point: one rectangle per row across the column.
    const float full = std::max(bottom, std::floor(lowest / tile) * tile);
    for (float row = std::floor(bottom / tile); row * tile < full - kEpsilon; row += 1.0f) {
        AddRectangle(quads, xa, xb, std::max(bottom, row * tile), std::min(full, (row + 1.0f) * tile), column,
                     row, tile);
    }

    // Above them, strips between cuts: the path runs straight inside each and stays within one row.
    for (std::size_t i = 1; i < cuts.size(); ++i) {
        const float x0 = cuts[i - 1];
        const float x1 = cuts[i];
        if (x1 - x0 <= kEpsilon) continue;
        const float y0 = HeightAt(path, x0);
        const float y1 = HeightAt(path, x1);
        const float topRow = std::floor((y0 + y1) * 0.5f / tile);
        const float base = std::max(full, topRow * tile);
        for (float row = std::floor(full / tile + kEpsilon); row < topRow; row += 1.0f) {
            AddRectangle(quads, x0, x1, std::max(full, row * tile), (row + 1.0f) * tile, column, row, tile);
        }
        if (y0 - base > kEpsilon || y1 - base > kEpsilon) {
            AddCell(quads, {{x0, base}, {x1, base}, {x1, std::max(y1, base)}, {x0, std::max(y0, base)}}, column,
                    topRow, tile);
        }
    }
}
}  // namespace

void BuildTerrainFill(std::span<const Vector2> path, float bottomY, float tileSize,
                      std::vector<TexturedVertex>& quads) {
    quads.clear();
    if (path.size() < 2 || tileSize <= kEpsilon) return;
    // Where the path dips below the bottom line the ground follows the line: cut the path there.
    std::vector<Vector2> raised;
    raised.reserve(path.size() * 2);
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0 && (path[i - 1].y < bottomY) != (path[i].y < bottomY)) {
            const Vector2 a = path[i - 1];
            const Vector2 b = path[i];
            const float x = a.x + (bottomY - a.y) / (b.y - a.y) * (b.x - a.x);
            if (x > raised.back().x + kEpsilon && x < b.x - kEpsilon) raised.push_back({x, bottomY});
        }
        raised.push_back({path[i].x, std::max(path[i].y, bottomY)});
    }
    std::vector<float> cuts;
    const float start = raised.front().x;
    const float end = raised.back().x;
    for (float column = std::floor(start / tileSize); column * tileSize < end; column += 1.0f) {
        const float xa = std::max(start, column * tileSize);
        const float xb = std::min(end, (column + 1.0f) * tileSize);
        if (xb - xa > kEpsilon) BuildColumn(raised, bottomY, tileSize, column, xa, xb, cuts, quads);
    }
}

namespace {
Vector2 Normalized(Vector2 v) {
    const float length = v.Magnitude();
    return length > kEpsilon ? v / length : Vector2{0.0f, 1.0f};
}

// The upward normal of the direction a to b.
Vector2 NormalOf(Vector2 a, Vector2 b) {
    const Vector2 d = Normalized(b - a);
    return {-d.y, d.x};
}

// One point of the path with the offset of its strip corners (a mitred normal).
struct EdgeStation {
    Vector2 point;
    Vector2 offset;    // unit normal times the mitre length
    float distance;    // along the path from its start, world units
};
}  // namespace

void BuildTerrainEdge(std::span<const Vector2> path, const TerrainEdgeShape& shape,
                      std::vector<TexturedVertex>& quads) {
    quads.clear();
    if (path.size() < 2 || shape.height <= kEpsilon || shape.tileLength <= kEpsilon) return;
    std::vector<EdgeStation> stations;
    stations.reserve(path.size());
    float distance = 0.0f;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const std::optional<Vector2> previous = i > 0 ? std::optional(path[i - 1]) : shape.before;
        const std::optional<Vector2> next = i + 1 < path.size() ? std::optional(path[i + 1]) : shape.after;
        const Vector2 n0 = previous ? NormalOf(*previous, path[i]) : NormalOf(path[i], *next);
        const Vector2 n1 = next ? NormalOf(path[i], *next) : n0;
        const Vector2 n = Normalized(n0 + n1);
        // The mitre keeps the strip's thickness at bends; capped so sharp bends stay tidy.
        const float cosine = std::max(0.5f, n.x * n0.x + n.y * n0.y);
        if (i > 0) distance += (path[i] - path[i - 1]).Magnitude();
        // The ends are cut vertically, as the fill is: the strip of the next piece starts on the
        // same line, and neither piece's fill covers the other's strip.
        const bool end = i == 0 || i + 1 == path.size();
        const Vector2 offset = end ? Vector2{0.0f, 1.0f / std::max(0.3f, n.y)} : n / cosine;
        stations.push_back(EdgeStation{path[i], offset, distance});
    }
    const float total = distance;
    if (total <= kEpsilon) return;
    const float repetitions = std::max(1.0f, std::round(total / shape.tileLength));
    const float length = total / repetitions;

    auto corners = [&](const EdgeStation& a, const EdgeStation& b, float t, Vector2& top, Vector2& low) {
        const Vector2 p = a.point + (b.point - a.point) * t;
        const Vector2 o = a.offset + (b.offset - a.offset) * t;
        top = p + o * shape.raise;
        low = p - o * (shape.height - shape.raise);
    };
    for (std::size_t i = 1; i < stations.size(); ++i) {
        const EdgeStation& a = stations[i - 1];
        const EdgeStation& b = stations[i];
        const float span = b.distance - a.distance;
        if (span <= kEpsilon) continue;
        float s0 = a.distance;
        while (s0 < b.distance - kEpsilon) {
            const float repetition = std::floor(s0 / length + kEpsilon);
            const float s1 = std::min(b.distance, (repetition + 1.0f) * length);
            const float u0 = Clamp01(s0 / length - repetition);
            const float u1 = Clamp01(s1 / length - repetition);
            Vector2 top0, low0, top1, low1;
            corners(a, b, (s0 - a.distance) / span, top0, low0);
            corners(a, b, (s1 - a.distance) / span, top1, low1);
            quads.push_back({low0, {u0, 1.0f}});
            quads.push_back({low1, {u1, 1.0f}});
            quads.push_back({top1, {u1, 0.0f}});
            quads.push_back({top0, {u0, 0.0f}});
            s0 = s1;
        }
    }
}

}  // namespace platform
