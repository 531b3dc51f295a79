#pragma once

// Internal to the physics facility: the Box2D world and the records that tie its bodies, fixtures
// and joints to scene objects and components.

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/detail/box2d_math.h"
#include "platform/physics/rigidbody_2d.h"

namespace platform {
class Collider2D;
class GameObject;
class Joint2D;
struct PhysicsShapeOutline;
}  // namespace platform

namespace platform::detail {

inline b2BodyType ToB2Type(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

// One body in the world and what it belongs to. b2Body user data points here.
struct BodyRecord {
    b2Body* body = nullptr;
    GameObject* object = nullptr;        // the object whose transform the body follows
    Rigidbody2D* rigidbody = nullptr;    // nullptr: the own static body of one collider
    std::vector<Collider2D*> colliders;  // colliders whose fixtures live on the body
    std::uint64_t seenVersion = 0;       // the object's WorldVersion after the last sync
    b2Vec2 writtenPosition{0.0f, 0.0f};  // pose last synced with the transform
    float writtenAngle = 0.0f;           // radians
    int depth = 0;                       // ancestors of the object (write-back order)
    bool massDirty = false;
    // Interpolation: the pose before the last step, the blended pose last drawn, and the object's
    // WorldVersion after physics last wrote it (anything else means game code moved it).
    b2Vec2 previousPosition{0.0f, 0.0f};
    float previousAngle = 0.0f;
    b2Vec2 drawnPosition{0.0f, 0.0f};
    float drawnAngle = 0.0f;
    std::uint64_t ownVersion = 0;
    bool drawnBlended = false;  // the transform holds a blended pose, not the body's
    bool untouched = false;     // scratch: no game code moved it since physics last wrote it
};

// Both bodies of a joint being built, with its anchors in the world and in each body's frame.
struct JointFrame {
    b2World* world = nullptr;
    b2Body* bodyA = nullptr;
    b2Body* bodyB = nullptr;
    b2Vec2 localAnchorA{0.0f, 0.0f};
    b2Vec2 localAnchorB{0.0f, 0.0f};
    b2Vec2 worldAnchorA{0.0f, 0.0f};
    b2Vec2 worldAnchorB{0.0f, 0.0f};
};

enum class EventKind : std::uint8_t { ContactBegin, ContactEnd, TriggerEnter, TriggerExit };

// One side of a buffered notification: who hears it.
struct EventSide {
    Collider2D* collider = nullptr;  // nullptr once the collider is destroyed
    GameObject* object = nullptr;    // the collider's object
    std::weak_ptr<void> objectAlive;
    GameObject* bodyObject = nullptr;  // its body's object, when another one
    std::weak_ptr<void> bodyObjectAlive;
};

struct PendingEvent {
    EventKind kind = EventKind::ContactBegin;
    std::array<EventSide, 2> sides;
};

// Colliders in touch, with the number of their touching piece pairs (chain edges, polygon parts).
struct TouchingPair {
    const Collider2D* first = nullptr;
    const Collider2D* second = nullptr;
    int pieces = 0;
};

class WorldState final : public b2ContactListener {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;
    ~WorldState() override;

    b2World& World() { return _world; }
    const b2World& World() const { return _world; }

    // Rigid bodies.
    void Register(Rigidbody2D& rigidbody);
    void AddRigidbody(Rigidbody2D& rigidbody);
    void RemoveRigidbody(Rigidbody2D& rigidbody);
    void ForgetRigidbody(Rigidbody2D& rigidbody);
    void MarkMassDirty(BodyRecord& record);
    void OnBodyTypeChanged(BodyRecord& record);
    void OnMassChanged(const Rigidbody2D& rigidbody);

    // Colliders.
    void Register(Collider2D& collider);
    void QueueCollider(Collider2D& collider);
    void DetachCollider(Collider2D& collider);
    void ForgetCollider(Collider2D& collider);
    void ApplyMaterial(Collider2D& collider);
    void ApplyDensity(Collider2D& collider);

    // Joints.
    void Register(Joint2D& joint);
    void QueueJoint(Joint2D& joint);
    void DestroyJoint(Joint2D& joint);
    void ForgetJoint(Joint2D& joint);

    // Layers.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayerCollision(int layerA, int layerB) const;

    /// Builds waiting colliders, masses and joints.
    void Flush();
    /// One physics step: flush, teleports, step, write-back, notifications.
    void Step(float seconds);
    /// Delivers the buffered notifications (after a step, or when a collider goes).
    void DeliverEvents();
    /// Interpolated bodies' transforms back to the simulated poses (before a frame's steps).
    void RestoreSimulatedPoses();
    /// Interpolated bodies' transforms to the blend `fraction` of the way through the last step.
    void Interpolate(float fraction);
    bool InterpolationEnabled() const { return _interpolationEnabled; }
    void SetInterpolationEnabled(bool enabled) { _interpolationEnabled = enabled; }

    void ForEachShape(const std::function<void(const PhysicsShapeOutline&)>& visit) const;
    std::size_t BodyCount() const { return _records.size(); }

private:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    BodyRecord& CreateRecord(GameObject& object, b2BodyType type, Rigidbody2D* rigidbody);
    void DestroyRecord(BodyRecord& record);
    BodyRecord* FindBodyFor(const Collider2D& collider) const;
    void AttachCollider(Collider2D& collider, BodyRecord& record);
    void QueueSubtree(GameObject& object);
    void QueueUnbuiltJoints();
    void DestroyJointsOf(const Rigidbody2D& rigidbody);
    void BuildJoint(Joint2D& joint);
    b2Filter FilterFor(int layer) const;

    void PushTeleports();
    void RefreshMoving();
    void WriteBack();
    void WritePose(BodyRecord& record, b2Vec2 position, float angle);
    bool Interpolated(const BodyRecord& record) const;
    void NoteOwnVersions();
    void NoteUntouched();
    void PushEvent(EventKind kind, b2Fixture& a, b2Fixture& b);
    void Notify(std::size_t eventIndex, int side, Collider2D& other);

    b2World _world;
    std::vector<std::unique_ptr<BodyRecord>> _records;
    std::vector<BodyRecord*> _moving;  // dynamic and kinematic records, parents first
    bool _movingDirty = true;
    std::uint64_t _writeBackFirst = 1;  // transform versions our last write-back handed out
    std::uint64_t _writeBackLast = 0;
    std::uint64_t _restoreFirst = 1;  // transform versions handed out by the last restore
    std::uint64_t _restoreLast = 0;
    bool _interpolationEnabled = true;

    std::vector<Rigidbody2D*> _rigidbodies;  // components that know this world
    std::vector<Collider2D*> _colliders;
    std::vector<Joint2D*> _joints;

    std::vector<Collider2D*> _pendingColliders;
    std::vector<BodyRecord*> _massDirty;
    std::vector<Joint2D*> _pendingJoints;

    std::array<std::uint16_t, 16> _layerMasks{};
    std::vector<TouchingPair> _touching;
    std::vector<PendingEvent> _events;
    bool _delivering = false;
};

}  // namespace platform::detail
