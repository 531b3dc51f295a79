/*
 * Carries a collider's shapes from its object's local space into the frame of the body they will
 * live on. ToBody does the mapping, and Add turns a finished Box2D shape into a fixture recorded
 * in the collider's own list.
 */
#include "platform/physics/detail/shape_builder.h"

#include <string>

#include "platform/log/log.h"
#include "platform/objects/game_object.h"
#include "platform/physics/detail/polygon_partition.h"

namespace platform::detail {

ShapeBuilder::ShapeBuilder(const Transform& colliderTransform, Vector2 offset, const BodyFrame& bodyFrame,
                           b2Body& body, const b2FixtureDef& fixtureDef, std::vector<b2Fixture*>& fixtures)
    : _transform(colliderTransform),
      _offset(offset),
      _bodyFrame(bodyFrame),
      _scale(colliderTransform.LossyScale().XY()),
      _body(body),
      _fixtureDef(fixtureDef),
      _fixtures(fixtures) {}

b2Vec2 ShapeBuilder::ToBody(Vector2 local) const {
    // The offset is added before the transform, so it scales and turns with the object.
    return _bodyFrame.ToLocal(_transform.TransformPoint(local + _offset));
}

void ShapeBuilder::Add(const b2Shape& shape) {
    b2FixtureDef def = _fixtureDef;
    def.shape = &shape;
    _fixtures.push_back(_body.CreateFixture(&def));
}

void ShapeBuilder::AddPolygon(const std::vector<Vector2>& localOutline) {
    std::vector<Vector2> outline;
    outline.reserve(localOutline.size());
    // Mapped before partitioning, because the weld distance and smallest area are in world units
    // and the body frame only shifts and turns.
    for (const Vector2& p : localOutline) outline.push_back(FromB2(ToBody(p)));
    const PolygonPartition partition = PartitionPolygon(std::move(outline));
    if (!partition.error.empty()) {
        Reject(partition.error);
        return;
    }
    for (const auto& piece : partition.pieces) {
        b2Vec2 corners[b2_maxPolygonVertices];
        // The array cannot overflow: the partition returns no piece above kPolygonMaxCorners.
        for (std::size_t i = 0; i < piece.size(); ++i) corners[i] = ToB2(piece[i]);
        b2PolygonShape polygon;
        polygon.Set(corners, static_cast<int32>(piece.size()));
        Add(polygon);
    }
}

void ShapeBuilder::Reject(std::string_view reason) const {
    Log::Error("Collider on '" + _transform.Owner().Name() + "': " + std::string(reason));
}

}  // namespace platform::detail
