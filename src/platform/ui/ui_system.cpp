/*
 * Runs the interface around each frame: touches go through the router in BeforeFrame, scroll views
 * move in AfterFrame, and two render passes draw the canvases and the immediate labels. Canvases
 * are drawn from the lowest sorting order up and hit-tested in the opposite direction, so the one
 * seen on top is the first to get a touch. Simulated clicks take the same router as real fingers.
 * The passes reach this object through a shared RenderState, which the destructor disconnects.
 */
#include "platform/ui/ui_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/objects/component.h"
#include "platform/render/draw_list.h"
#include "platform/render/graphics_device.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_walker.h"
#include "platform/ui/draw_context.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/label_cache.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace platform::ui {

namespace {
constexpr int kAutomationFinger = -1000;  // the finger of simulated clicks

bool AcceptsClicks(const GameObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        const auto* handler = dynamic_cast<const PointerClickHandler*>(&c);
        if (handler != nullptr && ComponentHooks::Live(c) && handler->AcceptsClicks()) return true;
    }
    return false;
}

// Unlike AcceptsClicks, this counts a handler that currently refuses clicks: such an object still
// stops the search up the parents, so its click is not credited to an ancestor.
bool HasClickHandler(const GameObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        if (dynamic_cast<const PointerClickHandler*>(&c) != nullptr && ComponentHooks::Live(c)) return true;
    }
    return false;
}
}  // namespace

// Owned by the two pass callbacks; the system itself keeps only a weak reference. It therefore
// expires when the device drops the passes, which tells the destructor whether the device may
// still be used.
struct UiSystem::RenderState {
    UiSystem* system = nullptr;
    LabelCache labels;
};

UiSystem::UiSystem(Engine& engine)
    : _engine(engine), _router([this](Vector2 pixels) { return RaycastAt(pixels); }) {
    _device = engine.GetSystem<GraphicsDevice>();
    // Without a graphics device no pass is added and _renderState stays empty; touch routing is
    // set up all the same.
    if (_device == nullptr) return;
    auto state = std::make_shared<RenderState>();
    state->system = this;
    _renderState = state;
    _device->AddPass(RenderPass::Canvas, this, [state] {
        if (state->system != nullptr) state->system->DrawCanvases();
    });
    _device->AddPass(RenderPass::ImmediateGui, this, [state] {
        if (state->system != nullptr) state->system->DrawImmediate(*state);
    });
}

UiSystem::~UiSystem() {
    // While the device still holds our passes it is alive: take them back (and the textures with them).
    if (std::shared_ptr<RenderState> state = _renderState.lock()) {
        // A callback that still runs after this finds null and draws nothing.
        state->system = nullptr;
        state->labels.Clear();
        _device->RemovePasses(this);
    }
}

UiSystem& UiSystem::Current() {
    Engine& engine = Engine::Current();
    if (auto* system = engine.GetSystem<UiSystem>()) return *system;
    return engine.AddSystem(std::make_unique<UiSystem>(engine));
}

UiSystem* UiSystem::Find() {
    return Engine::Exists() ? Engine::Current().GetSystem<UiSystem>() : nullptr;
}

void UiSystem::Register(Canvas& canvas) {
    // Registering again drops the old entry, so the canvas is listed once and, with its new
    // sequence number, comes last among canvases of equal sorting order.
    Unregister(canvas);
    _canvases.emplace_back(++_canvasSequence, &canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase_if(_canvases, [&canvas](const auto& entry) { return entry.second == &canvas; });
}

void UiSystem::Register(ScrollRect& scrollRect) {
    if (std::find(_scrollRects.begin(), _scrollRects.end(), &scrollRect) == _scrollRects.end()) {
        _scrollRects.push_back(&scrollRect);
    }
}

void UiSystem::Unregister(ScrollRect& scrollRect) {
    std::erase(_scrollRects, &scrollRect);
}

std::vector<Canvas*> UiSystem::Canvases() const {
    std::vector<std::pair<std::uint64_t, Canvas*>> ordered = _canvases;
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        // The sequence number breaks ties: sorting orders 5, 0, 0 registered as 1, 2, 3 come out
        // as 2, 3, 1.
        if (a.second->SortingOrder != b.second->SortingOrder)
            return a.second->SortingOrder < b.second->SortingOrder;
        return a.first < b.first;
    });
    std::vector<Canvas*> canvases;
    canvases.reserve(ordered.size());
    for (const auto& entry : ordered) canvases.push_back(entry.second);
    return canvases;
}

GameObject* UiSystem::RaycastAt(Vector2 pixels) const {
    const std::vector<Canvas*> canvases = Canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        // The hit test works in canvas units: pixel 300 at a scale factor of 1.5 is tested at 200.
        if (GameObject* hit = CanvasWalker::Raycast(**it, pixels / (*it)->ScaleFactor())) return hit;
    }
    return nullptr;
}

GameObject* UiSystem::SimulateClick(Vector2 pixels) {
    // Whether the handler takes clicks is read before the click: it may lock itself when clicked.
    GameObject* target = nullptr;
    for (GameObject* o = RaycastAt(pixels); o != nullptr && target == nullptr; o = o->Parent()) {
        if (HasClickHandler(*o)) target = o;
    }
    const bool accepted = target != nullptr && AcceptsClicks(*target);
    _router.Press(kAutomationFinger, pixels);
    GameObject* clicked = _router.Release(kAutomationFinger, pixels, true);
    // A click counts only when the handler was accepting beforehand and the router reports that
    // same object.
    return accepted && clicked == target ? clicked : nullptr;
}

bool UiSystem::ClickAt(Vector2 pixels) {
    return SimulateClick(pixels) != nullptr;
}

// Clicks the centre of the object's rectangle and succeeds only when the click lands on the
// nearest handler at or above the object. If something else covers the centre, the click goes
// there and the result is false.
bool UiSystem::Click(GameObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    const auto* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) return false;
    GameObject* expected = nullptr;
    for (GameObject* o = &object; o != nullptr && expected == nullptr; o = o->Parent()) {
        if (HasClickHandler(*o)) expected = o;
    }
    if (expected == nullptr) return false;
    const Vector2 pixels = rect->CanvasRect().Center() * rect->CanvasScale();
    return SimulateClick(pixels) == expected;
}

// Lists what accepts clicks without checking whether it is covered or off the screen;
// ReachableClickables narrows this down.
std::vector<GameObject*> UiSystem::ActiveClickables() const {
    std::vector<GameObject*> found;
    for (Canvas* canvas : Canvases()) {
        CanvasWalker::Visit(*canvas, [&found](GameObject& object) {
            if (AcceptsClicks(object) && std::find(found.begin(), found.end(), &object) == found.end()) {
                found.push_back(&object);
            }
        });
    }
    return found;
}

std::vector<GameObject*> UiSystem::ReachableClickables() const {
    std::vector<GameObject*> reachable;
    const int width = Input::ScreenWidth();
    const int height = Input::ScreenHeight();
    for (GameObject* object : ActiveClickables()) {
        const auto* rect = object->GetComponent<RectTransform>();
        if (rect == nullptr) continue;
        const Vector2 centre = rect->ScreenRect().Center();
        if (centre.x < 0.0f || centre.y < 0.0f || centre.x > width || centre.y > height) continue;
        GameObject* hit = RaycastAt(centre);
        while (hit != nullptr && !HasClickHandler(*hit)) hit = hit->Parent();
        // Reachable means that a touch at the centre finds this object as its first handler; one
        // overlapped there, by a child with its own handler for example, is left out.
        if (hit == object) reachable.push_back(object);
    }
    return reachable;
}

void UiSystem::BeforeFrame() {
    _router.Process(Input::Touches());
}

void UiSystem::AfterFrame() {
    // A view's OnValueChanged listeners may enable or destroy scroll views, so the loop runs over
    // a copy. The check against the live list skips views removed meanwhile, whose pointers may no
    // longer be valid.
    const std::vector<ScrollRect*> scrollRects = _scrollRects;
    for (ScrollRect* scrollRect : scrollRects) {
        if (std::find(_scrollRects.begin(), _scrollRects.end(), scrollRect) == _scrollRects.end()) continue;
        scrollRect->LateUpdate(Time::RealDeltaTime());
    }
}

void UiSystem::DrawCanvases() {
    SDL_Renderer* renderer = _device->Renderer();
    if (renderer == nullptr) return;
    DrawContext context(renderer, _device->Draws(), _fonts, Canvas::ScreenScale(), _device->Height());
    // Canvases() in storage kept from frame to frame: by sorting order, then enabling sequence.
    _sortScratch = _canvases;
    // Sequence numbers are unique, so this gives the same order as the stable sort in Canvases.
    std::sort(_sortScratch.begin(), _sortScratch.end(), [](const auto& a, const auto& b) {
        if (a.second->SortingOrder != b.second->SortingOrder) return a.second->SortingOrder < b.second->SortingOrder;
        return a.first < b.first;
    });
    _drawOrder.clear();
    for (const auto& entry : _sortScratch) _drawOrder.push_back(entry.second);
    for (Canvas* canvas : _drawOrder) CanvasWalker::Draw(*canvas, context);
}

void UiSystem::DrawImmediate(RenderState& state) {
    if (_device->Renderer() == nullptr) return;
    // DrawLabel reads this pointer unchecked, so labels can be drawn only from ImmediateGui hooks
    // while the loop below runs.
    _immediatePass = &state;
    _engine.FindObjectsOfType(_immediateScratch);
    for (Component* component : _immediateScratch) {
        // Checked at its turn, since an earlier hook may have disabled the component.
        if (ComponentHooks::Live(*component)) ComponentHooks::ImmediateGui(*component);
    }
    _immediatePass = nullptr;
    state.labels.EndPass();
}

void UiSystem::DrawLabel(const ScreenRect& rect, std::string_view text, const LabelStyle& style) {
    SDL_Renderer* renderer = _device->Renderer();
    const std::shared_ptr<Texture> texture =
        _immediatePass->labels.Get(_fonts, renderer, text, std::max(1, style.FontSize), style.Bold);
    if (!texture) return;
    const auto w = static_cast<float>(texture->Width());
    const auto h = static_cast<float>(texture->Height());
    const int column = HorizontalPart(style.Alignment);
    const int row = VerticalPart(style.Alignment);
    const float x = column == 0   ? rect.x
                    : column == 1 ? rect.x + (rect.width - w) * 0.5f
                                  : rect.x + rect.width - w;
    // Here y grows downwards, so the upper row starts at rect.y, the reverse of canvas text.
    const float y = row == 0   ? rect.y
                    : row == 1 ? rect.y + (rect.height - h) * 0.5f
                               : rect.y + rect.height - h;
    const ClipBox clip{static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
                       std::max(1, static_cast<int>(std::ceil(rect.width))),
                       std::max(1, static_cast<int>(std::ceil(rect.height)))};
    // Whole pixels keep the glyph texture sharp; centring can yield halves, such as (101 - 50) *
    // 0.5 = 25.5.
    const float left = std::round(x);
    const float top = std::round(y);
    DrawList& list = _device->Draws();
    list.Clip(&clip);
    if (style.Backdrop.a > 0.0f) {
        // A label 20 pixels high gets 4 pixels of backdrop on either side, still cut at the clip
        // box.
        const float margin = std::round(h * 0.2f);
        list.Quad(nullptr, ScreenQuad(left - margin, top, w + 2.0f * margin, h, style.Backdrop));
    }
    list.Quad(texture.get(), ScreenQuad(left, top, w, h, style.TextColor));
    // The draw list is shared, so the clip must be lifted or it would cut later quads.
    list.Clip(nullptr);
}

}  // namespace platform::ui
