#pragma once

namespace platform {
class GameObject;
}

namespace rr {

/// Draws the ad network's test advert and the game-services dialogs with the game's interface: puts a
/// TestAdvertOverlay, installed as the network's presenter, on this object (one that survives scene
/// loads, in the services scene) and hands GameServicesDialogs to the game-services account. Call it
/// before anything signs in (before the inventory service starts the game services), or a sign-in
/// already waiting on the old dialog fails. Headless runs keep their answers from the stored settings
/// "PlatformAdNetworkAnswer" and "PlatformGameServicesAnswer": nothing is installed there.
void InstallPlatformDialogs(platform::GameObject& object);

}  // namespace rr
