/*
 * Holds the fixed list of performance figures with their goals and turns it into JSON or a text
 * table. The constructor lays down the keys, descriptions and goals; measurements then fill in
 * values by key, and the two printers walk the same list. A value that was never set stays empty
 * and is printed as null or "n/a". Goals are judged when the table is built and don't appear in
 * the JSON.
 */
#include "app/bench/bench_report.h"

#include <cmath>
#include <cstdio>

#include "platform/serial/json.h"

namespace rr::bench {

namespace {
// Three significant digits below 100, whole numbers from there on: 0.01234 becomes "0.0123" and
// 1500 becomes "1500", where %.3g alone would print "1.5e+03". The absolute value lets negative
// figures, such as a shrinking memory size, follow the same rule.
std::string Format(double value) {
    char text[32];
    std::snprintf(text, sizeof text, std::fabs(value) >= 100.0 ? "%.0f" : "%.3g", value);
    return text;
}

std::string GoalText(const BenchFigure& figure) {
    // An upper goal is looked at first, in the same order as in MeetsGoal, so the text and the
    // verdict refer to the same goal. 1.10 is shown as "<= 1.1".
    if (figure.atMost) return "<= " + Format(*figure.atMost);
    if (figure.atLeast) return ">= " + Format(*figure.atLeast);
    return "for reading";
}

std::string Padded(std::string text, std::size_t width) {
    // Text that already fills the width is returned whole, never cut.
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}
}  // namespace

BenchReport::BenchReport() {
    // The fields are positional: key, description, value, atMost, atLeast. The value starts empty
    // in every row. A number in fourth place is an upper limit and one in fifth place a lower
    // limit, so sim_speed_x_realtime has to reach at least 1000. Rows with neither are for reading
    // only. A key renamed here must be renamed at its Set and Get calls too, because Set drops
    // unknown keys silently.
    _figures = {
        {"physics_overhead_ratio", "physics step through the platform / raw Box2D (median)", {}, 1.10, {}},
        {"sim_speed_x_realtime", "game seconds per wall second, a whole headless run from process start", {}, {}, 1000.0},
        {"frame_ms_1080p", "median whole frame mid-run at 1920x1080, ms", {}, {}, {}},
        {"frame_ms_720p", "median whole frame mid-run at 1280x720, ms", {}, {}, {}},
        {"frame_ratio_vs_reference", "1080p frame / plain-SDL reference frame (medians)", {}, 1.25, {}},
        {"frame_p99_over_median", "99th percentile / median frame, 60 s of play at 720p", {}, 2.0, {}},
        {"first_frame_ms", "process start to the first boot frame, ms", {}, 100.0, {}},
        {"menu_ready_ms", "process start to the first menu taking input, less splash and fades, ms", {}, 150.0, {}},
        {"level_load_ms", "level scene load and activation from the garage, ms", {}, 100.0, {}},
        {"peak_rss_mb", "peak resident memory over a level run with drawing, MB", {}, 100.0, {}},
        {"rss_growth_mb_10_runs", "resident memory after 10 runs less after the first, MB", {}, 2.0, {}},
        {"allocations_per_frame", "heap allocations per frame in steady driving (mean)", {}, 5.0, {}},
        {"scene_change_ms", "scene work of one menu, garage, level, menu cycle (the first), ms", {}, {}, {}},
        {"scene_change_ms_after_50", "the same in the 50th cycle of one session, ms", {}, {}, {}},
        {"motion_judder", "largest / smallest per-frame camera move within 0.1 s, worst of 5 s driving, 60 Hz", {}, 1.15, {}},
        {"motion_judder_144hz", "the same at a simulated 144 Hz", {}, 1.15, {}},
        {"first_frame_ratio_vs_bare_window", "first frame / a bare GL window's first cleared frame", {}, 1.3, {}},
        {"peak_rss_over_bare_window_mb", "peak_rss_mb less a bare GL window's peak, MB", {}, 40.0, {}},
        {"menu_after_splash_ms", "first menu shown after the splash and its fade ended, ms", {}, 150.0, {}},
        {"garage_open_ms", "tap to the garage fully shown (two fades of 350 ms), ms", {}, 800.0, {}},
        {"level_open_ms", "tap to the level fully shown (four fades through the loader), ms", {}, 1500.0, {}},
        {"cpu_cores_menu", "CPU cores on the first menu, 60 fps at 1280x720", {}, 0.35, {}},
        {"cpu_cores_level", "CPU cores driving a level, 60 fps at 1280x720", {}, 1.0, {}},
        {"cpu_cores_bare_window", "CPU cores of a bare window drawing one full-screen quad, 60 fps", {}, {}, {}},
    };
}

// Passing none clears a value that was set earlier.
void BenchReport::Set(const std::string& key, std::optional<double> value) {
    for (BenchFigure& figure : _figures) {
        if (figure.key == key) figure.value = value;
    }
}

// None means either an unknown key or a figure without a value; the caller can't tell the two
// apart.
std::optional<double> BenchReport::Get(const std::string& key) const {
    for (const BenchFigure& figure : _figures) {
        if (figure.key == key) return figure.value;
    }
    return std::nullopt;
}

std::optional<bool> MeetsGoal(const BenchFigure& figure) {
    if (!figure.value) return std::nullopt;
    // A value equal to the limit meets the goal. NaN fails either comparison, so it counts as a
    // miss and not as unmeasured.
    if (figure.atMost) return *figure.value <= *figure.atMost;
    if (figure.atLeast) return *figure.value >= *figure.atLeast;
    return std::nullopt;
}

std::string BenchReport::ToJson() const {
    platform::Json json = platform::Json::object();
    for (const BenchFigure& figure : _figures) {
        // JSON has no NaN or infinity, so such values are written as null like unmeasured ones.
        if (figure.value && std::isfinite(*figure.value)) {
            // Rounds to three decimals, so 1.23456 becomes 1.235. The table's verdict uses the
            // unrounded value: 1.1004 is written as 1.1 here yet misses a goal of 1.10.
            json[figure.key] = std::round(*figure.value * 1000.0) / 1000.0;
        } else {
            json[figure.key] = nullptr;
        }
    }
    return json.dump();
}

std::string BenchReport::ToTable() const {
    // These widths must match the ones in the row code below.
    std::string table = Padded("figure", 26) + Padded("value", 10) + Padded("goal", 13) + Padded("met", 6) + "what\n";
    for (const BenchFigure& figure : _figures) {
        const std::optional<bool> met = MeetsGoal(figure);
        table += Padded(figure.key, 26) + Padded(figure.value ? Format(*figure.value) : "n/a", 10) +
                 Padded(GoalText(figure), 13) + Padded(met ? (*met ? "yes" : "NO") : "-", 6) + figure.what + "\n";
    }
    for (const std::string& note : _notes) table += "note: " + note + "\n";
    return table;
}

}  // namespace rr::bench
