#include "platform/render/terrain_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace platform {
namespace {

float QuadArea(const TexturedVertex* q) {
    float twice = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = q[i].position;
        const Vector2 b = q[(i + 1) % 4].position;
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5f * twice;
}

// Area between the path (raised to the bottom where it dips below) and the bottom line.
float AreaUnder(const std::vector<Vector2>& path, float bottom) {
    double area = 0.0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const int steps = 2000;
        for (int s = 0; s < steps; ++s) {
            const float t = (s + 0.5f) / steps;
            const float y = path[i - 1].y + (path[i].y - path[i - 1].y) * t;
            area += std::max(0.0f, y - bottom) * (path[i].x - path[i - 1].x) / steps;
        }
    }
    return static_cast<float>(area);
}

bool NearInteger(float value) { return std::abs(value - std::round(value)) < 1e-3f; }

struct FillCase {
    std::string name;
    std::vector<Vector2> path;
    float bottom;
    float tile;
};

TEST(TerrainFill, CoversExactlyTheGroundWithTilesFixedInTheWorld) {
    const std::vector<FillCase> cases = {
        {"flat on a grid line", {{0, 2}, {8, 2}}, -4, 2},
        {"steep slope over many rows", {{-3, -1}, {1, 9}, {5, 0.5f}}, -2, 1.5f},
        {"hills off the grid", {{0.3f, 1.1f}, {1.7f, 2.9f}, {2.2f, 0.4f}, {4.9f, 3.3f}, {7.1f, 1.2f}}, -0.7f, 2.56f},
        {"dips below the bottom", {{0, 1}, {2, -3}, {4, 1}}, -1, 1},
        {"bottom between grid lines", {{10, 5}, {13, 6}}, 3.3f, 2},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TexturedVertex> quads;
        BuildTerrainFill(c.path, c.bottom, c.tile, quads);
        ASSERT_FALSE(quads.empty());
        ASSERT_EQ(quads.size() % 4, 0u);
        float area = 0.0f;
        for (std::size_t q = 0; q < quads.size(); q += 4) {
            const float a = QuadArea(&quads[q]);
            EXPECT_GT(a, 0.0f);  // counter-clockwise, not degenerate
            area += a;
            // Every corner's texture coordinate is its world position within one grid cell, and all
            // four corners share the cell: the pattern continues across quads and across pieces.
            const float column = quads[q].position.x / c.tile - quads[q].uv.x;
            const float row = quads[q].position.y / c.tile + quads[q].uv.y;
            for (std::size_t i = q; i < q + 4; ++i) {
                const TexturedVertex& v = quads[i];
                ASSERT_GE(v.uv.x, 0.0f);
                ASSERT_LE(v.uv.x, 1.0f);
                ASSERT_GE(v.uv.y, 0.0f);
                ASSERT_LE(v.uv.y, 1.0f);
                EXPECT_TRUE(NearInteger(v.position.x / c.tile - v.uv.x)) << v.position.x;
                EXPECT_TRUE(NearInteger(v.position.y / c.tile + v.uv.y)) << v.position.y;
                EXPECT_NEAR(v.position.x / c.tile - v.uv.x, column, 1e-3f);
                EXPECT_NEAR(v.position.y / c.tile + v.uv.y, row, 1e-3f);
                EXPECT_GE(v.position.y, c.bottom - 1e-4f);
            }
        }
        EXPECT_NEAR(area, AreaUnder(c.path, c.bottom), 1e-3f * std::max(1.0f, area));
    }
}

TEST(TerrainFill, FewQuadsForALongHillyPiece) {
    std::vector<Vector2> path;
    for (float x = 0.0f; x <= 60.0f; x += 0.5f) path.push_back({x, 2.0f * std::sin(x * 0.3f)});
    std::vector<TexturedVertex> quads;
    BuildTerrainFill(path, -10.0f, 2.56f, quads);
    // One rectangle per whole tile under the lowest point of each column, a strip per path segment.
    EXPECT_LT(quads.size() / 4, 600u);
}

TEST(TerrainEdge, RunsAlongThePathWithWholeRepetitions) {
    std::vector<Vector2> path;
    for (float x = -5.0f; x <= 5.0f; x += 0.25f) path.push_back({x, std::sin(x)});
    TerrainEdgeShape shape;
    shape.height = 0.5f;
    shape.tileLength = 1.7f;
    std::vector<TexturedVertex> quads;
    BuildTerrainEdge(path, shape, quads);
    ASSERT_FALSE(quads.empty());
    ASSERT_EQ(quads.size() % 4, 0u);
    EXPECT_FLOAT_EQ(quads.front().uv.x, 0.0f);
    EXPECT_FLOAT_EQ(quads[quads.size() - 2].uv.x, 1.0f);
    // Both ends are cut vertically at the first and last point, where a neighbour piece's strip joins.
    EXPECT_FLOAT_EQ(quads[0].position.x, -5.0f);
    EXPECT_FLOAT_EQ(quads[3].position.x, -5.0f);
    EXPECT_FLOAT_EQ(quads[quads.size() - 3].position.x, path.back().x);
    EXPECT_FLOAT_EQ(quads[quads.size() - 2].position.x, path.back().x);
    int repetitions = 0;
    for (std::size_t q = 0; q < quads.size(); q += 4) {
        const TexturedVertex* quad = &quads[q];
        EXPECT_FLOAT_EQ(quad[2].uv.y, 0.0f);  // the picture's top on the strip's top
        EXPECT_FLOAT_EQ(quad[0].uv.y, 1.0f);
        EXPECT_LT(quad[0].uv.x, quad[1].uv.x);
        if (quad[1].uv.x == 1.0f) ++repetitions;
        for (const int top : {2, 3}) {
            // The strip's top lies on the path: on the straight line between its neighbouring points.
            const Vector2 p = quad[top].position;
            const float x = std::clamp(p.x, path.front().x, path.back().x);
            std::size_t i = 1;
            while (i + 1 < path.size() && path[i].x < x) ++i;
            const float t = (x - path[i - 1].x) / (path[i].x - path[i - 1].x);
            EXPECT_NEAR(p.y, path[i - 1].y + (path[i].y - path[i - 1].y) * t, 0.02f) << p.x;
        }
        const Vector2 across = quad[3].position - quad[0].position;
        EXPECT_NEAR(across.Magnitude(), 0.5f, 0.08f);  // thickness across the path
    }
    float length = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) length += (path[i] - path[i - 1]).Magnitude();
    EXPECT_EQ(repetitions, static_cast<int>(std::round(length / 1.7f)));
}

TEST(TerrainEdge, RaiseLiftsTheTopAboveAFlatPath) {
    TerrainEdgeShape shape;
    shape.height = 0.6f;
    shape.raise = 0.1f;
    shape.tileLength = 10.0f;
    std::vector<TexturedVertex> quads;
    const std::vector<Vector2> path = {{0, 1}, {3, 1}};
    BuildTerrainEdge(path, shape, quads);
    ASSERT_EQ(quads.size(), 4u);  // shorter than one repetition: one stretched repetition
    EXPECT_NEAR(quads[3].position.y, 1.1f, 1e-5f);
    EXPECT_NEAR(quads[0].position.y, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(quads[1].uv.x, 1.0f);
}

}  // namespace
}  // namespace platform
