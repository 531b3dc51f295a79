#include "vehicle/parallax_layer.h"

#include <algorithm>
#include <cmath>

#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/render/camera.h"

namespace rr {

ParallaxLayer::ParallaxLayer(platform::Camera* camera, std::vector<platform::Transform*> tiles,
                             float tileWidth)
    : _camera(camera), _tiles(std::move(tiles)), _tileWidth(std::max(tileWidth, 0.01f)) {}

int ParallaxLayer::TilesToCover(float viewWidth, float tileWidth) {
    return static_cast<int>(std::ceil(viewWidth / std::max(tileWidth, 0.01f))) + 1;
}

void ParallaxLayer::Follow() {
    if (_camera == nullptr || _tiles.empty()) return;
    const platform::Vector3 camera = _camera->GetTransform().Position();
    // A far band (small fraction) keeps its size on screen as the view widens, like the background.
    const float zoom = _camera->Size() / std::max(ReferenceSize, 0.01f);
    const float scale = 1.0f + (zoom - 1.0f) * (1.0f - Fraction);
    platform::Transform& band = GetTransform();
    const float bandX = camera.x * (1.0f - Fraction);
    band.SetPosition({bandX, camera.y + OffsetY * scale, 0.0f});
    band.SetLocalScale({scale, scale, 1.0f});

    // The tiles, in the band's own units, from the first one reaching into the view.
    const float halfView = _camera->ViewWidth() * 0.5f;
    const float viewLeft = (camera.x - bandX - halfView) / scale;
    const float first = std::floor(viewLeft / _tileWidth);
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        const float x = (first + static_cast<float>(i) + 0.5f) * _tileWidth;
        _tiles[i]->SetLocalPosition({x, 0.0f, 0.0f});
    }
}

}  // namespace rr
