/*
 * Traces the shapes of the physics world as coloured lines. DrawPhysicsOutlines visits each shape
 * and takes its colour from OutlineColor; circles are sampled into the caller's scratch list,
 * while polygons and chains pass their own points straight to the batch.
 */
#include "platform/render/physics_debug_draw.h"

#include <cmath>

#include "platform/physics/physics_world.h"
#include "platform/render/draw_batch.h"

namespace platform {

namespace {
// One segment spans 15 degrees, so the chords stray inside the true circle by less than 1% of the
// radius.
constexpr int kCircleSegments = 24;

// The order of the tests matters: a static trigger gets the trigger colour, and a static shape
// never reaches the sleeping test.
VertexColor OutlineColor(const PhysicsShapeOutline& shape) {
    if (shape.IsTrigger) return {64, 224, 240, 255};
    if (shape.IsStatic) return {96, 240, 96, 255};
    if (!shape.IsAwake) return {160, 160, 160, 255};
    return {255, 160, 48, 255};
}
}  // namespace

void DrawPhysicsOutlines(DrawBatch& batch, std::vector<Vector2>& scratch) {
    const PhysicsWorld* world = PhysicsWorld::Find();
    if (world == nullptr) return;
    world->ForEachShape([&](const PhysicsShapeOutline& shape) {
        const VertexColor color = OutlineColor(shape);
        switch (shape.Kind) {
            case PhysicsShapeKind::Circle: {
                scratch.clear();
                for (int i = 0; i < kCircleSegments; ++i) {
                    const float a = 2.0f * 3.14159265f * static_cast<float>(i) / kCircleSegments;
                    scratch.push_back(shape.Center + Vector2{std::cos(a), std::sin(a)} * shape.Radius);
                }
                // The samples end at 345 degrees; closing the line draws the last side back to the
                // first point.
                batch.DrawPolyline(scratch, true, color);
                const float turn = shape.Angle * kDegreesToRadians;
                const Vector2 spoke[2] = {shape.Center,
                                          shape.Center + Vector2{std::cos(turn), std::sin(turn)} * shape.Radius};
                batch.DrawPolyline(spoke, false, color);
                break;
            }
            case PhysicsShapeKind::Polygon:
                batch.DrawPolyline(shape.Points, true, color);
                break;
            case PhysicsShapeKind::Chain:
                batch.DrawPolyline(shape.Points, false, color);
                break;
        }
    });
}

}  // namespace platform
