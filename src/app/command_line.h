#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rr {

// What `ridgerunner` was asked to do.
struct CommandLine {
    int windowWidth = 1280;        ///< pixels
    int windowHeight = 720;        ///< pixels
    bool fullscreen = false;
    bool windowGiven = false;      ///< --window or --fullscreen: this run neither restores nor stores the placement
    std::string dataDirectory;     ///< empty: the user data directory
    std::string language;          ///< empty: stored or device language
    bool headless = false;
    bool autopilot = false;
    std::string screenshotPath;    ///< save a PNG of the frame at `screenshotAt`
    float screenshotAt = 3.0f;     ///< game seconds
    std::string runLevel;
    std::string car;
    std::string input = "gas";
    float maxSeconds = 600.0f;     ///< game seconds a headless run may last
    std::uint32_t seed = 0;        ///< picks the careful driver of --input auto
    bool noInterpolation = false;  ///< --run-level draws every body at its last step's pose
    std::string upgrades = "stock";  ///< upgrade steps installed for --run-level
    std::string scriptPath;
    bool bench = false;
    bool benchJson = false;
    bool benchQuick = false;       ///< with --bench: every measurement shortened (a smoke run; figures not meaningful)
    bool validateContent = false;
    bool sandbox = false;
    std::string recordFramesDirectory;  ///< save every presented frame between the two instants here
    float recordFrom = 0.0f;            ///< seconds of real time since the window opened
    float recordTo = 10.0f;             ///< seconds; the game closes once the last frame is written
    std::string adsConfigHost;
    std::string adsCaFile;
    std::string adsKey;
    std::string adsKeyFile;
};

/// Parses the arguments; prints help or errors itself and then returns the exit code to leave with.
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out);

}  // namespace rr
