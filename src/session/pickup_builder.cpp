/*
 * Assembles pickups as children of the ground piece they lie on, so switching that piece off takes
 * its pickups with it. Coins and canisters share one base of layer, position and sprite, then
 * differ in trigger shape and in the controller added last.
 */
#include "session/pickup_builder.h"

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/objects/game_object.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "session/coin_controller.h"
#include "session/collision_layers.h"
#include "session/fuel_tank_controller.h"

namespace rr {

namespace {
// The position is relative to the parent: the level builder subtracts the chunk's x first, so a
// coin at 130 on a chunk at 100 arrives as 30.
platform::GameObject& PickupObject(platform::GameObject& parent, std::string name,
                                   platform::Vector2 localPosition, const std::string& sprite) {
    platform::GameObject& object = parent.CreateChild(std::move(name));
    object.SetLayer(layers::kPickups);
    object.GetTransform().SetLocalPosition(localPosition);
    auto& renderer = object.AddComponent<platform::SpriteRenderer>(platform::Sprite::Load(sprite));
    renderer.SetSortingOrder(kPickupSortingOrder);
    return object;
}
}  // namespace

CoinController& BuildCoin(platform::GameObject& parent, platform::Vector2 localPosition, int value) {
    // The value picks the picture, so a coin worth 5 needs "Sprites/Pickups/coin_5"; a new value
    // in a level file needs a picture of that name.
    platform::GameObject& object =
        PickupObject(parent, "Coin", localPosition, "Sprites/Pickups/coin_" + std::to_string(value));
    auto& trigger = object.AddComponent<platform::CircleCollider2D>();
    trigger.SetRadius(kCoinRadius);
    trigger.SetTrigger(true);
    return object.AddComponent<CoinController>(value, platform::AudioClip::Load("Sounds/coin"));
}

FuelTankController& BuildFuelCanister(platform::GameObject& parent, platform::Vector2 localPosition) {
    platform::GameObject& object = PickupObject(parent, "Fuel", localPosition, "Sprites/Pickups/fuel");
    // The box is centred by default and sized apart from the sprite, so changing the picture does
    // not change the reach.
    auto& trigger = object.AddComponent<platform::BoxCollider2D>();
    trigger.SetSize(kFuelCanisterSize);
    trigger.SetTrigger(true);
    return object.AddComponent<FuelTankController>(platform::AudioClip::Load("Sounds/fuel"));
}

}  // namespace rr
