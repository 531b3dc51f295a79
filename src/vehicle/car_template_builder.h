#pragma once

#include "vehicle/car_template.h"

namespace platform {
class GameObject;
}

namespace rr {

// Builds a car from its template records on a fresh root object:
//   <Id>                 Rigidbody2D, PolygonCollider2D, SpriteRenderer (body), one WheelJoint2D and
//                        one DistanceJoint2D per axle, CarController
//   ├─ Driver            SpriteRenderer, drawn behind the body
//   ├─ Cap               BoxCollider2D trigger, CarCapController
//   ├─ Exhaust           ParticleEmitter
//   ├─ Dust_<i>          ParticleEmitter per axle (shot along its Forward axis)
//   ├─ <Id>_<Kind>_<n>   one upgrade component per variant; only the base variant of each kind
//   │                    starts active (the car's set-up installs the owned one)
//   └─ <Id>_Wheels_<n>
//        └─ Wheel_<i>    Rigidbody2D, CircleCollider2D, SpriteRenderer, WheelController
// Pictures load only when the engine has a graphics device and the engine sound only when it has
// an audio device, so logic-only engines build the same car without media.
void BuildCar(const CarTemplate& car, platform::GameObject& root);

}  // namespace rr
