#pragma once

namespace platform {

class DrawBatch;

// Something the world renderer draws through the camera: sprites, ground pieces, particles.
// Components register themselves with the WorldRenderer while they are switched on.
class WorldDrawable {
public:
    WorldDrawable() = default;
    WorldDrawable(const WorldDrawable&) = delete;
    WorldDrawable& operator=(const WorldDrawable&) = delete;
    virtual ~WorldDrawable() = default;

    /// Lower orders draw first (further back); equal orders draw in registration order.
    virtual int DrawOrder() const = 0;
    /// Adds this frame's geometry to the batch (world units; the batch's view maps them to pixels).
    virtual void Draw(DrawBatch& batch) = 0;
};

}  // namespace platform
