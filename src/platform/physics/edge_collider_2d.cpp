#include "platform/physics/edge_collider_2d.h"

#include <algorithm>

#include "platform/physics/detail/shape_builder.h"

namespace platform {

namespace {

// Box2D aborts on chain points 5 mm apart or closer; keep a little margin.
constexpr float kMinPointDistance = 0.0055f;  // world units

bool TooClose(const b2Vec2& a, const b2Vec2& b) {
    return b2DistanceSquared(a, b) < kMinPointDistance * kMinPointDistance;
}

}  // namespace

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    _points = std::move(points);
    MarkDirty();
}

void EdgeCollider2D::SetGhostVertices(std::optional<Vector2> before, std::optional<Vector2> after) {
    _ghostBefore = before;
    _ghostAfter = after;
    MarkDirty();
}

void EdgeCollider2D::BuildShapes(detail::ShapeBuilder& builder) const {
    std::vector<b2Vec2> chain;
    chain.reserve(_points.size());
    bool lastDropped = false;
    for (const Vector2& p : _points) {
        const b2Vec2 q = builder.ToBody(p);
        lastDropped = !chain.empty() && TooClose(q, chain.back());
        if (!lastDropped) chain.push_back(q);
    }
    // Keep the true end point (it meets the next piece) in place of the kept one just before it.
    if (lastDropped && chain.size() >= 2) {
        const b2Vec2 end = builder.ToBody(_points.back());
        if (!TooClose(end, chain[chain.size() - 2])) chain.back() = end;
    }
    if (chain.size() < 2) {
        builder.Reject("a chain needs at least two points 5.5 mm apart");
        return;
    }

    // Without a neighbour (or with one on top of the end point) the chain runs on straight.
    const auto ghost = [&](const std::optional<Vector2>& given, const b2Vec2& end, const b2Vec2& inner) {
        if (given) {
            const b2Vec2 g = builder.ToBody(*given);
            if (!TooClose(g, end)) return g;
        }
        return end + (end - inner);
    };
    b2Vec2 before = ghost(_ghostBefore, chain.front(), chain[1]);
    b2Vec2 after = ghost(_ghostAfter, chain.back(), chain[chain.size() - 2]);

    // Box2D's chains collide on the right of their direction: run right to left in the world so
    // the solid side faces up.
    const b2Rot rotation(builder.BodyAngle());
    if (b2Mul(rotation, chain.back() - chain.front()).x > 0.0f) {
        std::reverse(chain.begin(), chain.end());
        std::swap(before, after);
    }
    b2ChainShape shape;
    shape.CreateChain(chain.data(), static_cast<int32>(chain.size()), before, after);
    builder.Add(shape);
}

}  // namespace platform
