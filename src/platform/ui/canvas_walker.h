#pragma once

#include <functional>

#include "platform/core/math.h"
#include "platform/ui/affine2.h"
#include "platform/ui/rect.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

class Canvas;
class DrawContext;

// Walks one canvas's tree in drawing order: a parent before its children, siblings in order,
// inactive objects (and their subtrees) skipped, canvases below the root left to their own walk.
// Layout groups are applied on the way, so drawing and hit testing see the same layout.
class CanvasWalker {
public:
    /// Draws every live graphic of the canvas.
    static void Draw(Canvas& canvas, DrawContext& context);
    /// The object of the topmost live graphic that catches touches at this canvas point, or nullptr.
    static GameObject* Raycast(Canvas& canvas, Vector2 canvasPoint);
    /// Calls visit for every active object of the canvas, in drawing order.
    static void Visit(Canvas& canvas, const std::function<void(GameObject&)>& visit);

private:
    static void DrawNode(GameObject& object, const Affine2& parentToCanvas, const Rect& parentRect,
                         DrawContext& context);
};

}  // namespace platform::ui
