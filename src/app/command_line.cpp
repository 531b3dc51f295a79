/*
 * Turns the program's arguments into a CommandLine and decides whether the program goes on. Every
 * option but the window size is bound straight to a field of the caller's struct, so a field whose
 * option is absent keeps the value it came with; the window size goes through a local string that
 * is split after the parse. An empty result means carry on, while a number is the exit code to
 * leave with.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <regex>

namespace rr {

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App app{"Ridgerunner: a hill-driving game. With no options it opens the game window."};
    std::string window;
    app.add_option("--window", window, "Window size as WIDTHxHEIGHT in pixels, e.g. 1280x720");
    app.add_flag("--fullscreen", out.fullscreen, "Start in fullscreen (F11 toggles)");
    app.add_option("--data-dir", out.dataDirectory,
                   "Folder for every stored file (settings, logs, achievements, analytics)");
    app.add_option("--lang", out.language, "Interface language code: en or ru");
    app.add_flag("--headless", out.headless, "No window and no audio device; renders only for screenshots");
    app.add_flag("--autopilot", out.autopilot, "Play a run by itself (used by ./play without a display)");
    app.add_option("--screenshot", out.screenshotPath, "Save a PNG of the frame at --at seconds, then exit");
    app.add_option("--at", out.screenshotAt, "Game seconds at which --screenshot is taken");
    // Level ids, pedal scripts and upgrade steps are taken as plain text here; the code that plays
    // the run interprets them and reports bad ones.
    app.add_option("--run-level", out.runLevel, "Play one run of this level id and print a JSON report");
    app.add_option("--car", out.car, "Car id for --run-level");
    app.add_option("--input", out.input,
                   "Pedal input for --run-level: gas, brake, idle, auto (a careful driver) or phases like "
                   "gas:0-12,idle:12-13,auto:13-60");
    app.add_option("--seed", out.seed, "With --input auto: which careful driver (the same seed drives the same run)");
    app.add_option("--upgrades", out.upgrades,
                   "Upgrades installed for --run-level: stock, half, full or steps like "
                   "engine=3,transmission=2,suspension=1,wheels=2,brakes=1,fuel=3 (0 is stock)");
    // The field is stored in the negative, so leaving the flag out keeps interpolation on.
    app.add_flag("--no-interpolation", out.noInterpolation,
                 "With --run-level: draw the car at its last physics step's pose, not between steps (the run "
                 "plays the same either way)");
    app.add_option("--max-seconds", out.maxSeconds, "Game seconds after which a --run-level run ends as Timeout");
    app.add_option("--script", out.scriptPath, "Run interface automation from this script file");
    app.add_flag("--bench", out.bench, "Run the frame-cost benchmark");
    app.add_flag("--json", out.benchJson, "With --bench: print one JSON object");
    app.add_flag("--bench-quick", out.benchQuick, "With --bench: shorten every measurement (checks it runs)");
    app.add_flag("--validate-content", out.validateContent, "Check every catalogue and template file and exit");
    app.add_flag("--sandbox", out.sandbox, "Open the engine sandbox scene");
    app.add_option("--record-frames", out.recordFramesDirectory,
                   "Save every presented frame from --record-from to --record-to as numbered PNGs in this "
                   "folder (each file named with its frame's time), then close the game");
    app.add_option("--record-from", out.recordFrom, "Seconds of real time after the window opened");
    app.add_option("--record-to", out.recordTo, "Seconds of real time after the window opened");
    app.add_option("--ads-config-host", out.adsConfigHost,
                   "Advert configuration server (https://host:port) for this run only; what it answers is not cached");
    app.add_option("--ads-ca-file", out.adsCaFile,
                   "PEM certificates to trust for the advert configuration server INSTEAD of the system's trusted "
                   "certificates (a test or staging server); the server's host name is still checked");
    app.add_option("--ads-key-file", out.adsKeyFile,
                   "File holding the access key for the advert configuration server (used first; then the "
                   "RIDGERUNNER_ADS_KEY environment variable, then --ads-key)");
    app.add_option("--ads-key", out.adsKey,
                   "Access key for the advert configuration server; visible to other users in the process list, "
                   "prefer --ads-key-file or RIDGERUNNER_ADS_KEY");
    // A request for help also arrives as a ParseError: exit prints the help text and returns 0,
    // whereas a real mistake prints its message and returns a nonzero code.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    // An empty string stands for an absent option and leaves the size fields alone.
    if (!window.empty()) {
        // Each side is two to five digits, so std::stoi below gets nothing but digits and at most
        // 99999, which fits an int. 1280x720 gives 1280 and 720, while 9x720 and 1280X720 are
        // refused.
        static const std::regex pattern(R"(^([0-9]{2,5})x([0-9]{2,5})$)");
        std::smatch match;
        if (!std::regex_match(window, match, pattern)) {
            std::fprintf(stderr, "--window expects WIDTHxHEIGHT, e.g. 1280x720\n");
            // The other options have already been written to out by now, so a returned code goes
            // with a partly filled struct.
            return 2;
        }
        out.windowWidth = std::stoi(match[1].str());
        out.windowHeight = std::stoi(match[2].str());
    }
    // Fullscreen counts as a window choice even without a size: --fullscreen alone makes this true
    // while the width and height keep their defaults.
    out.windowGiven = !window.empty() || out.fullscreen;
    return std::nullopt;
}

}  // namespace rr
