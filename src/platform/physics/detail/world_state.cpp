/*
 * Runs the Box2D world behind rigid bodies, colliders and joints. Components register and queue
 * themselves; Flush then places colliders on bodies, applies masses and builds joints, in that
 * order. Step flushes, copies moved transforms into bodies, advances Box2D, writes the new poses
 * back and delivers the contact events gathered so far. Between steps Interpolate writes blended
 * poses, which RestoreSimulatedPoses takes back before stepping resumes. Version numbers on the
 * transforms tell these writes apart from moves made by game code.
 */
#include "platform/physics/detail/world_state.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/log.h"
#include "platform/objects/component.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/joint_2d.h"
#include "platform/physics/physics_shape_outline.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/detail/shape_builder.h"

namespace platform::detail {

namespace {

const b2Vec2 kGravity{0.0f, -9.81f};  // world units per second squared

// Box2D 2.4.1 has no const access to user data.
BodyRecord* RecordOf(const b2Body* body) {
    return reinterpret_cast<BodyRecord*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

Collider2D* ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// Scale is left out because a body has none; it is worked into the fixtures when shapes are built.
BodyFrame FrameOf(const GameObject& object) {
    const Transform& t = object.GetTransform();
    return {t.Position().XY(), t.Rotation() * kDegreesToRadians};
}

// Transform::WorldVersion without the call: the largest version up the hierarchy.
std::uint64_t WorldVersionOf(const GameObject& object) {
    // A move of an ancestor counts as a move of the object: version 40 under a parent at 57 gives
    // 57.
    std::uint64_t version = object.GetTransform().Version();
    for (const GameObject* o = object.Parent(); o != nullptr; o = o->Parent()) {
        version = std::max(version, o->GetTransform().Version());
    }
    return version;
}

int DepthOf(const GameObject& object) {
    int depth = 0;
    for (const GameObject* o = object.Parent(); o != nullptr; o = o->Parent()) ++depth;
    return depth;
}

// Box2D's category and mask fields are 16 bits wide, one bit per layer.
bool ValidLayer(int layer) { return layer >= 0 && layer < 16; }

// Blanks entries instead of erasing them, so that Flush, which walks the pending lists by index,
// does not skip a neighbour when an item is forgotten.
template <class T>
void NullOut(std::vector<T*>& list, T* item) {
    std::replace(list.begin(), list.end(), item, static_cast<T*>(nullptr));
}

}  // namespace

WorldState::WorldState() : _world(kGravity) {
    _world.SetContactListener(this);
    // At the start each layer collides with all 16, itself included.
    _layerMasks.fill(0xFFFF);
}

WorldState::~WorldState() {
    // The components outlive nothing here normally (scenes go before systems); if some do, they
    // forget this world so they never touch it again. The b2World frees every body with itself.
    _world.SetContactListener(nullptr);
    for (Rigidbody2D* rigidbody : _rigidbodies) {
        rigidbody->_record = nullptr;
        rigidbody->_world = nullptr;
    }
    for (Collider2D* collider : _colliders) {
        collider->_record = nullptr;
        collider->_ownBody = nullptr;
        collider->_fixtures.clear();
        collider->_queued = false;
        collider->_world = nullptr;
    }
    for (Joint2D* joint : _joints) {
        joint->_joint = nullptr;
        joint->_queued = false;
        joint->_world = nullptr;
    }
}

// ---- bodies ----

BodyRecord& WorldState::CreateRecord(GameObject& object, b2BodyType type, Rigidbody2D* rigidbody) {
    // Allocated on its own so that the address kept in the body's user data stays valid while
    // _records grows or shrinks.
    auto record = std::make_unique<BodyRecord>();
    const BodyFrame frame = FrameOf(object);
    b2BodyDef def;
    def.type = type;
    def.position = ToB2(frame.position);
    def.angle = frame.angle;
    if (rigidbody != nullptr) {
        def.gravityScale = rigidbody->_gravityScale;
        def.linearDamping = rigidbody->_linearDamping;
        def.angularDamping = rigidbody->_angularDamping;
    }
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(record.get());
    record->body = _world.CreateBody(&def);
    record->object = &object;
    record->rigidbody = rigidbody;
    // Taken now so that PushTeleports does not mistake the starting pose for a teleport.
    record->seenVersion = WorldVersionOf(object);
    // Written and previous pose both begin at the starting pose: WriteBack then sees a body that
    // has not moved, and a first blend does not sweep in from the world's origin.
    record->writtenPosition = def.position;
    record->writtenAngle = def.angle;
    record->previousPosition = def.position;
    record->previousAngle = def.angle;
    BodyRecord& ref = *record;
    _records.push_back(std::move(record));
    if (type != b2_staticBody) _movingDirty = true;
    return ref;
}

void WorldState::DestroyRecord(BodyRecord& record) {
    // Contacts end here (EndContact still finds the record and the fixtures' colliders).
    _world.DestroyBody(record.body);
    // The record is freed by the last erase below, so the raw pointers to it in _massDirty and
    // _moving have to go first.
    std::erase(_massDirty, &record);
    if (std::find(_moving.begin(), _moving.end(), &record) != _moving.end()) _movingDirty = true;
    std::erase(_moving, &record);
    const auto it = std::find_if(_records.begin(), _records.end(), [&](const auto& r) { return r.get() == &record; });
    if (it != _records.end()) _records.erase(it);
}

void WorldState::Register(Rigidbody2D& rigidbody) {
    if (std::find(_rigidbodies.begin(), _rigidbodies.end(), &rigidbody) == _rigidbodies.end()) {
        _rigidbodies.push_back(&rigidbody);
    }
}

void WorldState::AddRigidbody(Rigidbody2D& rigidbody) {
    if (rigidbody._record != nullptr) return;
    BodyRecord& record = CreateRecord(rigidbody.GetGameObject(), ToB2Type(rigidbody._type), &rigidbody);
    rigidbody._record = &record;
    // The mass is applied in the next Flush, after the colliders queued below have put their
    // fixtures on the body.
    MarkMassDirty(record);
    // Colliders on this object and below may belong to this body now.
    QueueSubtree(rigidbody.GetGameObject());
    QueueUnbuiltJoints();
}

void WorldState::RemoveRigidbody(Rigidbody2D& rigidbody) {
    BodyRecord* record = rigidbody._record;
    if (record == nullptr) return;
    // Joints go first: Box2D destroys a body's joints along with it, which would leave the
    // components holding dead pointers.
    DestroyJointsOf(rigidbody);
    // The links are cleared by hand here, since DetachCollider would erase from this very list
    // while it is being walked.
    for (Collider2D* collider : record->colliders) {
        collider->_fixtures.clear();  // they go with the body
        collider->_record = nullptr;
        if (ComponentHooks::Live(*collider)) QueueCollider(*collider);  // to the next body up, or its own
    }
    record->colliders.clear();
    rigidbody._record = nullptr;
    DestroyRecord(*record);
}

void WorldState::ForgetRigidbody(Rigidbody2D& rigidbody) {
    RemoveRigidbody(rigidbody);
    // RemoveRigidbody queued the joints it broke; with the connected body cleared they stay
    // unbuilt until another one is set.
    for (Joint2D* joint : _joints) {
        if (joint->_connectedBody == &rigidbody) joint->_connectedBody = nullptr;
    }
    std::erase(_rigidbodies, &rigidbody);
}

void WorldState::MarkMassDirty(BodyRecord& record) {
    // Records without a rigid body are the static ones and need no mass. The flag keeps a record
    // from entering the list twice.
    if (record.rigidbody == nullptr || record.massDirty) return;
    record.massDirty = true;
    _massDirty.push_back(&record);
}

void WorldState::OnBodyTypeChanged(BodyRecord& record) {
    // A body that turns static has to leave the list of moving bodies, and one that stops being
    // static has to join it.
    _movingDirty = true;
    MarkMassDirty(record);
}

void WorldState::OnMassChanged(const Rigidbody2D& rigidbody) {
    for (Joint2D* joint : _joints) {
        if (joint->_joint == nullptr) continue;
        if (RecordOf(joint->_joint->GetBodyA())->rigidbody == &rigidbody ||
            RecordOf(joint->_joint->GetBodyB())->rigidbody == &rigidbody) {
            joint->OnMassChanged();
        }
    }
}

// ---- colliders ----

void WorldState::Register(Collider2D& collider) {
    if (std::find(_colliders.begin(), _colliders.end(), &collider) == _colliders.end()) {
        _colliders.push_back(&collider);
    }
}

void WorldState::QueueCollider(Collider2D& collider) {
    // Flush clears this flag just before it handles the collider, so one that changes again
    // afterwards can be queued anew.
    if (collider._queued) return;
    collider._queued = true;
    _pendingColliders.push_back(&collider);
}

void WorldState::QueueSubtree(GameObject& object) {
    for (Collider2D* collider : object.GetComponents<Collider2D>()) {
        // Colliders without a world have never been enabled and queue themselves in OnEnable.
        // Nothing is marked dirty here, so Flush rebuilds just those whose body turns out to be a
        // different one.
        if (collider->_world != nullptr && ComponentHooks::Live(*collider)) QueueCollider(*collider);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) QueueSubtree(object.Child(i));
}

// Walks up from the collider's own object and takes the first rigid body that is live and has a
// record. A switched-off one is passed over: with A off on the parent and B on above it, the
// collider goes to B.
BodyRecord* WorldState::FindBodyFor(const Collider2D& collider) const {
    for (const GameObject* o = &collider.GetGameObject(); o != nullptr; o = o->Parent()) {
        const Rigidbody2D* rigidbody = o->GetComponent<Rigidbody2D>();
        if (rigidbody != nullptr && rigidbody->_record != nullptr && ComponentHooks::Live(*rigidbody)) {
            return rigidbody->_record;
        }
    }
    return nullptr;
}

void WorldState::AttachCollider(Collider2D& collider, BodyRecord& record) {
    b2FixtureDef def;
    def.friction = collider._material.Friction;
    def.restitution = collider._material.Bounciness;
    def.density = collider._density;
    def.isSensor = collider._isTrigger;
    def.filter = FilterFor(collider.GetGameObject().Layer());
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
    // The frame comes from the body object's transform, not from the Box2D body, because the
    // collider's points pass through transforms too. Both must describe the same moment, or a move
    // not yet pushed to Box2D would shift the shape on its body.
    ShapeBuilder builder(collider.GetTransform(), collider._offset, FrameOf(*record.object), *record.body, def,
                         collider._fixtures);
    collider.BuildShapes(builder);
    // Set even when BuildShapes rejected the shape and added no fixture. The collider then counts
    // as placed, and Flush does not try again, or log again, until it is marked dirty or detached.
    collider._record = &record;
    record.colliders.push_back(&collider);
    MarkMassDirty(record);
}

void WorldState::DetachCollider(Collider2D& collider) {
    BodyRecord* record = collider._record;
    if (record == nullptr) return;
    for (b2Fixture* fixture : collider._fixtures) record->body->DestroyFixture(fixture);  // ends its contacts
    collider._fixtures.clear();
    std::erase(record->colliders, &collider);
    collider._record = nullptr;
    MarkMassDirty(*record);
    // An own static body carries this collider alone and goes with it. The pointer is cleared
    // before the record is freed.
    if (collider._ownBody != nullptr) {
        BodyRecord* own = collider._ownBody;
        collider._ownBody = nullptr;
        DestroyRecord(*own);
    }
}

void WorldState::ForgetCollider(Collider2D& collider) {
    DetachCollider(collider);
    // Detaching may just have added end events that name this collider. With its side blanked,
    // DeliverEvents no longer passes it to the other side's hooks, while its own object can still
    // hear about the other collider.
    for (PendingEvent& event : _events) {
        for (EventSide& side : event.sides) {
            if (side.collider == &collider) side.collider = nullptr;
        }
    }
    // Pairs are matched by address, so a leftover entry could be taken for a later collider
    // created at the same place in memory.
    std::erase_if(_touching, [&](const TouchingPair& p) { return p.first == &collider || p.second == &collider; });
    NullOut(_pendingColliders, &collider);
    collider._queued = false;
    std::erase(_colliders, &collider);
}

void WorldState::ApplyMaterial(Collider2D& collider) {
    if (collider._record == nullptr) return;
    for (b2Fixture* fixture : collider._fixtures) {
        fixture->SetFriction(collider._material.Friction);
        fixture->SetRestitution(collider._material.Bounciness);
    }
    // Contacts mix the two surfaces once, when they begin: mix again the ones already touching.
    for (b2ContactEdge* edge = collider._record->body->GetContactList(); edge != nullptr; edge = edge->next) {
        b2Contact* contact = edge->contact;
        // The list covers the whole body, so contacts of its other colliders are passed over.
        if (ColliderOf(contact->GetFixtureA()) == &collider || ColliderOf(contact->GetFixtureB()) == &collider) {
            contact->ResetFriction();
            contact->ResetRestitution();
        }
    }
}

void WorldState::ApplyDensity(Collider2D& collider) {
    if (collider._record == nullptr) return;
    for (b2Fixture* fixture : collider._fixtures) fixture->SetDensity(collider._density);
    // Setting a fixture's density does not change the body's mass in Box2D; that follows when the
    // next Flush applies the mass data.
    MarkMassDirty(*collider._record);
}

// ---- joints ----

void WorldState::Register(Joint2D& joint) {
    if (std::find(_joints.begin(), _joints.end(), &joint) == _joints.end()) _joints.push_back(&joint);
}

void WorldState::QueueJoint(Joint2D& joint) {
    if (joint._queued) return;
    joint._queued = true;
    _pendingJoints.push_back(&joint);
}

// Offers each live, unbuilt joint another try; BuildJoint returns early for those that still lack
// a body.
void WorldState::QueueUnbuiltJoints() {
    for (Joint2D* joint : _joints) {
        if (joint->_joint == nullptr && ComponentHooks::Live(*joint)) QueueJoint(*joint);
    }
}

void WorldState::DestroyJoint(Joint2D& joint) {
    if (joint._joint == nullptr) return;
    _world.DestroyJoint(joint._joint);
    joint._joint = nullptr;
}

void WorldState::DestroyJointsOf(const Rigidbody2D& rigidbody) {
    for (Joint2D* joint : _joints) {
        if (joint->_joint == nullptr) continue;
        if (RecordOf(joint->_joint->GetBodyA())->rigidbody == &rigidbody ||
            RecordOf(joint->_joint->GetBodyB())->rigidbody == &rigidbody) {
            DestroyJoint(*joint);
            QueueJoint(*joint);  // made again once both bodies are back
        }
    }
}

void WorldState::ForgetJoint(Joint2D& joint) {
    DestroyJoint(joint);
    NullOut(_pendingJoints, &joint);
    joint._queued = false;
    std::erase(_joints, &joint);
}

void WorldState::BuildJoint(Joint2D& joint) {
    if (joint._joint != nullptr || !ComponentHooks::Live(joint)) return;
    const Rigidbody2D* bodyA = joint.GetGameObject().GetComponent<Rigidbody2D>();
    const Rigidbody2D* bodyB = joint._connectedBody;
    // Waits (unbuilt) until both bodies are simulated; adding a body queues it again.
    if (bodyA == nullptr || bodyA->_record == nullptr || !ComponentHooks::Live(*bodyA)) return;
    if (bodyB == nullptr || bodyB->_record == nullptr || !ComponentHooks::Live(*bodyB)) return;
    // Checked after both bodies are known to exist, since two null pointers would compare equal
    // too.
    if (bodyA == bodyB) {
        Log::Error("Joint on '" + joint.GetGameObject().Name() + "' is connected to its own body");
        return;
    }
    JointFrame frame;
    frame.world = &_world;
    frame.bodyA = bodyA->_record->body;
    frame.bodyB = bodyB->_record->body;
    const Vector2 worldA = joint.GetTransform().TransformPoint(joint._anchor);
    const Vector2 worldB = bodyB->GetTransform().TransformPoint(joint._connectedAnchor);
    frame.worldAnchorA = ToB2(worldA);
    frame.worldAnchorB = ToB2(worldB);
    // Shift and turn only, so any scale already applied to the world anchor stays in the result.
    // For a body at (10, 0) turned by 90 degrees, the world point (12, 0) becomes (0, -2).
    frame.localAnchorA = FrameOf(bodyA->GetGameObject()).ToLocal(worldA);
    frame.localAnchorB = FrameOf(bodyB->GetGameObject()).ToLocal(worldB);
    joint._joint = joint.CreateJoint(frame);
    // Nothing was made, so the joint stays unbuilt and is queued again when the next rigid body is
    // added.
    if (joint._joint == nullptr) return;
    joint._joint->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(&joint);
    // A new joint acts at once, even on bodies that had fallen asleep.
    frame.bodyA->SetAwake(true);
    frame.bodyB->SetAwake(true);
}

// ---- layers ----

b2Filter WorldState::FilterFor(int layer) const {
    // An object on a layer out of range is treated as being on layer 0.
    if (!ValidLayer(layer)) layer = 0;
    b2Filter filter;
    // Layer 3 gets category 1 << 3 = 8; the mask lists the categories it collides with.
    filter.categoryBits = static_cast<std::uint16_t>(1u << layer);
    filter.maskBits = _layerMasks[static_cast<std::size_t>(layer)];
    filter.groupIndex = 0;
    return filter;
}

void WorldState::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Error("Layer collision for layers out of 0..15: " + std::to_string(layerA) + ", " +
                   std::to_string(layerB));
        return;
    }
    // Box2D lets two fixtures collide only if each one's mask holds the other's category, so both
    // masks change together. Switching off 2 against 5 clears bit 5 for layer 2 (0xFFFF becomes
    // 0xFFDF) and bit 2 for layer 5 (0xFFFB).
    const auto set = [collide](std::uint16_t& mask, int layer) {
        const auto bit = static_cast<std::uint16_t>(1u << layer);
        mask = static_cast<std::uint16_t>(collide ? (mask | bit) : (mask & ~bit));
    };
    set(_layerMasks[static_cast<std::size_t>(layerA)], layerB);
    set(_layerMasks[static_cast<std::size_t>(layerB)], layerA);
    // Fixtures carry their own copy of the filter, so existing ones have to be given the new
    // masks.
    for (Collider2D* collider : _colliders) {
        const b2Filter filter = FilterFor(collider->GetGameObject().Layer());
        for (b2Fixture* fixture : collider->_fixtures) fixture->SetFilterData(filter);
    }
}

bool WorldState::LayerCollision(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    // One mask is enough to look at, because SetLayerCollision changes both alike.
    return (_layerMasks[static_cast<std::size_t>(layerA)] & (1u << layerB)) != 0;
}

// ---- building ----

void WorldState::Flush() {
    if (_pendingColliders.empty() && _massDirty.empty() && _pendingJoints.empty()) return;
    // Goes by index and reads the size each round, so colliders queued during the loop are handled
    // in the same pass.
    for (std::size_t i = 0; i < _pendingColliders.size(); ++i) {
        Collider2D* collider = _pendingColliders[i];
        // Blanked by ForgetCollider.
        if (collider == nullptr) continue;
        collider->_queued = false;
        if (!ComponentHooks::Live(*collider)) {
            DetachCollider(*collider);
            continue;
        }
        BodyRecord* desired = FindBodyFor(*collider);
        // Already in place means on the body wanted now or, when there is none, on its own static
        // body. Such a collider is rebuilt only if its values changed.
        const bool placed = collider->_record != nullptr &&
                            (desired != nullptr ? collider->_record == desired : collider->_ownBody != nullptr);
        if (placed && !collider->_dirty) continue;
        // Also frees an own static body. The desired record survives this, as it belongs to a
        // rigid body and an own static record never does.
        DetachCollider(*collider);
        BodyRecord* target = desired;
        if (target == nullptr) {
            target = &CreateRecord(collider->GetGameObject(), b2_staticBody, nullptr);
            collider->_ownBody = target;
        }
        AttachCollider(*collider, *target);
        collider->_dirty = false;
    }
    _pendingColliders.clear();

    // Masses before joints: the springs' stiffness follows from them.
    std::vector<BodyRecord*> massDirty;
    // Swapped out first, so a record marked while masses are being applied goes into the fresh
    // list and waits for the next Flush.
    massDirty.swap(_massDirty);
    for (BodyRecord* record : massDirty) {
        record->massDirty = false;
        if (record->rigidbody != nullptr) record->rigidbody->ApplyMassData();
    }

    for (std::size_t i = 0; i < _pendingJoints.size(); ++i) {
        Joint2D* joint = _pendingJoints[i];
        if (joint == nullptr) continue;
        joint->_queued = false;
        BuildJoint(*joint);
    }
    _pendingJoints.clear();
}

// ---- stepping ----

void WorldState::Step(float seconds) {
    // Shapes are built against the transforms, and PushTeleports then brings the bodies to those
    // same transforms. Both must be done before Box2D moves anything.
    Flush();
    PushTeleports();
    // The pose this step starts from is where the blend begins (a teleport above starts it afresh).
    for (const auto& record : _records) {
        record->previousPosition = record->body->GetPosition();
        record->previousAngle = record->body->GetAngle();
    }
    _world.Step(seconds, kVelocityIterations, kPositionIterations);
    WriteBack();
    // Delivered last, so hooks find the new poses in the transforms, and outside the Box2D step,
    // during which bodies and fixtures cannot be created or destroyed.
    DeliverEvents();
}

void WorldState::PushTeleports() {
    for (const auto& owned : _records) {
        BodyRecord& record = *owned;
        const std::uint64_t version = WorldVersionOf(*record.object);
        if (version == record.seenVersion) continue;
        // Noted even when the change is skipped below, so the same version is not looked at again
        // in the next step.
        record.seenVersion = version;
        // Versions handed out during our own last write-back are our writes (or their effect on
        // children), not game code: nothing runs between that write-back and this step but us.
        // The same holds for the restore of interpolated poses before this frame's steps.
        if (version >= _writeBackFirst && version <= _writeBackLast) continue;
        if (version >= _restoreFirst && version <= _restoreLast) continue;
        const BodyFrame frame = FrameOf(*record.object);
        const b2Vec2 position = ToB2(frame.position);
        // A new version need not mean a new pose; setting an unchanged one would wake the body for
        // nothing.
        if (position == record.body->GetPosition() && frame.angle == record.body->GetAngle()) continue;
        record.body->SetTransform(position, frame.angle);
        if (record.body->GetType() != b2_staticBody) record.body->SetAwake(true);
        // The transform already shows this pose, so WriteBack can leave it alone if the body stays
        // there.
        record.writtenPosition = position;
        record.writtenAngle = frame.angle;
    }
}

void WorldState::RefreshMoving() {
    if (_movingDirty) {
        _moving.clear();
        for (const auto& record : _records) {
            if (record->body->GetType() != b2_staticBody) _moving.push_back(record.get());
        }
        _movingDirty = false;
    }
    // Parents before children: a child's world pose is written relative to its parent's new one.
    // (An insertion sort: the order rarely changes, and it allocates nothing.)
    for (BodyRecord* record : _moving) record->depth = DepthOf(*record->object);
    // Depths 2, 0, 1 become 0, 2, 1 and then 0, 1, 2. Equal depths are never swapped, so their
    // order stays as it was.
    for (std::size_t i = 1; i < _moving.size(); ++i) {
        for (std::size_t j = i; j > 0 && _moving[j - 1]->depth > _moving[j]->depth; --j) {
            std::swap(_moving[j - 1], _moving[j]);
        }
    }
}

void WorldState::WritePose(BodyRecord& record, b2Vec2 position, float angle) {
    Transform& transform = record.object->GetTransform();
    const GameObject* parent = record.object->Parent();
    // The simulation is flat, so the object's own z is carried over unchanged.
    const float z = transform.LocalPosition().z;
    if (parent == nullptr) {
        transform.SetLocalPosition({position.x, position.y, z});
        transform.SetLocalRotation(angle * kRadiansToDegrees);
    } else {
        const Transform& p = parent->GetTransform();
        const Vector2 local = p.InverseTransformPoint(FromB2(position));
        transform.SetLocalPosition({local.x, local.y, z});
        // The body's angle is a world angle and the transform wants one relative to the parent: 90
        // degrees under a parent turned by 30 is stored as 60. This reads the parent's current
        // rotation, which is why parents have to be written first.
        transform.SetLocalRotation(angle * kRadiansToDegrees - p.Rotation());
    }
}

void WorldState::WriteBack() {
    RefreshMoving();
    // With the first above the last, no version falls inside the range, so PushTeleports skips
    // nothing on its account.
    _writeBackFirst = 1;  // empty until the first write
    _writeBackLast = 0;
    bool wrote = false;
    for (BodyRecord* record : _moving) {
        const b2Vec2 position = record->body->GetPosition();
        const float angle = record->body->GetAngle();
        // A body that did not move keeps its transform, unless a parent written above dragged it along.
        if (position == record->writtenPosition && angle == record->writtenAngle &&
            (!wrote || WorldVersionOf(*record->object) < _writeBackFirst)) {
            continue;
        }
        record->writtenPosition = position;
        record->writtenAngle = angle;
        // The transform now shows the simulated pose, so there is nothing for
        // RestoreSimulatedPoses to undo.
        record->drawnBlended = false;
        WritePose(*record, position, angle);
        // The version counter is global and only grows: our writes form one unbroken range.
        const std::uint64_t version = record->object->GetTransform().Version();
        if (!wrote) _writeBackFirst = version;
        _writeBackLast = version;
        wrote = true;
    }
    // Taken after the whole loop, when no later write can raise a version any more. NoteUntouched
    // compares against these values to find out whether someone else moved the object.
    NoteOwnVersions();
}

// ---- interpolation ----

bool WorldState::Interpolated(const BodyRecord& record) const {
    return _interpolationEnabled && record.rigidbody != nullptr &&
           record.rigidbody->_interpolation == RigidbodyInterpolation2D::Interpolate;
}

void WorldState::NoteOwnVersions() {
    for (BodyRecord* record : _moving) {
        if (Interpolated(*record)) record->ownVersion = WorldVersionOf(*record->object);
    }
}

// Decided for every body before any is written: writing a parent changes its children's versions.
void WorldState::NoteUntouched() {
    for (BodyRecord* record : _moving) {
        record->untouched = Interpolated(*record) && WorldVersionOf(*record->object) == record->ownVersion;
    }
}

void WorldState::RestoreSimulatedPoses() {
    // Brings the list up to date before the two passes below walk it, parents ahead of children.
    RefreshMoving();
    NoteUntouched();
    _restoreFirst = 1;
    _restoreLast = 0;
    bool wrote = false;
    for (BodyRecord* record : _moving) {
        // Only objects that currently show a blended pose need restoring.
        if (!record->drawnBlended) continue;
        record->drawnBlended = false;
        // Moved by game code since we drew it: a teleport the coming step takes over as it is.
        if (!record->untouched) continue;
        // The written pose is the last one the simulation and the transform agreed on. Left at the
        // blended pose, the object would look teleported to PushTeleports and pull its body back
        // towards the previous step.
        WritePose(*record, record->writtenPosition, record->writtenAngle);
        const std::uint64_t version = record->object->GetTransform().Version();
        if (!wrote) _restoreFirst = version;
        _restoreLast = version;
        wrote = true;
    }
    NoteOwnVersions();
}

void WorldState::Interpolate(float fraction) {
    if (!_interpolationEnabled) return;
    RefreshMoving();
    NoteUntouched();
    for (BodyRecord* record : _moving) {
        if (!record->untouched) continue;  // not interpolated, or a teleport that waits for its step
        const b2Vec2 current = record->body->GetPosition();
        const float currentAngle = record->body->GetAngle();
        const b2Vec2 from = record->previousPosition;
        // A fraction of 0 gives the pose before the last step and 1 the current one; from x = 2 to
        // x = 4, a fraction of 0.25 gives 2.5.
        const b2Vec2 position = from + fraction * (current - from);
        // The short way round: a turn of less than half a revolution in either direction.
        const float turn = std::remainder(currentAngle - record->previousAngle, 2.0f * b2_pi);
        const float angle = currentAngle - (1.0f - fraction) * turn;
        // The object already shows this very pose; skipping the write also leaves its version, and
        // those of its children, as they are.
        if (record->drawnBlended && position == record->drawnPosition && angle == record->drawnAngle) continue;
        WritePose(*record, position, angle);
        record->drawnPosition = position;
        record->drawnAngle = angle;
        // Tells RestoreSimulatedPoses to put the simulated pose back before the next step.
        record->drawnBlended = true;
    }
    NoteOwnVersions();
}

// ---- notifications ----

void WorldState::BeginContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    if (ca == nullptr || cb == nullptr) return;
    // Box2D may name the two fixtures in either order. Sorting by address gives each pair of
    // colliders one entry, and std::less orders unrelated pointers reliably where a plain
    // comparison need not.
    if (std::less<const Collider2D*>{}(cb, ca)) std::swap(ca, cb);
    auto it = std::find_if(_touching.begin(), _touching.end(),
                           [&](const TouchingPair& p) { return p.first == ca && p.second == cb; });
    if (it == _touching.end()) it = _touching.insert(_touching.end(), TouchingPair{ca, cb, 0});
    // Box2D reports contacts per fixture, and a collider can have several. If two pieces of one
    // polygon touch the same circle, the count goes 1, 2 and only the first step makes an event.
    if (++it->pieces > 1) return;
    const bool trigger = a->IsSensor() || b->IsSensor();
    PushEvent(trigger ? EventKind::TriggerEnter : EventKind::ContactBegin, *a, *b);
}

void WorldState::EndContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    if (ca == nullptr || cb == nullptr) return;
    if (std::less<const Collider2D*>{}(cb, ca)) std::swap(ca, cb);
    const auto it = std::find_if(_touching.begin(), _touching.end(),
                                 [&](const TouchingPair& p) { return p.first == ca && p.second == cb; });
    // No entry is left when one of the colliders has been forgotten, so there is nothing to end.
    if (it == _touching.end()) return;
    // The counterpart of BeginContact: with two touching pieces the count goes 1, 0 and the end is
    // reported once, when the last piece lets go.
    if (--it->pieces > 0) return;
    *it = _touching.back();
    // The last entry has been copied over the ended one; the order in _touching does not matter.
    _touching.pop_back();
    const bool trigger = a->IsSensor() || b->IsSensor();
    PushEvent(trigger ? EventKind::TriggerExit : EventKind::ContactEnd, *a, *b);
}

// Events are only stored here, because these callbacks can run in the middle of a Box2D step or of
// destroying a body.
void WorldState::PushEvent(EventKind kind, b2Fixture& a, b2Fixture& b) {
    PendingEvent event;
    event.kind = kind;
    b2Fixture* fixtures[2] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
        EventSide& side = event.sides[static_cast<std::size_t>(i)];
        side.collider = ColliderOf(fixtures[i]);
        side.object = &side.collider->GetGameObject();
        // Delivery comes later, when the object may be gone. The raw pointer cannot show that, but
        // the token can.
        side.objectAlive = side.object->LifetimeToken();
        GameObject* bodyObject = RecordOf(fixtures[i]->GetBody())->object;
        // Filled in only when the body sits on another object, so that components on a shared
        // object are not told twice.
        if (bodyObject != side.object) {
            side.bodyObject = bodyObject;
            side.bodyObjectAlive = bodyObject->LifetimeToken();
        }
    }
    _events.push_back(std::move(event));
}

void WorldState::DeliverEvents() {
    // A hook that destroys a collider calls back into this method. The inner call returns at once
    // and the loop already running picks up whatever was added.
    if (_delivering || _events.empty()) return;
    _delivering = true;
    // Hooks may switch colliders off, which appends more events: those are delivered too. The
    // buffer may grow (and move) meanwhile, so every access goes through the index.
    for (std::size_t i = 0; i < _events.size(); ++i) {
        Collider2D* a = _events[i].sides[0].collider;
        Collider2D* b = _events[i].sides[1].collider;
        if (b != nullptr) Notify(i, 0, *b);
        // Read again, because the hooks just run may have destroyed this collider, in which case
        // ForgetCollider has blanked it in the event.
        a = _events[i].sides[0].collider;
        if (a != nullptr) Notify(i, 1, *a);
    }
    _events.clear();
    _delivering = false;
}

void WorldState::Notify(std::size_t eventIndex, int side, Collider2D& other) {
    const auto deliver = [&](GameObject& object) {
        const EventKind kind = _events[eventIndex].kind;
        // The count is read each round, as a hook may add components to the object or remove them.
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& component = object.ComponentAt(i);
            if (!ComponentHooks::Live(component)) continue;
            switch (kind) {
                case EventKind::ContactBegin: ComponentHooks::ContactBegin(component, other); break;
                case EventKind::ContactEnd: ComponentHooks::ContactEnd(component, other); break;
                case EventKind::TriggerEnter: ComponentHooks::TriggerEnter(component, other); break;
                case EventKind::TriggerExit: ComponentHooks::TriggerExit(component, other); break;
            }
        }
    };
    const auto sideIndex = static_cast<std::size_t>(side);
    // Copies: the event buffer may move while the hooks run.
    GameObject* object = _events[eventIndex].sides[sideIndex].object;
    const std::weak_ptr<void> objectAlive = _events[eventIndex].sides[sideIndex].objectAlive;
    GameObject* bodyObject = _events[eventIndex].sides[sideIndex].bodyObject;
    const std::weak_ptr<void> bodyObjectAlive = _events[eventIndex].sides[sideIndex].bodyObjectAlive;
    if (!objectAlive.expired()) deliver(*object);
    // Checked only now, after the first delivery, whose hooks may have destroyed the body's
    // object.
    if (bodyObject != nullptr && !bodyObjectAlive.expired()) deliver(*bodyObject);
}

// ---- debug data ----

void WorldState::ForEachShape(const std::function<void(const PhysicsShapeOutline&)>& visit) const {
    // One outline is filled again for each shape to save allocations, so a visitor has to copy
    // what it wants to keep.
    PhysicsShapeOutline outline;
    for (const auto& record : _records) {
        const b2Body& body = *record->body;
        outline.Angle = body.GetAngle() * kRadiansToDegrees;
        outline.IsStatic = body.GetType() == b2_staticBody;
        outline.IsAwake = body.IsAwake() && !outline.IsStatic;
        for (const b2Fixture* fixture = body.GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            outline.Collider = ColliderOf(fixture);
            outline.IsTrigger = fixture->IsSensor();
            // Emptied for each fixture so that a circle carries no points from the shape before
            // it. Center and Radius are set for circles alone and mean nothing for the other
            // kinds.
            outline.Points.clear();
            const b2Shape* shape = fixture->GetShape();
            switch (shape->GetType()) {
                case b2Shape::e_circle: {
                    const auto* circle = static_cast<const b2CircleShape*>(shape);
                    outline.Kind = PhysicsShapeKind::Circle;
                    outline.Center = FromB2(body.GetWorldPoint(circle->m_p));
                    outline.Radius = circle->m_radius;
                    break;
                }
                case b2Shape::e_polygon: {
                    const auto* polygon = static_cast<const b2PolygonShape*>(shape);
                    outline.Kind = PhysicsShapeKind::Polygon;
                    for (int i = 0; i < polygon->m_count; ++i) {
                        outline.Points.push_back(FromB2(body.GetWorldPoint(polygon->m_vertices[i])));
                    }
                    break;
                }
                case b2Shape::e_chain: {
                    const auto* chain = static_cast<const b2ChainShape*>(shape);
                    outline.Kind = PhysicsShapeKind::Chain;
                    for (int i = 0; i < chain->m_count; ++i) {
                        outline.Points.push_back(FromB2(body.GetWorldPoint(chain->m_vertices[i])));
                    }
                    break;
                }
                case b2Shape::e_edge: {
                    const auto* edge = static_cast<const b2EdgeShape*>(shape);
                    outline.Kind = PhysicsShapeKind::Chain;
                    outline.Points.push_back(FromB2(body.GetWorldPoint(edge->m_vertex1)));
                    outline.Points.push_back(FromB2(body.GetWorldPoint(edge->m_vertex2)));
                    break;
                }
                // Not a real shape; the continue belongs to the fixture loop and passes over the
                // visit below.
                case b2Shape::e_typeCount: continue;
            }
            visit(outline);
        }
    }
}

}  // namespace platform::detail
