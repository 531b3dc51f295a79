/*
 * Checks how a remembered window position is fitted to the displays at hand, how it survives a
 * save and reload, and where screenshots end up. The placement cases run from pure rectangle
 * arithmetic, through a settings file in a temporary folder, to two engine runs sharing one data
 * folder, so a failure in the last alone points at the engine's wiring. The screenshot cases steer
 * folder lookup through environment variables, which ScopedVariable puts back at scope end. In
 * both halves a value must be written out before the second reader is created.
 */
#include "platform/render/window_placement.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/log/log_capture.h"
#include "platform/render/graphics_device.h"
#include "platform/render/screenshot_folder.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temporary_directory.h"
#include "support/headless_engine.h"

namespace platform {
namespace {

TEST(WindowPlacement, ClampedToTheDisplaysPresent) {
    const ScreenRect left{0, 0, 1920, 1050};
    const ScreenRect right{1920, 0, 1280, 1024};
    struct Case {
        const char* name;
        ScreenRect stored;
        std::vector<ScreenRect> displays;
        ScreenRect expected;
    };
    // Two rules decide these cases. A window that overlaps a display is shrunk to fit and pushed
    // inside it, so x 1500 with width 800 ends at 2300 and moves back to 1920 - 800 = 1120. One
    // that overlaps none is centred on the first display: (1920 - 1000) / 2 = 460 and (1050 - 700)
    // / 2 = 175. With two displays the larger overlap wins: 1800 to 2600 covers 120 units of the
    // left and 680 of the right, so x becomes 1920.
    const Case cases[] = {
        {"fits as it is", {100, 80, 1280, 720}, {left}, {100, 80, 1280, 720}},
        {"on the second display", {2000, 100, 1000, 700}, {left, right}, {2000, 100, 1000, 700}},
        {"second display gone: centred on the first", {2000, 100, 1000, 700}, {left}, {460, 175, 1000, 700}},
        {"hangs off the right edge", {1500, 500, 800, 600}, {left}, {1120, 450, 800, 600}},
        {"mostly on the right display", {1800, 10, 800, 600}, {left, right}, {1920, 10, 800, 600}},
        {"larger than the display", {-50, -50, 4000, 3000}, {left}, {0, 0, 1920, 1050}},
        {"too small", {10, 10, 20, 20}, {left}, {10, 10, WindowPlacement::kMinWidth, WindowPlacement::kMinHeight}},
        {"display smaller than the minimum", {0, 0, 640, 480}, {{0, 0, 300, 200}}, {0, 0, 300, 200}},
        {"far away", {-100000, 2000000000, 800, 600}, {left}, {560, 225, 800, 600}},
    };
    for (const Case& c : cases) {
        // The flag is true for every row, so the later check proves that clamping carries it along
        // even when the rectangle changes.
        const std::optional<WindowPlacement> clamped = WindowPlacement{c.stored, true}.ClampedTo(c.displays);
        ASSERT_TRUE(clamped) << c.name;
        EXPECT_EQ(clamped->rect.x, c.expected.x) << c.name;
        EXPECT_EQ(clamped->rect.y, c.expected.y) << c.name;
        EXPECT_EQ(clamped->rect.width, c.expected.width) << c.name;
        EXPECT_EQ(clamped->rect.height, c.expected.height) << c.name;
        EXPECT_TRUE(clamped->fullscreen) << c.name;
    }
    const WindowPlacement anywhere{{0, 0, 800, 600}, false};
    // An empty display list gives no placement rather than an unclamped one, so callers must
    // handle the empty optional.
    EXPECT_FALSE(anywhere.ClampedTo({})) << "no display";
}

TEST(WindowPlacement, StoredAndReadBackWithNothingSensibleIgnored) {
    const TemporaryDirectory folder("rr-window");
    SettingsStore settings(folder / "settings.json");
    // Nothing has been saved yet, and absence is reported as an empty optional, not as a default
    // rectangle.
    EXPECT_FALSE(WindowPlacement::Load(settings));
    WindowPlacement{{-20, 40, 1024, 600}, true}.Save(settings);
    // The second store reads the file, so the values have to reach the disk before it is
    // constructed.
    ASSERT_TRUE(settings.Flush());
    const SettingsStore again(folder / "settings.json");
    const std::optional<WindowPlacement> loaded = WindowPlacement::Load(again);
    ASSERT_TRUE(loaded);
    // The negative x comes back unchanged: loading doesn't clamp, which leaves fitting to the
    // displays as a separate step.
    EXPECT_EQ(loaded->rect.x, -20);
    EXPECT_EQ(loaded->rect.height, 600);
    EXPECT_TRUE(loaded->fullscreen);
    // A zero width spoils the whole placement although the other stored values are still good. The
    // change is seen through the same store, without a flush.
    settings.SetInt("WindowWidth", 0);
    EXPECT_FALSE(WindowPlacement::Load(settings));
    settings.SetString("WindowWidth", "wide");
    EXPECT_FALSE(WindowPlacement::Load(settings));
}

TEST(WindowPlacement, TheWindowOpensAsItWasLeftAtTheNextStart) {
    const TemporaryDirectory data("rr-window");
    rr::testing::HeadlessOptions options;
    options.dataDirectory = data.Path();
    options.rememberWindow = true;
    options.screenWidth = 640;
    options.screenHeight = 400;
    {
        // The inner scope ends the first engine before the second starts, so both never hold the
        // data folder at once.
        rr::testing::HeadlessEngine first(options);
        auto* device = first.Engine().GetSystem<GraphicsDevice>();
        ASSERT_NE(device, nullptr);
        device->Resize(720, 450);
        device->MoveTo(30, 20);
        first.StepFrames(1);
    }
    // The options still ask for 640 x 400, so a size of 720 x 450 can only have come from what the
    // first run stored.
    rr::testing::HeadlessEngine second(options);
    const auto* device = second.Engine().GetSystem<GraphicsDevice>();
    EXPECT_EQ(device->Width(), 720);
    EXPECT_EQ(device->Height(), 450);
    const std::optional<WindowPlacement> stored = WindowPlacement::Load(second.Engine().Settings());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->rect.x, 30);
    EXPECT_EQ(stored->rect.y, 20);
}

// Sets an environment variable for one scope and puts back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : _name(name) {
        // The text is copied at once because the pointer from getenv may stop being valid when
        // setenv changes the environment.
        if (const char* saved = std::getenv(name)) _saved = saved;
        ::setenv(name, value.c_str(), 1);
    }
    // An empty optional means the variable did not exist, and it is then removed again rather than
    // left behind with some value.
    ~ScopedVariable() {
        if (_saved) ::setenv(_name, _saved->c_str(), 1);
        else ::unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* _name;
    std::optional<std::string> _saved;
};

TEST(Screenshots, ThePicturesFolderFromTheEnvironmentTheUserDirsFileOrTheDataFolder) {
    const TemporaryDirectory home("rr-home");
    std::filesystem::create_directories(home / "Bilder");
    std::filesystem::create_directories(home / ".config");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // lookup reads it. $HOME is written literally, and the lookup has to expand it.
    std::ofstream(home / ".config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                        << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                        << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    const ScopedVariable homeVariable("HOME", home.Path().string());
    const ScopedVariable config("XDG_CONFIG_HOME", "");
    {
        const ScopedVariable pictures("XDG_PICTURES_DIR", (home / "Bilder").string());
        EXPECT_EQ(ScreenshotFolder::Pictures("/data"), home / "Bilder");
    }
    const ScopedVariable pictures("XDG_PICTURES_DIR", "");
    EXPECT_EQ(ScreenshotFolder::Pictures("/data"), home / "Bilder");
    // This removes a folder only while it is empty. The user-dirs entry still names it afterwards,
    // so the next check covers an entry whose folder no longer exists.
    std::filesystem::remove(home / "Bilder");
    EXPECT_EQ(ScreenshotFolder::Pictures("/data"), "/data") << "a pictures folder that is gone";

    const auto when = std::chrono::system_clock::now();
    const std::filesystem::path first = ScreenshotFolder::NewFile(home.Path(), when);
    EXPECT_TRUE(first.filename().string().starts_with("ridgerunner-"));
    // Creating the file takes the first name. The same time is passed again, so the second call
    // has to find a free name and adds "-2" before the extension.
    std::ofstream(first) << "taken";
    const std::filesystem::path second = ScreenshotFolder::NewFile(home.Path(), when);
    EXPECT_NE(first, second);
    EXPECT_EQ(second.stem().string(), first.stem().string() + "-2");
}

TEST(Screenshots, F12SavesTheFrameIntoThePicturesFolderAndLogsWhere) {
    const TemporaryDirectory pictures("rr-pictures");
    // Set before the engine is built, so the redirect is in force whenever the engine reads it.
    const ScopedVariable variable("XDG_PICTURES_DIR", pictures.Path().string());
    rr::testing::HeadlessOptions options;
    options.screenWidth = 320;
    options.screenHeight = 200;
    rr::testing::HeadlessEngine headless(options);
    const LogCapture log;
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_F12;
    press.key.keysym.scancode = SDL_SCANCODE_F12;
    // SDL returns 1 only when the event was queued; 0 means it was filtered out. Stopping here
    // keeps a lost key press from looking like a failed screenshot.
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    // One frame has to take the event, write the picture and log it, since the checks follow
    // without waiting.
    headless.StepFrames(1);
    std::vector<std::filesystem::path> saved;
    for (const auto& entry : std::filesystem::directory_iterator(pictures.Path())) saved.push_back(entry.path());
    // Exactly one file is required before saved[0] is used below, and a second picture from one
    // key press would fail here too.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].extension(), ".png");
    EXPECT_GT(std::filesystem::file_size(saved[0]), 100u);
    EXPECT_TRUE(log.Contains("Screenshot saved to " + saved[0].string()));
}

}  // namespace
}  // namespace platform
