#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/draw_batch.h"

namespace platform {

// The geometry of a ground piece, built once from its path and kept until the path changes.
// Every quad's texture coordinates stay inside one repetition of its texture, because the
// renderer has no repeat mode: a repeating texture is drawn as one quad per repetition.

/// The fill below an x-increasing path down to a horizontal bottom line, as quads of four corners
/// (bottom-left, bottom-right, top-right, top-left), all in world units. The texture repeats every
/// tileSize world units on a grid fixed in the world (lines at whole multiples of tileSize), so
/// neighbouring pieces continue each other's pattern. Where the path dips below the bottom, the
/// fill follows the bottom line.
void BuildTerrainFill(std::span<const Vector2> path, float bottomY, float tileSize,
                      std::vector<TexturedVertex>& quads);

// How the edge strip lies along the path.
struct TerrainEdgeShape {
    float height = 0.5f;      ///< thickness of the strip across the path, world units
    float raise = 0.0f;       ///< how far its top lies above the path, world units
    float tileLength = 2.0f;  ///< length along the path of one texture repetition, world units
    std::optional<Vector2> before;  ///< the point before the first one (a neighbour's), world units
    std::optional<Vector2> after;   ///< the point after the last one, world units
};

/// The strip along the top of the path, as quads of four corners (bottom-left, bottom-right,
/// top-right, top-left) in world units; the texture's top row lies on the strip's top. The
/// repetitions are stretched slightly so that a whole number of them fits the path's length:
/// every piece starts and ends at a repetition's edge, so pieces meet without a jump in the pattern.
/// Both ends are cut vertically, like the fill, so the next piece's strip continues on the same line.
void BuildTerrainEdge(std::span<const Vector2> path, const TerrainEdgeShape& shape,
                      std::vector<TexturedVertex>& quads);

}  // namespace platform
