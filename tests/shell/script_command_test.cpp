/*
 * Feeds script text to ParseScript and checks both results: a list of commands, or no value and an
 * error that names the line.
 */
#include <gtest/gtest.h>

#include "shell/script_command.h"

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
    // In order: an unknown command, a word for a number, a missing number, an unknown pedal after
    // two blank lines, a missing label and a negative time.
    for (const Case c : {Case{"wait 1\njump 3\n", 2}, Case{"wait soon\n", 1}, Case{"touch 1 2\n", 1},
                         Case{"\n\nhold clutch 2\n", 3}, Case{"tap\n", 1}, Case{"wait -1\n", 1}}) {
        rr::ScriptError error;
        EXPECT_FALSE(rr::ParseScript(c.text, error).has_value()) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
    }
}

}  // namespace
