/*
 * Turns a Placement into live scene objects. Node is the common step: it creates the child and
 * gives it a rectangle, and AddImage and AddText then put their graphic component on that same
 * object. They return the component rather than the object, so callers can go on setting its
 * fields and reach the object through it. MakeCanvas makes the root that such nodes hang from.
 */
#include "shell/ui_kit/nodes.h"

#include "platform/loop/engine.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace rr::ui {

// Returns the object it was given, so the call can be passed straight on as a parent.
platform::GameObject& MakeCanvas(platform::GameObject& object, int sortingOrder) {
    object.AddComponent<platform::ui::Canvas>().SortingOrder = sortingOrder;
    return object;
}

// Creates the object in the current engine, so an engine must be running; the other overload works
// on an object the caller already has.
platform::GameObject& MakeCanvas(std::string name, int sortingOrder) {
    return MakeCanvas(platform::Engine::Current().CreateObject(std::move(name)), sortingOrder);
}

// Copies the placement field by field; later changes to the Placement do not reach the node.
platform::GameObject& Node(platform::GameObject& parent, std::string name, const Placement& placement) {
    platform::GameObject& node = parent.CreateChild(std::move(name));
    auto& rect = node.AddComponent<platform::ui::RectTransform>();
    rect.AnchorMin = placement.anchorMin;
    rect.AnchorMax = placement.anchorMax;
    rect.Pivot = placement.pivot;
    rect.AnchoredPosition = placement.position;
    rect.SizeDelta = placement.size;
    return node;
}

// Sets nothing but the sprite. Slicing, border and touch handling keep the component's defaults
// until the caller changes them, as AddPicture and AddPanel do.
platform::ui::Image& AddImage(platform::GameObject& parent, std::string name, std::string_view sprite,
                              const Placement& placement) {
    platform::GameObject& node = Node(parent, std::move(name), placement);
    auto& image = node.AddComponent<platform::ui::Image>();
    image.SetSprite(platform::Sprite::Load(sprite));
    return image;
}

platform::ui::Text& AddText(platform::GameObject& parent, std::string name, std::string text, float fontSize,
                            const Placement& placement, platform::ui::TextAnchor alignment,
                            platform::Color color, bool bold) {
    platform::GameObject& node = Node(parent, std::move(name), placement);
    auto& label = node.AddComponent<platform::ui::Text>();
    label.SetText(std::move(text));
    label.FontSize = fontSize;
    label.Bold = bold;
    label.Alignment = alignment;
    label.SetColor(color);
    return label;
}

}  // namespace rr::ui
