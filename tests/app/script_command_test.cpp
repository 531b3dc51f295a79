/*
 * Checks two text parsers. ParseScript turns lines into commands that carry their arguments and
 * line number, and ParsePedalScript turns time ranges into phases that PedalAt looks up by time.
 * Both return an optional and fill in an error argument, so good input is checked by its fields
 * and bad input by the empty result.
 */
#include <gtest/gtest.h>

#include "app/script_command.h"

namespace {

TEST(ScriptParsing, ReadsEveryCommand) {
    rr::ScriptError error;
    const auto commands = rr::ParseScript(
        "# a comment\nwait 1.5\ntap Play Button\ntouch 100 200 0.5\nhold gas 3\nscreenshot /tmp/a b.png\n"
        "expect-scene LevelMenu\n\ndump /tmp/state.json\n",
        error);
    ASSERT_TRUE(commands.has_value()) << error.message;
    ASSERT_EQ(commands->size(), 7u);
    EXPECT_EQ((*commands)[1].argument, "Play Button");
    EXPECT_EQ((*commands)[2].y, 200.0f);
    EXPECT_EQ((*commands)[3].argument, "gas");
    EXPECT_EQ((*commands)[4].argument, "/tmp/a b.png");
    EXPECT_EQ((*commands)[6].line, 9);
}

TEST(ScriptParsing, BadLinesNameTheirLine) {
    struct Case {
        const char* text;
        int line;
    };
    for (const Case c : {Case{"wait 1\njump 3\n", 2}, Case{"wait soon\n", 1}, Case{"touch 1 2\n", 1},
                         Case{"\n\nhold clutch 2\n", 3}, Case{"tap\n", 1}, Case{"wait -1\n", 1}}) {
        rr::ScriptError error;
        EXPECT_FALSE(rr::ParseScript(c.text, error).has_value()) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
    }
}

}  // namespace

#include "app/pedal_script.h"

namespace {

TEST(PedalScript, PhasesAndWholeRunPedals) {
    std::string error;
    const auto phases = rr::ParsePedalScript("gas:0-12,idle:12-13,brake:13-14,gas:14-60", error);
    ASSERT_TRUE(phases.has_value()) << error;
    EXPECT_EQ(rr::PedalAt(*phases, 11.9f), rr::Pedal::Gas);
    EXPECT_EQ(rr::PedalAt(*phases, 12.5f), rr::Pedal::Idle);
    // A time shared by two phases belongs to the later one: 13.0 ends idle and starts brake.
    EXPECT_EQ(rr::PedalAt(*phases, 13.0f), rr::Pedal::Brake);
    // Past the last phase, which ends at 60, the pedal is idle.
    EXPECT_EQ(rr::PedalAt(*phases, 61.0f), rr::Pedal::Idle);
    // A pedal without a range holds for the whole run.
    EXPECT_EQ(rr::PedalAt(*rr::ParsePedalScript("brake", error), 1000.0f), rr::Pedal::Brake);
    for (const char* bad : {"", "gas:5", "fly:0-1", "gas:3-1", "gas:0-1,,", "gas:-1-2"}) {
        EXPECT_FALSE(rr::ParsePedalScript(bad, error).has_value()) << bad;
    }
}

}  // namespace
