#pragma once

#include <vector>

#include "platform/core/math.h"

namespace platform {

class DrawBatch;

/// Draws the outline of every collider shape of the running engine's physics world through the
/// batch's view: static shapes green, moving awake shapes orange, sleeping ones grey, triggers
/// cyan; circles get a spoke that shows the body's turn. Nothing without a physics world.
/// `scratch` holds the outline points between calls, so repeated frames allocate little.
void DrawPhysicsOutlines(DrawBatch& batch, std::vector<Vector2>& scratch);

}  // namespace platform
