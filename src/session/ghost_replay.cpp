/*
 * Replays a recorded run as translucent copies of the car's pictures. OnFrame drives everything:
 * it retries Build until the session has a car and a level, then advances _time and asks the
 * recording for a pose, which Place applies to the copies. Build stores each picture's offset and
 * angle with the rotation of its body or wheel removed, and Place puts the recorded rotation back,
 * so the two must use the same frames. A replay with no ghost loaded stops before any of that
 * work.
 */
#include "session/ghost_replay.h"

#include <algorithm>
#include <cmath>

#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/settings_store.h"
#include "hud/ui_trip_controller.h"
#include "progression/car_info.h"
#include "progression/level_info.h"
#include "session/gameplay_context.h"
#include "session/gameplay_controller.h"
#include "session/ghost_file.h"
#include "vehicle/car_controller.h"
#include "vehicle/wheel_upgrade_controller.h"

namespace rr {

namespace {
constexpr float kDegrees = 3.14159265358979f / 180.0f;
constexpr float kUnitsPerMetre = 0.72f;  // world units to the metre shown to the player
constexpr int kBehindThePlayer = 8;      // sorting orders below the player's car

// Positive degrees turn counterclockwise: (1, 0) by 90 gives (0, 1). Passing the negated angle
// undoes a turn, which is how Build gets into a body's own frame.
platform::Vector2 Rotate(platform::Vector2 v, float degrees) {
    const float c = std::cos(degrees * kDegrees);
    const float s = std::sin(degrees * kDegrees);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

platform::Vector2 Flat(const platform::Vector3& v) { return {v.x, v.y}; }

// An object counts as under itself, so a picture sitting directly on the wheel's object is matched
// too.
bool IsUnder(const platform::GameObject& object, const platform::GameObject& ancestor) {
    for (const platform::GameObject* o = &object; o != nullptr; o = o->Parent()) {
        if (o == &ancestor) return true;
    }
    return false;
}

// An inactive object hides its whole subtree, so the walk stops there. A disabled or empty
// renderer skips just that picture, and its children are still visited.
void Collect(platform::GameObject& object, std::vector<platform::GameObject*>& found) {
    if (!object.ActiveSelf()) return;
    if (const auto* renderer = object.GetComponent<platform::SpriteRenderer>();
        renderer != nullptr && renderer->Enabled() && renderer->GetSprite() != nullptr) {
        found.push_back(&object);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i), found);
}
}  // namespace

bool GhostReplay::Enabled() { return platform::Engine::Current().Settings().GetInt(kEnabledKey, 1) != 0; }

void GhostReplay::SetEnabled(bool enabled) {
    platform::Engine::Current().Settings().SetInt(kEnabledKey, enabled ? 1 : 0);
}

void GhostReplay::OnFrame() {
    // The finished state is let through so the ghost stays posed after the run, but the clock
    // below advances in play alone.
    if (GameplayController::State != GameplayState::Play && GameplayController::State != GameplayState::Finised) return;
    if (!_built && !Build()) return;
    if (!_ghost) return;
    if (GameplayController::State == GameplayState::Play) _time += platform::Time::DeltaTime();
    const GhostPose pose = _ghost->PoseAt(_time);
    Place(pose);
    // Measured from the first sample, not from world zero, and cut to whole metres: 7.5 units past
    // the start is 7.5 / 0.72 = 10.4, shown as 10. A ghost behind its start shows 0.
    _ghostDistance = std::max(0, static_cast<int>((pose.Position.x - _ghost->Samples.front().Position.x) / kUnitsPerMetre));
    if (auto* trip = platform::Engine::Current().FindObjectOfType<UITripController>()) trip->ShowGhostAt(_ghostDistance);
}

bool GhostReplay::Build() {
    platform::Engine& engine = platform::Engine::Current();
    const GameplayController* session = engine.FindObjectOfType<GameplayController>();
    const CarController* car = session != nullptr ? session->Car() : nullptr;
    const CarInfo* carInfo = GameplayContext::Instance().SelectedCar();
    // False means not ready yet, and OnFrame tries again next frame.
    if (car == nullptr || car->Body() == nullptr || session->Level() == nullptr || carInfo == nullptr) return false;
    // Set before the toggle and the file are looked at, so both are read once. Turning ghosts on
    // later does not affect this component.
    _built = true;
    if (!Enabled()) return true;
    _ghost = GhostFile::Load(engine.DataDirectory(), session->Level()->Id, carInfo->Id);
    if (!_ghost) return true;
    const platform::Rigidbody2D* body = car->Body();
    std::vector<platform::Rigidbody2D*> wheels;
    if (const WheelUpgradeController* set = car->CurrentWheels()) wheels = set->GetWheels();
    // Wheel angles are matched by index, so they mean nothing for a different number of wheels.
    // With the list emptied, pictures under a wheel fall through to the body's frame below and
    // turn with it.
    if (static_cast<int>(wheels.size()) != _ghost->WheelCount) wheels.resize(0);  // another wheel set: body only
    const platform::Vector2 origin = body->Position();
    const float angle = body->Rotation();
    for (const platform::Rigidbody2D* wheel : wheels) {
        const platform::Vector2 centre = wheel->Position();
        // Undoes the body's current tilt. With the body at 90 degrees and a wheel one unit
        // straight above it, the stored offset is (1, 0).
        _wheelOffsets.push_back(Rotate({centre.x - origin.x, centre.y - origin.y}, -angle));
    }
    std::vector<platform::GameObject*> pictures;
    Collect(const_cast<platform::GameObject&>(car->GetGameObject()), pictures);
    for (platform::GameObject* picture : pictures) {
        Part part;
        platform::Vector2 reference = origin;
        float referenceAngle = angle;
        for (std::size_t w = 0; w < wheels.size(); ++w) {
            if (wheels[w] != nullptr && IsUnder(*picture, wheels[w]->GetGameObject())) {
                part.wheel = static_cast<int>(w);
                reference = wheels[w]->Position();
                referenceAngle = wheels[w]->Rotation();
            }
        }
        const platform::Vector2 at = Flat(picture->GetTransform().Position());
        part.offset = Rotate({at.x - reference.x, at.y - reference.y}, -referenceAngle);
        // What remains is the picture's own tilt against its carrier, which Place adds to the
        // recorded angle.
        part.rotation = picture->GetTransform().Rotation() - referenceAngle;
        const auto& source = *picture->GetComponent<platform::SpriteRenderer>();
        platform::GameObject& ghost = engine.CreateObject("Ghost_" + picture->Name());
        auto& renderer = ghost.AddComponent<platform::SpriteRenderer>(source.GetSprite());
        renderer.SetSize(source.Size());
        renderer.SetFlipX(source.FlipX());
        renderer.SetFlipY(source.FlipY());
        renderer.SetColor({0.85f, 0.95f, 1.0f, kAlpha});
        // Subtracting the same amount from every picture keeps their order among themselves.
        renderer.SetSortingOrder(source.SortingOrder() - kBehindThePlayer);
        // The copy does not hang under the car's hierarchy, so the scale accumulated from the
        // source's parents has to go into its local scale.
        ghost.GetTransform().SetLocalScale(picture->GetTransform().LossyScale());
        part.object = &ghost;
        _parts.push_back(part);
        _objects.push_back(&ghost);
    }
    return true;
}

void GhostReplay::Place(const GhostPose& pose) {
    for (const Part& part : _parts) {
        platform::Vector2 centre = pose.Position;
        float rotation = pose.Angle;
        if (part.wheel >= 0 && static_cast<std::size_t>(part.wheel) < pose.WheelAngles.size()) {
            // The wheel's centre follows the body's angle, while its picture turns by the wheel's
            // own angle. Suspension travel is not replayed: the centre keeps the offset measured
            // in Build.
            const platform::Vector2 wheel = Rotate(_wheelOffsets[static_cast<std::size_t>(part.wheel)], pose.Angle);
            centre = {centre.x + wheel.x, centre.y + wheel.y};
            rotation = pose.WheelAngles[static_cast<std::size_t>(part.wheel)];
        }
        const platform::Vector2 offset = Rotate(part.offset, rotation);
        part.object->GetTransform().SetPosition({centre.x + offset.x, centre.y + offset.y, 0.0f});
        part.object->GetTransform().SetRotation(rotation + part.rotation);
    }
}

}  // namespace rr
