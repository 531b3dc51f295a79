#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/loop/engine.h"
#include "platform/objects/game_object.h"
#include "platform/scenes/scene.h"
#include "platform/ui/ui_system.h"
#include "support/headless_engine.h"

namespace rr::testing {

// A headless engine with the interface, and helpers to build a menu scene and tap its buttons the
// way a finger does (through the touch routing).
class MenuTest : public EngineTest {
protected:
    platform::Engine& GetEngine() { return Headless().Engine(); }

    /// Registers a scene built by `build` under `name` and makes it the active scene.
    void LoadBuiltScene(const std::string& name, std::function<void(platform::Scene&)> build) {
        GetEngine().Scenes().Register(name, std::move(build));
        ASSERT_NE(Headless().LoadScene(name), nullptr);
    }

    /// The first active object of this name, or nullptr.
    platform::GameObject* Find(const std::string& name) { return Headless().Find(name); }

    /// The component on the first active object of this name, or nullptr.
    template <class T>
    T* FindComponent(const std::string& name) {
        platform::GameObject* found = Headless().Find(name);
        return found != nullptr ? found->GetComponent<T>() : nullptr;
    }

    /// A tap at the centre of the object; true when its click handler took it.
    bool Tap(const std::string& name) {
        platform::GameObject* found = Headless().Find(name);
        return found != nullptr && platform::ui::UiSystem::Current().Click(*found);
    }

    /// Runs frames for this many seconds of real (and, at time scale 1, game) time.
    void Seconds(float seconds) { Headless().StepSeconds(seconds); }
};

}  // namespace rr::testing
