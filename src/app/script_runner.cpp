/*
 * Plays parsed script commands against the engine: the commands press, click, save or compare, and
 * those that need game time to pass tick the engine themselves. Each command yields kOk or a code
 * that stops the run and becomes its result, with the reason printed to stderr. RunScriptFile
 * reads and parses the whole file first, so a bad line anywhere means that no command is played.
 */
#include "app/script_runner.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/render/graphics_device.h"
#include "platform/storage/atomic_file.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace rr {

namespace {
constexpr int kScriptFinger = 900;  // the finger a script's touches use

std::string Describe(const ScriptCommand& c) { return "line " + std::to_string(c.line); }
}  // namespace

void ScriptRunner::StepSeconds(float seconds) {
    // Rounds up to whole frames: with frames of 0.02 s, 0.05 s becomes 3. The 1e-4 keeps a
    // quotient such as 30.00001 from costing an extra frame, and a duration of 0 still asks for
    // one.
    if (const std::optional<float> frame = _engine.Config().fixedFrameTime) {
        // A fixed clock: a whole number of its frames, the same on every machine.
        const int frames = std::max(1, static_cast<int>(std::ceil(seconds / *frame - 1e-4f)));
        for (int i = 0; i < frames && !_engine.QuitRequested(); ++i) _engine.Tick();
        return;
    }
    // A window: frames at the game's own pace for as long as the clock says, so a wait lasts as
    // long on a fast machine as on a slow one.
    const double end = _engine.GetTime().realTime + static_cast<double>(seconds);
    // The test comes last so that a duration of 0 still gives the game one frame.
    do {
        _engine.PacedTick();
    } while (_engine.GetTime().realTime < end && !_engine.QuitRequested());
}

int ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        const int result = RunOne(command);
        if (result != kOk) return result;
        // Quitting is not a failure: the commands left are skipped, expect-scene checks among
        // them, and the run ends with kOk.
        if (_engine.QuitRequested()) break;
    }
    return kOk;
}

int ScriptRunner::RunOne(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    platform::InputState& input = platform::InputState::Current();
    switch (c.kind) {
        case Kind::Wait:
            StepSeconds(c.seconds);
            return kOk;
        case Kind::Tap: {
            platform::GameObject* target = nullptr;
            // The first active clickable with the name wins over other objects that share it. The
            // engine-wide search below is used only when none matches, and Click then decides
            // whether the object can be tapped.
            for (platform::GameObject* o : platform::ui::UiSystem::Current().ActiveClickables()) {
                if (o->Name() == c.argument) {
                    target = o;
                    break;
                }
            }
            if (target == nullptr) target = _engine.FindObject(c.argument);
            if (target == nullptr || !platform::ui::UiSystem::Current().Click(*target)) {
                std::fprintf(stderr, "script %s: nothing to tap named '%s'\n", Describe(c).c_str(), c.argument.c_str());
                return kFailed;
            }
            // Gives the game a frame to act on the click before the next command runs.
            _engine.PacedTick();
            return kOk;
        }
        case Kind::Touch:
        case Kind::Hold: {
            platform::Vector2 at{c.x, c.y};
            if (c.kind == Kind::Hold) {
                const float w = static_cast<float>(platform::Input::ScreenWidth());
                const float h = static_cast<float>(platform::Input::ScreenHeight());
                // On a screen of 1280 by 720, gas presses at (960, 288) and brake at (320, 288),
                // in the right and left halves.
                at = c.argument == "gas" ? platform::Vector2{w * 0.75f, h * 0.4f} : platform::Vector2{w * 0.25f, h * 0.4f};
            }
            input.Press(kScriptFinger, at);
            StepSeconds(c.seconds);
            input.Release(kScriptFinger);
            // A frame with the finger up; without it a following hold or touch would press the
            // same finger again with no frame in between.
            _engine.PacedTick();
            return kOk;
        }
        case Kind::Screenshot: {
            auto* device = _engine.GetSystem<platform::GraphicsDevice>();
            if (device == nullptr || !device->SaveScreenshot(c.argument)) {
                std::fprintf(stderr, "script %s: the screenshot could not be saved\n", Describe(c).c_str());
                return kFailed;
            }
            return kOk;
        }
        case Kind::ExpectScene: {
            // Compares at once and does not wait, so a script has to leave time for a scene change
            // before this command.
            const std::string& active = _engine.Scenes().ActiveScene().Name();
            if (active != c.argument) {
                std::fprintf(stderr, "script %s: expected scene '%s' but '%s' is active\n", Describe(c).c_str(),
                             c.argument.c_str(), active.c_str());
                return kWrongScene;
            }
            return kOk;
        }
        case Kind::Dump: {
            std::string error;
            if (!platform::WriteFileAtomically(c.argument, platform::DumpJson(Dump(), 2) + "\n", &error)) {
                std::fprintf(stderr, "script %s: the dump could not be written: %s\n", Describe(c).c_str(), error.c_str());
                return kFailed;
            }
            return kOk;
        }
    }
    return kOk;
}

platform::Json ScriptRunner::Dump() const {
    platform::Json state = platform::Json::object();
    state["scene"] = _engine.Scenes().ActiveScene().Name();
    state["time_scale"] = platform::Time::TimeScale();
    // Sections write after scene and time_scale and before buttons, so a section can replace the
    // first two, but a buttons key of its own is overwritten below.
    for (const auto& section : _dumpSections) section(state);
    platform::Json buttons = platform::Json::array();
    for (platform::GameObject* o : platform::ui::UiSystem::Current().ActiveClickables()) buttons.push_back(o->Name());
    state["buttons"] = std::move(buttons);
    return state;
}

int RunScriptFile(platform::Engine& engine, const std::string& path, ScriptRunner& runner) {
    (void)engine;
    const std::optional<std::string> text = platform::ReadFileText(path, platform::kContentFileMaxBytes);
    if (!text) {
        std::fprintf(stderr, "The script %s cannot be read\n", path.c_str());
        return ScriptRunner::kBadScript;
    }
    ScriptError error;
    const auto commands = ParseScript(*text, error);
    if (!commands) {
        std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), error.line, error.message.c_str());
        return ScriptRunner::kBadScript;
    }
    return runner.Run(*commands);
}

}  // namespace rr
