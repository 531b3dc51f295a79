#include "platform/ui/focus_navigator.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/render/draw_list.h"
#include "platform/render/graphics_device.h"
#include "platform/ui/back_action.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace platform::ui {

namespace {
constexpr float kRingGap = 6.0f;     // pixels between the button's box and the ring
constexpr int kRingWidth = 5;        // pixels of the bright ring
constexpr int kOutlineWidth = 2;     // pixels of dark outline on either side of it

Vector2 Centre(const GameObject& object) {
    const auto* rect = object.GetComponent<RectTransform>();
    return rect != nullptr ? rect->ScreenRect().Center() : Vector2{};
}

// How far a candidate lies in a direction: distance along it plus twice the sideways offset, so
// a button straight ahead beats a nearer one off to the side; none when it is not ahead at all.
std::optional<float> DirectionalCost(Vector2 from, Vector2 to, Vector2 direction) {
    const Vector2 delta{to.x - from.x, to.y - from.y};
    const float along = delta.x * direction.x + delta.y * direction.y;
    if (along <= 1.0f) return std::nullopt;
    const float sideways = std::fabs(delta.x * direction.y - delta.y * direction.x);
    return along + 2.0f * sideways;
}
}  // namespace

// The focused object, forgotten when it is destroyed.
struct FocusNavigator::Tracked {
    GameObject* object = nullptr;
    std::weak_ptr<void> lifetime;
};

FocusNavigator::FocusNavigator(Engine& engine) : _engine(engine), _focused(std::make_unique<Tracked>()) {
    _device = engine.GetSystem<GraphicsDevice>();
    if (_device == nullptr) return;
    // The pass holds the token: it expires when the device (made first, gone first) drops its passes.
    auto token = std::make_shared<int>(0);
    _passToken = token;
    _device->AddPass(RenderPass::FocusRing, this, [this, token] { DrawRing(); });
}

FocusNavigator::~FocusNavigator() {
    if (!_passToken.expired()) _device->RemovePasses(this);
}

FocusNavigator* FocusNavigator::Find() {
    return Engine::Exists() ? Engine::Current().GetSystem<FocusNavigator>() : nullptr;
}

GameObject* FocusNavigator::Focused() const {
    if (_focused->object == nullptr || _focused->lifetime.expired()) return nullptr;
    if (!_focused->object->ActiveInHierarchy()) return nullptr;
    return _focused->object;
}

bool FocusNavigator::RingVisible() const {
    return _ringVisible && !InputState::Current().PedalMode() && Focused() != nullptr;
}

void FocusNavigator::BeforeFrame() {
    for (const Touch& touch : Input::Touches()) {
        if (!touch.fromKey && touch.phase == TouchPhase::Began) _ringVisible = false;
    }
    const std::vector<NavigationKey> keys = InputState::Current().NavigationPresses();
    for (const NavigationKey key : keys) Navigate(key);
}

void FocusNavigator::Navigate(NavigationKey key) {
    if (key == NavigationKey::Back) {
        PressBack();
        return;
    }
    if (InputState::Current().PedalMode()) return;
    switch (key) {
        case NavigationKey::Up: Move({0.0f, 1.0f}, -1); break;
        case NavigationKey::Down: Move({0.0f, -1.0f}, 1); break;
        case NavigationKey::Left: Move({-1.0f, 0.0f}, -1); break;
        case NavigationKey::Right: Move({1.0f, 0.0f}, 1); break;
        case NavigationKey::Press: PressFocused(); break;
        case NavigationKey::Back: break;
    }
}

void FocusNavigator::Move(Vector2 direction, int orderStep) {
    const std::vector<GameObject*> buttons = UiSystem::Current().ReachableClickables();
    if (buttons.empty()) {
        Focus(nullptr);
        return;
    }
    GameObject* current = Focused();
    const auto at = std::find(buttons.begin(), buttons.end(), current);
    if (current == nullptr || at == buttons.end() || !_ringVisible) {
        // The first key shows the ring on the focused button, or on the screen's first one.
        Focus(at != buttons.end() ? current : buttons.front());
        return;
    }
    const Vector2 from = Centre(*current);
    GameObject* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    for (GameObject* candidate : buttons) {
        if (candidate == current) continue;
        const std::optional<float> cost = DirectionalCost(from, Centre(*candidate), direction);
        if (cost && *cost < bestCost) {
            bestCost = *cost;
            best = candidate;
        }
    }
    if (best == nullptr) {
        // Nothing further that way: step through the screen's order, so every button is reachable.
        const auto count = static_cast<std::ptrdiff_t>(buttons.size());
        const std::ptrdiff_t index = ((at - buttons.begin()) + orderStep + count) % count;
        best = buttons[static_cast<std::size_t>(index)];
    }
    Focus(best);
}

void FocusNavigator::PressFocused() {
    GameObject* focused = Focused();
    const std::vector<GameObject*> buttons = UiSystem::Current().ReachableClickables();
    if (focused == nullptr || std::find(buttons.begin(), buttons.end(), focused) == buttons.end() || !_ringVisible) {
        Move({0.0f, 0.0f}, 0);  // nothing pressable focused: show where the focus is first
        return;
    }
    UiSystem::Current().Click(*focused);
}

void FocusNavigator::PressBack() {
    const std::vector<GameObject*> buttons = UiSystem::Current().ReachableClickables();
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if ((*it)->GetComponent<BackAction>() != nullptr) {
            UiSystem::Current().Click(**it);
            return;
        }
    }
}

void FocusNavigator::Focus(GameObject* object) {
    _focused->object = object;
    _focused->lifetime = object != nullptr ? object->LifetimeToken() : std::weak_ptr<void>{};
    _ringVisible = object != nullptr;
}

void FocusNavigator::DrawRing() const {
    if (!RingVisible() || _device == nullptr || _device->Renderer() == nullptr) return;
    const auto* rect = Focused()->GetComponent<RectTransform>();
    if (rect == nullptr) return;
    const Rect box = rect->ScreenRect();
    DrawList& list = _device->Draws();
    const auto drawBand = [&](float outset, int width, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        for (int i = 0; i < width; ++i) {
            const float grow = outset + static_cast<float>(i);
            const float left = box.x - grow;
            const float top = static_cast<float>(_device->Height()) - (box.y + box.height) - grow;
            const float right = left + box.width + 2.0f * grow - 1.0f;
            const float bottom = top + box.height + 2.0f * grow - 1.0f;
            const float frame[10] = {left, top, right, top, right, bottom, left, bottom, left, top};
            list.Lines(frame, 5, r, g, b, 255);
        }
    };
    drawBand(kRingGap, kOutlineWidth, 0x2b, 0x22, 0x33);
    drawBand(kRingGap + kOutlineWidth, kRingWidth, 0xff, 0xd8, 0x3a);
    drawBand(kRingGap + kOutlineWidth + kRingWidth, kOutlineWidth, 0x2b, 0x22, 0x33);
}

}  // namespace platform::ui
