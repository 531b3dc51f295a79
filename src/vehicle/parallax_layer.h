#pragma once

#include <vector>

#include "platform/objects/component.h"

namespace platform {
class Camera;
class Transform;
}  // namespace platform

namespace rr {

// One band of scenery between the level's fixed background picture and the ground: a row of equal
// tiles that repeats without end and moves by its own fraction of the camera's motion, so nearer
// bands pass faster than far ones. It keeps its height on the screen as the camera follows the car
// up and down, and like the background it keeps its size as the camera zooms out, the more so the
// further away it is. The camera's own law is untouched: the band only reads the camera.
class ParallaxLayer final : public platform::Component {
public:
    /// camera: the view to follow; tiles: the tile objects (children of this object), each showing
    /// the band's picture centred on its object, tileWidth world units wide.
    ParallaxLayer(platform::Camera* camera, std::vector<platform::Transform*> tiles, float tileWidth);

    /// Share of the camera's motion the band shows: 0 stays with the background, 1 moves with the ground.
    float Fraction = 0.3f;
    /// Height of the band's centre above the camera's centre, world units at the closest zoom.
    float OffsetY = 0.0f;
    /// The camera's size (half the view height, world units) at which the band has its natural size.
    float ReferenceSize = 3.8f;

    /// Places the band and its tiles for the camera as it is now.
    void Follow();

    /// Tiles needed to cover a view this many world units wide at the band's natural size.
    static int TilesToCover(float viewWidth, float tileWidth);

private:
    void OnLateFrame() override { Follow(); }

    platform::Camera* _camera;
    std::vector<platform::Transform*> _tiles;
    float _tileWidth;
};

}  // namespace rr
