// Measurement code: the bare-library side of the platform-overhead comparison, so it reaches Box2D
// directly (through the physics facility's own internal header, which holds the world).
#include "app/bench/raw_physics_copy.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/physics/detail/world_state.h"
#include "platform/physics/physics_world.h"

namespace rr::bench {

namespace {
// Counts both ends of a contact. The overrides can be private because Box2D calls them through
// b2ContactListener, where they are public.
class CountingListener final : public b2ContactListener {
public:
    int events = 0;

private:
    void BeginContact(b2Contact*) override { ++events; }
    void EndContact(b2Contact*) override { ++events; }
};

// Walks one of Box2D's linked lists through GetNext and reverses it, so a list holding C, B, A
// comes back as A, B, C; a null head gives an empty vector. Bodies, fixtures and joints all go
// through it. Creating the copies in this order makes the new world's lists run as the source's
// do.
template <class T>
std::vector<T*> InCreationOrder(T* first) {
    std::vector<T*> items;
    for (T* item = first; item != nullptr; item = item->GetNext()) items.push_back(item);
    std::reverse(items.begin(), items.end());  // Box2D puts new items at the front of its lists
    return items;
}

// Gives a newly made body the fixtures of its source, then its mass. The order matters:
// CreateFixture recomputes the body's mass when the density is positive, which would overwrite a
// mass set earlier.
void CopyBody(b2Body& from, b2Body& to) {
    for (b2Fixture* fixture : InCreationOrder(from.GetFixtureList())) {
        b2FixtureDef def;
        def.shape = fixture->GetShape();  // cloned into the new world's allocator
        def.friction = fixture->GetFriction();
        def.restitution = fixture->GetRestitution();
        def.restitutionThreshold = fixture->GetRestitutionThreshold();
        def.density = fixture->GetDensity();
        def.isSensor = fixture->IsSensor();
        def.filter = fixture->GetFilterData();
        to.CreateFixture(&def);
    }
    // The source's mass, centre and inertia may have been set directly instead of coming from
    // densities, so they are copied outright. Box2D ignores mass data on bodies that are not
    // dynamic.
    if (from.GetType() == b2_dynamicBody) {
        b2MassData mass;
        from.GetMassData(&mass);
        to.SetMassData(&mass);
    }
}

// Rebuilds one joint between two copied bodies, which must belong to the given world. Each
// definition is filled from the joint's getters, and the world owns what CreateJoint returns. A
// kind without a case gives null, which the caller counts as skipped.
b2Joint* CopyJoint(b2World& world, b2Joint& joint, b2Body* bodyA, b2Body* bodyB) {
    switch (joint.GetType()) {
        case e_wheelJoint: {
            const auto& wheel = static_cast<b2WheelJoint&>(joint);
            b2WheelJointDef def;
            def.bodyA = bodyA;
            def.bodyB = bodyB;
            def.collideConnected = joint.GetCollideConnected();
            // Anchors and axis are copied in body coordinates and not worked out from the present
            // pose by Initialize, since a joint in motion may be away from its rest position and
            // would get a new one.
            def.localAnchorA = wheel.GetLocalAnchorA();
            def.localAnchorB = wheel.GetLocalAnchorB();
            def.localAxisA = wheel.GetLocalAxisA();
            def.enableLimit = wheel.IsLimitEnabled();
            def.lowerTranslation = wheel.GetLowerLimit();
            def.upperTranslation = wheel.GetUpperLimit();
            def.enableMotor = wheel.IsMotorEnabled();
            def.maxMotorTorque = wheel.GetMaxMotorTorque();
            def.motorSpeed = wheel.GetMotorSpeed();
            def.stiffness = wheel.GetStiffness();
            def.damping = wheel.GetDamping();
            return world.CreateJoint(&def);
        }
        case e_distanceJoint: {
            const auto& distance = static_cast<b2DistanceJoint&>(joint);
            b2DistanceJointDef def;
            def.bodyA = bodyA;
            def.bodyB = bodyB;
            def.collideConnected = joint.GetCollideConnected();
            def.localAnchorA = distance.GetLocalAnchorA();
            def.localAnchorB = distance.GetLocalAnchorB();
            def.length = distance.GetLength();
            def.minLength = distance.GetMinLength();
            def.maxLength = distance.GetMaxLength();
            def.stiffness = distance.GetStiffness();
            def.damping = distance.GetDamping();
            return world.CreateJoint(&def);
        }
        case e_revoluteJoint: {
            const auto& revolute = static_cast<b2RevoluteJoint&>(joint);
            b2RevoluteJointDef def;
            def.bodyA = bodyA;
            def.bodyB = bodyB;
            def.collideConnected = joint.GetCollideConnected();
            def.localAnchorA = revolute.GetLocalAnchorA();
            def.localAnchorB = revolute.GetLocalAnchorB();
            // The joint angle and its limits are measured from this angle; taking the bodies'
            // present pose as zero would shift both limits for a joint already turned.
            def.referenceAngle = revolute.GetReferenceAngle();
            def.enableLimit = revolute.IsLimitEnabled();
            def.lowerAngle = revolute.GetLowerLimit();
            def.upperAngle = revolute.GetUpperLimit();
            def.enableMotor = revolute.IsMotorEnabled();
            def.motorSpeed = revolute.GetMotorSpeed();
            def.maxMotorTorque = revolute.GetMaxMotorTorque();
            return world.CreateJoint(&def);
        }
        default:
            return nullptr;
    }
}
}  // namespace

struct RawPhysicsCopy::State {
    b2World world{b2Vec2(0.0f, 0.0f)};
    CountingListener listener;
    int bodies = 0;
    int fixtures = 0;
    int joints = 0;
    int skipped = 0;
    std::vector<b2Body*> dynamicBodies;  // in creation order
};

RawPhysicsCopy::RawPhysicsCopy(platform::PhysicsWorld& source) : _state(std::make_unique<State>()) {
    source.Flush();
    b2World& from = source.State().World();
    b2World& world = _state->world;
    world.SetGravity(from.GetGravity());
    world.SetContactListener(&_state->listener);

    // Maps each source body to its copy, so that joints, which name source bodies, can be attached
    // to the right copies.
    std::unordered_map<const b2Body*, b2Body*> copies;
    std::vector<std::pair<b2Body*, bool>> awake;
    for (b2Body* body : InCreationOrder(from.GetBodyList())) {
        b2BodyDef def;
        def.type = body->GetType();
        def.position = body->GetPosition();
        def.angle = body->GetAngle();
        def.linearVelocity = body->GetLinearVelocity();
        def.angularVelocity = body->GetAngularVelocity();
        def.linearDamping = body->GetLinearDamping();
        def.angularDamping = body->GetAngularDamping();
        def.allowSleep = body->IsSleepingAllowed();
        def.awake = body->IsAwake();
        def.fixedRotation = body->IsFixedRotation();
        def.bullet = body->IsBullet();
        def.enabled = body->IsEnabled();
        def.gravityScale = body->GetGravityScale();
        b2Body* copy = world.CreateBody(&def);
        CopyBody(*body, *copy);
        copies[body] = copy;
        awake.emplace_back(copy, body->IsAwake());
        if (def.type == b2_dynamicBody) _state->dynamicBodies.push_back(copy);
        ++_state->bodies;
        _state->fixtures += static_cast<int>(InCreationOrder(body->GetFixtureList()).size());
    }
    for (b2Joint* joint : InCreationOrder(from.GetJointList())) {
        // Both lookups find an entry because the loop above has already copied every body;
        // operator[] would otherwise insert a null one.
        b2Joint* copy = CopyJoint(world, *joint, copies[joint->GetBodyA()], copies[joint->GetBodyB()]);
        if (copy != nullptr) ++_state->joints;
        else ++_state->skipped;
    }
    // Sets the sleep flags again once all fixtures and joints are in place, so that building the
    // copy cannot leave a body in a different state from its source.
    for (const auto& [body, isAwake] : awake) body->SetAwake(isAwake);
}

RawPhysicsCopy::~RawPhysicsCopy() = default;

// Contact callbacks run inside this call, so ContactEvents grows here.
void RawPhysicsCopy::Step(float seconds) {
    _state->world.Step(seconds, platform::detail::WorldState::kVelocityIterations,
                       platform::detail::WorldState::kPositionIterations);
}

int RawPhysicsCopy::BodyCount() const { return _state->bodies; }
int RawPhysicsCopy::FixtureCount() const { return _state->fixtures; }
int RawPhysicsCopy::JointCount() const { return _state->joints; }
int RawPhysicsCopy::SkippedJoints() const { return _state->skipped; }
std::optional<platform::Vector2> RawPhysicsCopy::DynamicBodyPosition(int index) const {
    // With three dynamic bodies, 0 to 2 are valid and -1 or 3 gives none; the sign check comes
    // before the cast to an unsigned index.
    if (index < 0 || index >= static_cast<int>(_state->dynamicBodies.size())) return std::nullopt;
    const b2Vec2 position = _state->dynamicBodies[static_cast<std::size_t>(index)]->GetPosition();
    return platform::Vector2{position.x, position.y};
}

int RawPhysicsCopy::ContactEvents() const { return _state->listener.events; }

}  // namespace rr::bench
