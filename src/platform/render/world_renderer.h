#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/loop/engine_system.h"
#include "platform/render/draw_batch.h"

namespace platform {

class Camera;
class Engine;
class GraphicsDevice;
class WorldDrawable;

// Draws the world through the main camera in the device's World pass, and collider outlines in
// its PhysicsDebug pass while physics debug drawing is on (F3 toggles it). Sprites, ground pieces
// and particle emitters register with it while they are switched on; they draw in order of their
// sorting order, then of registration. Runs of one texture go to the renderer in one call.
class WorldRenderer final : public EngineSystem {
public:
    /// Registers the draw passes with the engine's graphics device (once one exists).
    explicit WorldRenderer(Engine& engine);
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;
    ~WorldRenderer() override;

    /// The running engine's world renderer, added to the engine when it has none.
    static WorldRenderer& Current();
    /// The running engine's world renderer, or nullptr when it has none (never creates one).
    static WorldRenderer* Find();

    /// Starts drawing a drawable (at the end of its sorting order); adding twice keeps one entry.
    void Add(WorldDrawable& drawable);
    /// Stops drawing it; unknown drawables are ignored.
    void Remove(WorldDrawable& drawable);
    /// Number of registered drawables.
    std::size_t DrawableCount() const { return _drawables.size(); }

    /// A camera switched on; the first live one is the main camera.
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    /// The first live camera, or nullptr.
    Camera* MainCamera() const { return _cameras.empty() ? nullptr : _cameras.front(); }
    /// Hands the main camera's background colour to the graphics device.
    void ApplyBackgroundColor() const;

    /// Collider outlines over the world (off by default; F3 toggles).
    bool PhysicsDebug() const { return _physicsDebug; }
    void SetPhysicsDebug(bool on) { _physicsDebug = on; }

    /// Geometry calls of the last world pass.
    int LastDrawCalls() const { return _lastDrawCalls; }
    /// Triangles of the last world pass.
    int LastTriangles() const { return _lastTriangles; }

    void BeforeFrame() override;
    void AfterFrame() override;

private:
    struct Entry {
        WorldDrawable* drawable;
        int order;
        std::uint64_t sequence;
    };
    void ConnectDevice();
    void DrawWorld();
    void DrawPhysicsDebug();

    Engine& _engine;
    GraphicsDevice* _device = nullptr;
    std::shared_ptr<char> _alive = std::make_shared<char>(0);  // guards callbacks held by longer-lived systems
    std::vector<Entry> _drawables;
    std::uint64_t _nextSequence = 0;
    std::vector<Camera*> _cameras;
    DrawBatch _batch;
    std::vector<Vector2> _outlineScratch;
    bool _physicsDebug = false;
    int _lastDrawCalls = 0;
    int _lastTriangles = 0;
};

}  // namespace platform
