/*
 * Keeps the lists of drawables and cameras and draws them from callbacks registered with the
 * graphics device. The device is looked up at construction and again before each frame until it is
 * found, so the renderer may be created first. In the world pass the drawables are put in order
 * and add their geometry to one shared batch, which the debug pass later begins anew for the
 * outlines.
 */
#include "platform/render/world_renderer.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/render/graphics_device.h"
#include "platform/render/physics_debug_draw.h"
#include "platform/render/world_drawable.h"

namespace platform {

namespace {
// The sequence number is unique per entry, so equal orders keep their registration order even
// though std::sort is not stable.
template <class Entry>
bool DrawsBefore(const Entry& a, const Entry& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
}
}  // namespace

WorldRenderer::WorldRenderer(Engine& engine) : _engine(engine) {
    ConnectDevice();
    // The input state may outlive this renderer (or die first at shutdown): the handler checks
    // that the renderer still lives instead of unsubscribing from a possibly dead event.
    std::weak_ptr<char> alive = _alive;
    InputState::Current().OnDebugKey.Subscribe([this, alive](DebugKey key) {
        if (!alive.expired() && key == DebugKey::TogglePhysicsDebug) _physicsDebug = !_physicsDebug;
    });
}

// Systems are torn down in the order they were added, so the graphics device is gone by now: its
// pass callbacks check the liveness token rather than being removed here.
WorldRenderer::~WorldRenderer() = default;

WorldRenderer& WorldRenderer::Current() {
    Engine& engine = Engine::Current();
    if (auto* existing = engine.GetSystem<WorldRenderer>()) return *existing;
    return engine.AddSystem(std::make_unique<WorldRenderer>(engine));
}

WorldRenderer* WorldRenderer::Find() {
    if (!Engine::Exists()) return nullptr;
    return Engine::Current().GetSystem<WorldRenderer>();
}

void WorldRenderer::ConnectDevice() {
    // Once a device is known this returns at once, so the passes are added a single time although
    // BeforeFrame calls it every frame.
    if (_device != nullptr) return;
    _device = _engine.GetSystem<GraphicsDevice>();
    if (_device == nullptr) return;
    std::weak_ptr<char> alive = _alive;
    _device->AddPass(RenderPass::World, this, [this, alive] {
        // The lambda holds a raw this, so the token has to be checked before any member is
        // touched.
        if (!alive.expired()) DrawWorld();
    });
    _device->AddPass(RenderPass::PhysicsDebug, this, [this, alive] {
        if (!alive.expired() && _physicsDebug) DrawPhysicsDebug();
    });
    ApplyBackgroundColor();
}

void WorldRenderer::Add(WorldDrawable& drawable) {
    const auto found = std::find_if(_drawables.begin(), _drawables.end(),
                                    [&](const Entry& e) { return e.drawable == &drawable; });
    if (found != _drawables.end()) return;
    // The order stored here is only a first value; DrawWorld reads it again.
    _drawables.push_back(Entry{&drawable, drawable.DrawOrder(), _nextSequence++});
}

void WorldRenderer::Remove(WorldDrawable& drawable) {
    std::erase_if(_drawables, [&](const Entry& e) { return e.drawable == &drawable; });
}

void WorldRenderer::AddCamera(Camera& camera) {
    // Adding a camera again does not move it, so the main camera stays the one that has been in
    // the list longest.
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) _cameras.push_back(&camera);
    ApplyBackgroundColor();
}

void WorldRenderer::RemoveCamera(Camera& camera) {
    std::erase(_cameras, &camera);
    // Removing the front camera makes the next one main, and its colour takes over. With no camera
    // left, the device keeps the last colour it was given.
    ApplyBackgroundColor();
}

void WorldRenderer::ApplyBackgroundColor() const {
    if (_device == nullptr) return;
    if (const Camera* main = MainCamera()) _device->SetClearColor(main->BackgroundColor());
}

void WorldRenderer::BeforeFrame() { ConnectDevice(); }

// Picks up a background colour changed during the frame, since the renderer is not told of such
// changes.
void WorldRenderer::AfterFrame() { ApplyBackgroundColor(); }

void WorldRenderer::DrawWorld() {
    const Camera* camera = MainCamera();
    if (camera == nullptr || _device == nullptr || _device->Renderer() == nullptr) return;
    // Drawables can change their sorting order without telling the renderer, so it is read anew
    // each pass; the linear check below then skips the sort while the order still holds.
    for (Entry& e : _drawables) e.order = e.drawable->DrawOrder();
    if (!std::is_sorted(_drawables.begin(), _drawables.end(), DrawsBefore<Entry>)) {
        std::sort(_drawables.begin(), _drawables.end(), DrawsBefore<Entry>);
    }
    _batch.Begin(_device->Draws(), camera->ViewFor(_device->Width(), _device->Height()));
    // Indexing with the size read each turn keeps the loop valid if a Draw registers another
    // drawable, where push_back could invalidate iterators.
    for (std::size_t i = 0; i < _drawables.size(); ++i) _drawables[i].drawable->Draw(_batch);
    _batch.Flush();
    // Copied now because the debug pass reuses the batch, and these figures cover the world pass
    // alone.
    _lastDrawCalls = _batch.DrawCalls();
    _lastTriangles = _batch.Triangles();
}

void WorldRenderer::DrawPhysicsDebug() {
    const Camera* camera = MainCamera();
    if (camera == nullptr || _device == nullptr || _device->Renderer() == nullptr) return;
    _batch.Begin(_device->Draws(), camera->ViewFor(_device->Width(), _device->Height()));
    DrawPhysicsOutlines(_batch, _outlineScratch);
    _batch.Flush();
}

}  // namespace platform
