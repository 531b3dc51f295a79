#include "app/script_runner.h"

#include <gtest/gtest.h>

#include <chrono>

#include "app/script_command.h"
#include "platform/loop/engine.h"
#include "platform/storage/temporary_directory.h"

namespace {

std::vector<rr::ScriptCommand> Parse(const char* text) {
    rr::ScriptError error;
    auto commands = rr::ParseScript(text, error);
    EXPECT_TRUE(commands.has_value()) << error.message;
    return commands.value_or(std::vector<rr::ScriptCommand>{});
}

TEST(ScriptRunner, AWaitIsWholeFramesOfAFixedClockAndRealSecondsOfTheMachineClock) {
    const platform::TemporaryDirectory folder("rr-script-runner");
    {
        platform::EngineConfig config;
        config.dataDirectory = folder / "fixed";
        config.headless = true;
        config.fixedFrameTime = 1.0f / 60.0f;
        platform::Engine engine(config);
        rr::ScriptRunner runner(engine);
        const auto before = engine.GetTime().frameCount;
        ASSERT_EQ(runner.Run(Parse("wait 1\nwait 0.001\n")), rr::ScriptRunner::kOk);
        EXPECT_EQ(engine.GetTime().frameCount - before, 61u) << "a second is 60 frames, any wait at least one";
    }
    {
        // On the machine's clock a wait lasts its seconds however fast frames come: a window's
        // script keeps time with a recording of it on a fast machine as on a slow one.
        platform::EngineConfig config;
        config.dataDirectory = folder / "clock";
        config.headless = true;
        platform::Engine engine(config);
        rr::ScriptRunner runner(engine);
        engine.Tick();  // the clock's first frame is taken as 1/60 s, whatever it lasted
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(runner.Run(Parse("wait 0.3\n")), rr::ScriptRunner::kOk);
        EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.29)
            << "the wait counts from the last frame's time, a moment before it began";
    }
}

}  // namespace
