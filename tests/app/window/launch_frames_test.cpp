// The game launched in a real window (a virtual X server) and recorded frame by frame, from launch
// to the level menu and from the menu through the garage to a level: what a new player sees at real
// frame times, long frames included.

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/storage/temporary_directory.h"
#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;

// A virtual X server on a display number it picks itself; stopped when this goes away.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return;
        rr::testing::FileActions actions;
        posix_spawn_file_actions_addclose(actions.Get(), pipeFds[0]);
        posix_spawn_file_actions_addopen(actions.Get(), 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(actions.Get(), 2, "/dev/null", O_WRONLY, 0);
        _pid = rr::testing::Spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                                   "640x480x24", "-nolisten", "tcp"},
                                  actions);
        close(pipeFds[1]);
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (_pid > 0 && number.find('\n') == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd entry{pipeFds[0], POLLIN, 0};
            if (poll(&entry, 1, 100) <= 0) continue;
            char buffer[16];
            const ssize_t count = read(pipeFds[0], buffer, sizeof buffer);
            if (count <= 0) break;
            number.append(buffer, static_cast<std::size_t>(count));
        }
        close(pipeFds[0]);
        if (number.find('\n') != std::string::npos) _name = ":" + number.substr(0, number.find('\n'));
    }
    ~VirtualDisplay() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// ":<n>", or empty when the server did not start.
    const std::string& Name() const { return _name; }

private:
    pid_t _pid = -1;
    std::string _name;
};

// One recorded frame, every second pixel of every second row, as RGB floats.
struct Frame {
    std::string file;
    double seconds = 0.0;
    std::vector<std::array<float, 3>> pixels;
};

std::vector<Frame> LoadFrames(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    static const std::regex timeInName(R"(frame_[0-9]+_([0-9.]+)s\.png)");
    std::vector<Frame> frames;
    for (const fs::path& file : files) {
        Frame frame;
        frame.file = file.filename().string();
        std::smatch match;
        if (std::regex_match(frame.file, match, timeInName)) frame.seconds = std::stod(match[1].str());
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        if (loaded == nullptr) continue;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
        if (rgba == nullptr) continue;
        for (int y = 0; y < rgba->h; y += 2) {
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; x += 2) {
                const std::uint8_t* p = row + x * 4;
                frame.pixels.push_back({float(p[0]), float(p[1]), float(p[2])});
            }
        }
        SDL_FreeSurface(rgba);
        frames.push_back(std::move(frame));
    }
    return frames;
}

// How a frame reads as `reference` shown through the loader's overlay colour at some opacity.
struct Blend {
    float opacity = 0.0f;  ///< 0: the overlay alone, 1: the reference alone
    float stray = 1.0f;    ///< share of pixels that are neither (a popup, a screen not laid out)
};

Blend FitBlend(const Frame& frame, const Frame& reference, std::array<float, 3> overlay) {
    double dot = 0.0;
    double norm = 0.0;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        for (int c = 0; c < 3; ++c) {
            const double r = reference.pixels[i][c] - overlay[c];
            dot += r * (frame.pixels[i][c] - overlay[c]);
            norm += r * r;
        }
    }
    Blend blend;
    blend.opacity = norm > 0.0 ? std::clamp(static_cast<float>(dot / norm), 0.0f, 1.0f) : 0.0f;
    // A difference shown through a dark overlay is faint: judge it as it would be without one.
    const float visible = std::max(blend.opacity, 0.1f);
    std::size_t stray = 0;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        float worst = 0.0f;
        for (int c = 0; c < 3; ++c) {
            const float expected =
                blend.opacity * reference.pixels[i][c] + (1.0f - blend.opacity) * overlay[c];
            worst = std::max(worst, std::abs(frame.pixels[i][c] - expected));
        }
        if (worst / visible > 40.0f) ++stray;
    }
    blend.stray = static_cast<float>(stray) / static_cast<float>(frame.pixels.size());
    return blend;
}

std::string ReadFile(const fs::path& file) {
    std::FILE* in = std::fopen(file.c_str(), "r");
    if (in == nullptr) return {};
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) text.append(buffer, n);
    std::fclose(in);
    return text;
}

constexpr std::array<float, 3> kOverlayColour{0x1b, 0x15, 0x30};  // the loader's overlay, #1b1530
constexpr float kMaxStray = 0.01f;

// Runs the game in a 480x270 window on a virtual display, with a fresh data folder (as on a first
// launch) in `folder` and these arguments added, and loads the frames it recorded there.
void RecordTheGame(const fs::path& folder, const std::string& arguments, std::vector<Frame>& recorded) {
    const fs::path game = fs::path(RR_TEST_BINARY_DIR) / "ridgerunner";
    ASSERT_TRUE(fs::exists(game)) << game << " is not built";
    const VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    const std::string command = "DISPLAY=" + display.Name() + " SDL_AUDIODRIVER=dummy '" + game.string() +
                                "' --window 480x270 --data-dir '" + (folder / "data").string() +
                                "' --record-frames '" + (folder / "frames").string() + "' " + arguments +
                                " > '" + (folder / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(folder / "out.txt");
    recorded = LoadFrames(folder / "frames");
    ASSERT_GT(recorded.size(), 60u) << "too few frames recorded";
}

TEST(LaunchFrames, SplashThenOverlayThenTheMenuFadingInAndNothingElse) {
    const platform::TemporaryDirectory folder("rr-launch-frames");
    // 12 s reach the settled menu also on a busy machine.
    std::vector<Frame> recorded;
    ASSERT_NO_FATAL_FAILURE(RecordTheGame(folder.Path(), "--record-from 0 --record-to 12", recorded));
    for (std::size_t i = 1; i < recorded.size(); ++i) ASSERT_GT(recorded[i].seconds, recorded[i - 1].seconds);
    // The first frame is the splash's sky colour alone; the splash pictures show from the next.
    constexpr std::array<float, 3> kSkyColour{0x47, 0xb8, 0xee};
    for (const std::array<float, 3>& pixel : recorded.front().pixels) {
        for (int c = 0; c < 3; ++c) {
            ASSERT_NEAR(pixel[c], kSkyColour[c], 4.0f)
                << recorded.front().file << " is not the sky colour alone";
        }
    }
    const Frame& splash = recorded[1];
    const Frame& menu = recorded.back();
    ASSERT_LT(FitBlend(recorded[recorded.size() - 2], menu, kOverlayColour).stray, kMaxStray)
        << "the menu had not settled by the end of the recording";

    enum class Seen { Splash, Overlay, Menu };
    Seen seen = Seen::Splash;
    std::vector<float> menuOpacity;  // from the first frame past the overlay
    for (auto frameAt = recorded.begin() + 1; frameAt != recorded.end(); ++frameAt) {
        const Frame& frame = *frameAt;
        const Blend asSplash = FitBlend(frame, splash, kOverlayColour);
        const Blend asMenu = FitBlend(frame, menu, kOverlayColour);
        const bool overlayOnly = asSplash.opacity < 0.02f && asMenu.opacity < 0.02f;
        ASSERT_TRUE(overlayOnly || asSplash.stray < kMaxStray || asMenu.stray < kMaxStray)
            << frame.file << " shows something other than the splash, the overlay or the menu (stray "
            << std::min(asSplash.stray, asMenu.stray) * 100.0f << " % of the picture)";
        if (overlayOnly) {
            ASSERT_NE(seen, Seen::Menu) << frame.file << ": the overlay came back after the menu showed";
            seen = Seen::Overlay;
        } else if (asMenu.stray < kMaxStray && seen != Seen::Splash) {
            seen = Seen::Menu;
            menuOpacity.push_back(asMenu.opacity);
        } else {
            ASSERT_EQ(seen, Seen::Splash) << frame.file << ": the splash showed again";
        }
    }
    ASSERT_EQ(seen, Seen::Menu) << "the menu never showed";

    const auto full = std::find_if(menuOpacity.begin(), menuOpacity.end(), [](float a) { return a > 0.98f; });
    ASSERT_NE(full, menuOpacity.end());
    const auto fadeFrames = std::distance(menuOpacity.begin(), full) + 1;
    EXPECT_GE(fadeFrames, 10) << "the menu faded in over " << fadeFrames << " frames";
    // A long frame (the one that built the menu) must not make the fade leap: each frame adds at
    // most its capped share of the fade.
    for (auto it = menuOpacity.begin() + 1; it <= full; ++it) {
        EXPECT_GE(*it, *(it - 1) - 0.01f) << "the fade went back";
        EXPECT_LE(*it - *(it - 1), 0.15f)
            << "the fade leapt in one frame, at frame " << it - menuOpacity.begin();
    }
}

// Mean brightness of a recorded frame (0..255).
float Brightness(const Frame& frame) {
    double sum = 0.0;
    for (const std::array<float, 3>& p : frame.pixels) sum += (p[0] + p[1] + p[2]) / 3.0;
    return frame.pixels.empty() ? 0.0f : static_cast<float>(sum / static_cast<double>(frame.pixels.size()));
}

// A run of frames whose brightness moves one way: a fade.
struct Fade {
    std::size_t first = 0;  ///< frame index where it starts
    std::size_t last = 0;   ///< frame index where it ends
    float from = 0.0f;
    float to = 0.0f;
    float largestStep = 0.0f;
};

std::vector<Fade> FindFades(const std::vector<float>& brightness) {
    std::vector<Fade> fades;
    for (std::size_t i = 0; i + 1 < brightness.size();) {
        const float step = brightness[i + 1] - brightness[i];
        if (std::abs(step) <= 1.0f) {
            ++i;
            continue;
        }
        Fade fade{i, i, brightness[i], brightness[i], 0.0f};
        const float sign = step > 0.0f ? 1.0f : -1.0f;
        while (i + 1 < brightness.size() && (brightness[i + 1] - brightness[i]) * sign > 0.3f) {
            fade.largestStep = std::max(fade.largestStep, std::abs(brightness[i + 1] - brightness[i]));
            ++i;
        }
        fade.last = i;
        fade.to = brightness[i];
        fades.push_back(fade);
    }
    return fades;
}

TEST(LaunchFrames, MenuToGarageToLevelFadesThroughTheOverlayAndShowsNothingElse) {
    const platform::TemporaryDirectory folder("rr-scene-frames");
    {
        std::FILE* script = std::fopen((folder / "play.script").c_str(), "w");
        ASSERT_NE(script, nullptr);
        std::fputs(
            "wait 10\nexpect-scene LevelMenu\ntap PlayButton\nwait 4\nexpect-scene GarageMenu\n"
            "tap GarageStart\nwait 8\n",
            script);
        std::fclose(script);
    }
    // The recording closes the game: from the settled menu to the settled level. In a window the
    // script's waits are seconds of the clock the recording keeps, on a fast machine as on a slow
    // one; they leave a busy machine time to settle each screen, and the recording ends before the
    // level's controls hint goes (8 s after the level starts), which would change the picture again.
    std::vector<Frame> recorded;
    ASSERT_NO_FATAL_FAILURE(RecordTheGame(
        folder.Path(), "--script '" + (folder / "play.script").string() + "' --record-from 9.5 --record-to 21.5", recorded));
    std::vector<float> brightness;
    for (const Frame& frame : recorded) brightness.push_back(Brightness(frame));
    const std::vector<Fade> fades = FindFades(brightness);

    // Menu, overlay, garage, overlay, loader, overlay, level: six fades, out and in by turns, each
    // through the overlay's own colour and never leaping, and still screens between them.
    const float overlay = (kOverlayColour[0] + kOverlayColour[1] + kOverlayColour[2]) / 3.0f;
    ASSERT_EQ(fades.size(), 6u) << "the screen changed brightness other than by the six fades";
    for (std::size_t k = 0; k < fades.size(); ++k) {
        const Fade& fade = fades[k];
        const bool out = k % 2 == 0;
        EXPECT_NEAR(out ? fade.to : fade.from, overlay, 3.0f)
            << "fade " << k << " does not pass through the overlay";
        EXPECT_GE(fade.last - fade.first + 1, 10u) << "fade " << k << " took " << fade.last - fade.first + 1
                                                   << " frames, from " << recorded[fade.first].file;
        // A fade advances at most 1/30 s a frame, however long the frame: a quarter of it at most
        // even on a machine that draws only 30 frames a second.
        EXPECT_LE(fade.largestStep, 0.25f * std::abs(fade.to - fade.from))
            << "fade " << k << " leapt in one frame, from " << recorded[fade.first].file;
    }
    EXPECT_NEAR(fades[1].to, fades[2].from, 2.0f) << "the garage did not stay still between its fades";
    EXPECT_NEAR(fades[3].to, fades[4].from, 2.0f) << "the loader did not stay still between its fades";
    EXPECT_NEAR(brightness.back(), fades[5].to, 2.0f) << "the level did not settle";
}

}  // namespace
