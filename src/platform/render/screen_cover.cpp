#include "platform/render/screen_cover.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/math.h"

namespace platform {

namespace {
constexpr float kNothingHidden = std::numeric_limits<float>::infinity();

struct Upright {
    float left;
    float right;
    float top;
    float bottom;
};

// Corners in order around the quad, two edges level and two plumb, texels laid the same way.
std::optional<Upright> UprightBox(const SDL_Vertex* q) {
    const bool upright = q[0].position.y == q[1].position.y && q[3].position.y == q[2].position.y &&
                         q[0].position.x == q[3].position.x && q[1].position.x == q[2].position.x &&
                         q[0].tex_coord.y == q[1].tex_coord.y && q[3].tex_coord.y == q[2].tex_coord.y &&
                         q[0].tex_coord.x == q[3].tex_coord.x && q[1].tex_coord.x == q[2].tex_coord.x;
    if (!upright) return std::nullopt;
    return Upright{std::min(q[0].position.x, q[1].position.x), std::max(q[0].position.x, q[1].position.x),
                   std::min(q[0].position.y, q[3].position.y), std::max(q[0].position.y, q[3].position.y)};
}

std::uint8_t Mix(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(Lerp(static_cast<float>(a), static_cast<float>(b), t) + 0.5f);
}

// The corner `from` moved a fraction t of the way to `to` along its plumb edge.
SDL_Vertex Towards(const SDL_Vertex& from, const SDL_Vertex& to, float t) {
    return SDL_Vertex{{from.position.x, from.position.y + (to.position.y - from.position.y) * t},
                      {Mix(from.color.r, to.color.r, t), Mix(from.color.g, to.color.g, t),
                       Mix(from.color.b, to.color.b, t), Mix(from.color.a, to.color.a, t)},
                      {from.tex_coord.x, from.tex_coord.y + (to.tex_coord.y - from.tex_coord.y) * t}};
}
}  // namespace

void ScreenCover::Reset(int width, int height) {
    _width = std::max(0, width);
    _height = static_cast<float>(std::max(0, height));
    _boxes.clear();
    _hiddenFrom.assign(static_cast<std::size_t>(_width), kNothingHidden);
    _stale = false;
}

// A pixel is drawn when its centre lies inside; centres on a left or top edge count, on a right or
// bottom edge not: the columns whose centre x + 0.5 lies in [left, right).
int ScreenCover::FirstColumn(float left) const {
    return std::clamp(static_cast<int>(std::ceil(left - 0.5f)), 0, _width);
}
int ScreenCover::EndColumn(float right) const {
    return std::clamp(static_cast<int>(std::ceil(right - 0.5f)), 0, _width);
}

void ScreenCover::AddOpaque(const SDL_Vertex* quad) {
    const std::optional<Upright> box = UprightBox(quad);
    if (!box || box->bottom <= box->top || box->right <= box->left) return;
    _boxes.push_back(Box{box->left, box->right, box->top, box->bottom});
    _stale = true;
}

void ScreenCover::Update() {
    if (!_stale) return;
    _stale = false;
    // From the lowest box up: a box reaching down to what is hidden already hides from its top on.
    std::sort(_boxes.begin(), _boxes.end(), [](const Box& a, const Box& b) { return a.bottom > b.bottom; });
    std::fill(_hiddenFrom.begin(), _hiddenFrom.end(), kNothingHidden);
    for (const Box& box : _boxes) {
        const int end = EndColumn(box.right);
        for (int c = FirstColumn(box.left); c < end; ++c) {
            float& hidden = _hiddenFrom[static_cast<std::size_t>(c)];
            // What lies below the screen is as good as hidden: a box reaching down to there hides.
            if (box.bottom >= std::min(hidden, _height)) hidden = std::min(hidden, box.top);
        }
    }
}

ScreenCover::Shown ScreenCover::Cut(const SDL_Vertex* quad, SDL_Vertex* shown) {
    const std::optional<Upright> box = UprightBox(quad);
    if (!box || (box->bottom - box->top) * (box->right - box->left) < kSmallestCutArea) return Shown::Whole;
    const int first = FirstColumn(box->left);
    const int end = EndColumn(box->right);
    if (first >= end) return Shown::Whole;  // beside the screen: nothing to gain
    Update();
    float showsTo = 0.0f;
    for (int c = first; c < end; ++c) showsTo = std::max(showsTo, _hiddenFrom[static_cast<std::size_t>(c)]);
    if (showsTo >= box->bottom) return Shown::Whole;
    if (showsTo <= box->top) return Shown::Nothing;
    // Corners 0-1 and 3-2 are the level edges; move the lower one up to where the hidden rows start.
    const bool firstEdgeOnTop = quad[0].position.y < quad[3].position.y;
    const float t = (showsTo - box->top) / (box->bottom - box->top);
    for (int i = 0; i < 4; ++i) shown[i] = quad[i];
    if (firstEdgeOnTop) {
        shown[3] = Towards(quad[0], quad[3], t);
        shown[2] = Towards(quad[1], quad[2], t);
    } else {
        shown[0] = Towards(quad[3], quad[0], t);
        shown[1] = Towards(quad[2], quad[1], t);
    }
    return Shown::Part;
}

}  // namespace platform
