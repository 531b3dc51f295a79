#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/edge_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "support/headless_engine.h"

namespace physics_test {

// A core engine (no media systems; the world comes on demand) with one physics step per frame.
inline rr::testing::HeadlessOptions CoreOnly() {
    rr::testing::HeadlessOptions options;
    options.media = false;
    options.frameTime = 0.02f;
    return options;
}

// One notification a ContactLog heard: the hook and the other collider's object.
struct Heard {
    std::string hook;
    std::string other;
    bool operator==(const Heard&) const = default;
};

// Writes down every contact and trigger notification its object receives.
class ContactLog final : public platform::Component {
public:
    std::vector<Heard> heard;

    int Count(std::string_view hook) const {
        return static_cast<int>(std::count_if(heard.begin(), heard.end(), [&](const Heard& h) { return h.hook == hook; }));
    }

private:
    void Note(const char* hook, platform::Collider2D& other) { heard.push_back({hook, other.GetGameObject().Name()}); }
    void OnContactBegin(platform::Collider2D& other) override { Note("ContactBegin", other); }
    void OnContactEnd(platform::Collider2D& other) override { Note("ContactEnd", other); }
    void OnTriggerEnter(platform::Collider2D& other) override { Note("TriggerEnter", other); }
    void OnTriggerExit(platform::Collider2D& other) override { Note("TriggerExit", other); }
};

// Points along y = f(x) from x0 to x1, `step` apart, x increasing.
template <class F>
std::vector<platform::Vector2> Path(float x0, float x1, float step, F f) {
    std::vector<platform::Vector2> points;
    for (float x = x0; x <= x1 + 1e-4f; x += step) points.push_back({x, f(x)});
    return points;
}

// An object tagged "Ground" with a chain collider along these points.
inline platform::GameObject& MakeGround(rr::testing::HeadlessEngine& headless, std::vector<platform::Vector2> points,
                                        const std::string& name = "Ground") {
    platform::GameObject& ground = headless.CreateObject(name);
    ground.SetTag("Ground");
    ground.AddComponent<platform::EdgeCollider2D>().SetPoints(std::move(points));
    return ground;
}

// A dynamic body with a circle collider.
inline platform::GameObject& MakeBall(rr::testing::HeadlessEngine& headless, const std::string& name,
                                      platform::Vector2 position, float radius) {
    platform::GameObject& ball = headless.CreateObject(name);
    ball.GetTransform().SetPosition(position);
    ball.AddComponent<platform::Rigidbody2D>();
    ball.AddComponent<platform::CircleCollider2D>().SetRadius(radius);
    return ball;
}

}  // namespace physics_test
