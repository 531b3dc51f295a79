/*
 * Checks parsing, dumping and the typed readers that copy one member of a JSON object into a
 * variable. Parsing returns an optional and can explain a failure in an error string. The readers
 * return a bool, leave the output as it was on failure and report a message that names the member.
 * Many cases are table rows whose text is wrapped in a one-member object, read, and compared with
 * the expected result, output and message.
 */
#include "platform/serial/json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace platform {
namespace {

// Records a test failure on bad text but still returns a default value, so the calling test runs
// on instead of dereferencing an empty optional.
Json Parse(std::string_view text) {
    std::optional<Json> json = ParseJson(text);
    EXPECT_TRUE(json.has_value()) << text;
    return json.value_or(Json());
}

TEST(Json, ParseKeepsMemberOrder) {
    const Json json = Parse(R"({"zeta": 1, "alpha": 2, "mid": 3})");
    std::string order;
    // Sorted keys would give "alpha mid zeta ", so this order can only come from the text itself.
    for (const auto& [key, value] : json.items()) order += key + " ";
    EXPECT_EQ(order, "zeta alpha mid ");
}

TEST(Json, ParseFailureSaysWhereAndNeverThrows) {
    struct Case {
        std::string_view text;
        std::string_view says;
    };
    for (const Case c : {Case{"{\"a\": 1,\n \"b\": }", "line 2"}, Case{"", "unexpected end of input"},
                         Case{"[1, 2] trailing", "line 1, column"}, Case{"{\"a\": 1,}", "line 1"},
                         Case{"// comment\n{}", "line 1, column 1"}}) {
        std::string error;
        EXPECT_FALSE(ParseJson(c.text, &error).has_value()) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
        // The JSON library's own exception prefix must not leak into the message.
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
    }
}

TEST(Json, DumpRoundTripsDoublesAndSurvivesInvalidUtf8) {
    // One third has no finite decimal form and denorm_min is the smallest positive double, so
    // exact equality after reading back shows that enough digits were written. The string literal
    // is split because a hex escape swallows each hex digit that follows, and 'b' is one.
    const Json value = {{"third", 1.0 / 3.0},
                        {"tiny", std::numeric_limits<double>::denorm_min()},
                        {"bad", std::string("a\xff"
                                            "b")}};
    const std::string text = DumpJson(value);
    const Json back = Parse(text);
    EXPECT_EQ(back["third"].get<double>(), 1.0 / 3.0);
    EXPECT_EQ(back["tiny"].get<double>(), std::numeric_limits<double>::denorm_min());
    // The one invalid byte becomes one replacement character, three bytes long in UTF-8, while the
    // letters on both sides stay.
    EXPECT_EQ(back["bad"].get<std::string>(),
              "a\xef\xbf\xbd"
              "b");  // U+FFFD
    // The second argument is the number of spaces per level; the output ends without a newline.
    EXPECT_EQ(DumpJson(Json::array({1, 2}), 2), "[\n  1,\n  2\n]");
}

// What counts is the value, not its spelling: 3.0 and 1e3 are read as 3 and 1000, while 3.5 is
// refused. Numbers just outside the 32-bit range fail instead of wrapping round, and strings,
// booleans and null are not converted.
TEST(Json, IntegerReadersAcceptIntegralNumbersThatFit) {
    struct Case {
        std::string_view value;
        bool ok;
        std::int64_t expected;
        std::string_view error;
    };
    for (const Case c : {
             Case{"42", true, 42, ""},
             Case{"-7", true, -7, ""},
             Case{"3.0", true, 3, ""},
             Case{"1e3", true, 1000, ""},
             Case{"2147483647", true, 2147483647, ""},
             Case{"-2147483648", true, -2147483648LL, ""},
             Case{"2147483648", false, 0, "member 'N' is out of range for a 32-bit integer: 2147483648"},
             Case{"-2147483649", false, 0, "member 'N' is out of range for a 32-bit integer"},
             Case{"3.5", false, 0, "member 'N' must be an integer, found 3.5"},
             Case{"\"5\"", false, 0, "member 'N' must be an integer, found string"},
             Case{"true", false, 0, "member 'N' must be an integer, found boolean"},
             Case{"null", false, 0, "member 'N' must be an integer, found null"},
         }) {
        const Json object = Parse("{\"N\": " + std::string(c.value) + "}");
        // No row expects 99, so finding it afterwards proves that a failed read wrote nothing.
        int out = 99;
        std::string error;
        EXPECT_EQ(ReadMember(object, "N", out, &error), c.ok) << c.value;
        EXPECT_EQ(out, c.ok ? c.expected : 99) << c.value;
        // Position 0 makes the expected text a prefix, so a row may leave out the end of the
        // message, as the one for -2147483649 does.
        EXPECT_EQ(error.find(c.error), 0u) << c.value << " -> " << error;
    }
}

TEST(Json, Int64ReaderCoversTheWholeRangeAndRejectsBeyond) {
    struct Case {
        std::string_view value;
        bool ok;
        std::int64_t expected;
    };
    // Plain digits work up to the exact limits, 2^63 - 1 and -2^63, and one step past either is
    // refused. The refused rows take different routes through the parser, yet must all end in the
    // same out-of-range message.
    for (const Case c : {
             Case{"9223372036854775807", true, std::numeric_limits<std::int64_t>::max()},
             Case{"-9223372036854775808", true, std::numeric_limits<std::int64_t>::min()},
             Case{"9223372036854775808", false, 0},   // parsed as unsigned
             Case{"18446744073709551616", false, 0},  // parsed as a double
             Case{"-9223372036854775809", false, 0},  // parsed as a double
             Case{"1e300", false, 0},
             Case{"9007199254740992.0", true, std::int64_t{1} << 53},  // exact as a double
             Case{"4611686018427387904.0", false, 0},                  // 2^62: not exact as a double
         }) {
        const Json object = Parse("{\"Balance\": " + std::string(c.value) + "}");
        std::int64_t out = -1;
        std::string error;
        EXPECT_EQ(ReadMember(object, "Balance", out, &error), c.ok) << c.value;
        if (c.ok) {
            EXPECT_EQ(out, c.expected) << c.value;
        } else {
            EXPECT_EQ(out, -1) << c.value;
            EXPECT_EQ(error.find("member 'Balance' is out of range for a 64-bit integer"), 0u) << error;
        }
    }
}

TEST(Json, ReadersCheckTheJsonType) {
    // 1e39 fits a double but exceeds the largest float, about 3.4e38, so Huge can be read into one
    // type and not the other. Speed is written as an integer to show that a float reader takes it
    // too.
    const Json object = Parse(R"({"Flag": true, "Name": "Jeep", "Speed": 2, "Ratio": 0.1, "Huge": 1e39})");
    bool flag = false;
    std::string name;
    float speed = 0.0f;
    float ratio = 0.0f;
    double huge = 0.0;
    std::string error;
    EXPECT_TRUE(ReadMember(object, "Flag", flag, &error) && flag);
    EXPECT_TRUE(ReadMember(object, "Name", name, &error) && name == "Jeep");
    EXPECT_TRUE(ReadMember(object, "Speed", speed, &error) && speed == 2.0f);
    EXPECT_TRUE(ReadMember(object, "Ratio", ratio, &error) && ratio == 0.1f);
    EXPECT_TRUE(ReadMember(object, "Huge", huge, &error) && huge == 1e39);

    struct Case {
        std::string_view member;
        std::string_view error;
    };
    for (const Case c : {Case{"Name", "member 'Name' must be a boolean, found string"}}) {
        EXPECT_FALSE(ReadMember(object, c.member, flag, &error));
        EXPECT_EQ(error, c.error);
    }
    // The same error string serves several failures. Comparing it whole shows that a new message
    // replaces the previous one rather than being appended.
    EXPECT_FALSE(ReadMember(object, "Flag", name, &error));
    EXPECT_EQ(error, "member 'Flag' must be a string, found boolean");
    EXPECT_FALSE(ReadMember(object, "Name", speed, &error));
    EXPECT_EQ(error, "member 'Name' must be a number, found string");
    // Too large a number is an error here, not a silent infinity.
    EXPECT_FALSE(ReadMember(object, "Huge", speed, &error));
    EXPECT_EQ(error, "member 'Huge' is out of range for a float: 1e+39");
    EXPECT_EQ(speed, 2.0f);  // unchanged by the failures
}

TEST(Json, MissingMemberLeavesTheDefault) {
    const Json object = Parse(R"({"Other": 1})");
    int price = 250;
    std::string title = "default";
    std::string error = "untouched";
    // A missing member counts as success and touches neither output nor error, so whatever the
    // caller put in the variable beforehand acts as the default.
    EXPECT_TRUE(ReadMember(object, "Price", price, &error));
    EXPECT_TRUE(ReadMember(object, "Title", title, &error));
    EXPECT_EQ(price, 250);
    EXPECT_EQ(title, "default");
    EXPECT_EQ(error, "untouched");

    // The required variant turns the same absence into a failure. With the member present it
    // behaves like the optional one.
    EXPECT_FALSE(ReadRequiredMember(object, "Price", price, &error));
    EXPECT_EQ(error, "member 'Price' is missing");
    EXPECT_TRUE(ReadRequiredMember(object, "Other", price, &error));
    EXPECT_EQ(price, 1);
}

TEST(Json, ReadingFromANonObjectIsAnError) {
    int value = 5;
    std::string error;
    // Absence is forgiven only inside an object. An array has no members at all, so even the
    // optional reader fails.
    EXPECT_FALSE(ReadMember(Parse("[1, 2]"), "Price", value, &error));
    EXPECT_EQ(error, "cannot read member 'Price' of a array: expected an object");
    // The lookup has no error to fill in and answers null for a non-object. The parsed temporary
    // lives until the end of the full expression, so the pointer is compared while its source
    // still exists.
    EXPECT_EQ(FindMember(Parse("3"), "Price"), nullptr);
    EXPECT_EQ(value, 5);
}

}  // namespace
}  // namespace platform
