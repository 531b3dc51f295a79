#pragma once

// Internal to the physics facility: what a collider uses to put its shapes on a body.

#include <box2d/box2d.h>

#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/detail/box2d_math.h"

namespace platform {
class Transform;
}

namespace platform::detail {

// Maps a collider's local points onto its body and creates one fixture per shape added, all with
// the collider's material, density, trigger flag, layer filter and user data.
class ShapeBuilder {
public:
    ShapeBuilder(const Transform& colliderTransform, Vector2 offset, const BodyFrame& bodyFrame, b2Body& body,
                 const b2FixtureDef& fixtureDef, std::vector<b2Fixture*>& fixtures);

    /// A point of the collider's object (local units, before Offset) in the body's frame.
    b2Vec2 ToBody(Vector2 local) const;
    /// The body's rotation in the world, radians.
    float BodyAngle() const { return _bodyFrame.angle; }
    /// The collider's object's world scale.
    Vector2 Scale() const { return _scale; }
    /// Creates a fixture with this shape (copied).
    void Add(const b2Shape& shape);
    /// Creates the fixtures of a solid polygon outline (local points, before Offset): convex
    /// pieces of at most 8 corners; rejects (logs) outlines Box2D cannot take.
    void AddPolygon(const std::vector<Vector2>& localOutline);
    /// Logs why the collider (or a part of it) makes no shape.
    void Reject(std::string_view reason) const;

private:
    const Transform& _transform;
    Vector2 _offset;
    BodyFrame _bodyFrame;
    Vector2 _scale;
    b2Body& _body;
    b2FixtureDef _fixtureDef;
    std::vector<b2Fixture*>& _fixtures;
};

}  // namespace platform::detail
