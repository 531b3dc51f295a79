/*
 * Exercises the settings store against real files in temporary folders. Typical tests write
 * through one store, call Flush, then open another store on the same path, so what they read back
 * must have come from disk. Loading happens in the constructor, so damaged input is planted with
 * WritePlain beforehand, and a LogCapture has to exist before the store whose load messages it
 * should see. BadFiles then finds the copies that loading set aside.
 */
#include "platform/storage/settings_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/log/log_capture.h"
#include "platform/serial/json.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/temporary_directory.h"

namespace platform {
namespace {

// The stream is a temporary, so its destructor closes the file before the function returns and a
// store built on the next line sees all the bytes. Binary mode keeps newlines and control bytes as
// given, which the byte-for-byte comparisons of set-aside files rely on.
void WritePlain(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Looks at the direct children of the folder and matches the last extension. Directory order is
// unspecified, so callers assert that there is exactly one match before they use index 0.
std::vector<std::filesystem::path> BadFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".bad") found.push_back(entry.path());
    }
    return found;
}

TEST(SettingsStore, ValuesSurviveAReopen) {
    const TemporaryDirectory folder("rr-settings");
    const std::filesystem::path file = folder / "settings.json";
    {
        // The inner scope destroys this store before the second one opens, so the two share
        // nothing but the file.
        SettingsStore store(file);
        EXPECT_FALSE(store.IsDirty());
        store.SetInt("AppStatSessionsCount", 12);
        store.SetFloat("MusicVolume", 0.75f);
        store.SetString("lang", "ru");
        // Mixes multi-byte UTF-8 with a quote, a newline, a tab and a backslash, the characters
        // that JSON has to escape inside a string.
        store.SetString("Greeting", "Привет, \"мир\"\n\t\\");
        EXPECT_TRUE(store.IsDirty());
        ASSERT_TRUE(store.Flush());
        EXPECT_FALSE(store.IsDirty());
    }
    const SettingsStore store(file);
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(store.GetInt("AppStatSessionsCount"), 12);
    EXPECT_EQ(store.GetFloat("MusicVolume"), 0.75f);
    EXPECT_EQ(store.GetString("lang"), "ru");
    EXPECT_EQ(store.GetString("Greeting"), "Привет, \"мир\"\n\t\\");
    // The documented layout.
    const Json json = ParseJson(ReadFileText(file).value_or("")).value_or(Json());
    // Each key maps to an object holding a type tag and the value. The tag is what lets a reload
    // tell an int from a float, since JSON itself has a single number type.
    EXPECT_EQ(json["AppStatSessionsCount"], Json({{"type", "int"}, {"value", 12}}));
    EXPECT_EQ(json["lang"], Json({{"type", "string"}, {"value", "ru"}}));
    EXPECT_EQ(json["MusicVolume"]["type"], "float");
}

// Getters do not convert between types: the int 3 read as a float gives the default 9.5, not 3.0.
// The defaults differ from the stored values so that a silent conversion would show up.
TEST(SettingsStore, MissingKeyOrWrongTypeGivesTheDefault) {
    const TemporaryDirectory folder("rr-settings");
    SettingsStore store(folder / "settings.json");
    store.SetInt("count", 3);
    store.SetFloat("volume", 0.5f);
    store.SetString("name", "jeep");
    EXPECT_EQ(store.GetInt("absent", 7), 7);
    EXPECT_EQ(store.GetInt("volume", -1), -1);
    EXPECT_EQ(store.GetInt("name", -1), -1);
    EXPECT_EQ(store.GetFloat("count", 9.5f), 9.5f);
    EXPECT_EQ(store.GetFloat("name", 9.5f), 9.5f);
    EXPECT_EQ(store.GetString("count", "none"), "none");
    EXPECT_EQ(store.GetString("volume", "none"), "none");
    // With no default argument, a missing string reads as empty and a missing int as 0.
    EXPECT_EQ(store.GetString("absent"), "");
    EXPECT_EQ(store.GetInt("absent"), 0);
    // A set of another type replaces the value.
    store.SetString("count", "three");
    // A key holds one value, not one per type, so storing the string must make the old int 3
    // unreachable.
    EXPECT_EQ(store.GetInt("count", -1), -1);
    EXPECT_EQ(store.GetString("count"), "three");
}

TEST(SettingsStore, DeleteKeyAndDeleteAllArePersisted) {
    const TemporaryDirectory folder("rr-settings");
    const std::filesystem::path file = folder / "settings.json";
    {
        SettingsStore store(file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        ASSERT_TRUE(store.Flush());
        // The flush above has already put "b" on disk, so the next one has to take it out of the
        // file, not merely leave it unwritten.
        store.DeleteKey("b");
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(store.HasKey("a"));
        ASSERT_TRUE(store.Flush());
    }
    {
        SettingsStore store(file);
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetInt("c"), 3);
        // The entries cleared here were loaded, not set through this instance, and clearing them
        // still has to count as a change, or Flush would leave the old file in place.
        store.DeleteAll();
        EXPECT_TRUE(store.IsDirty());
        EXPECT_FALSE(store.HasKey("a"));
        ASSERT_TRUE(store.Flush());
    }
    const SettingsStore store(file);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
    // After DeleteAll the file stays and holds an empty object. A removed file would be read as
    // empty text here and fail the comparison.
    EXPECT_EQ(ParseJson(ReadFileText(file).value_or("")), Json::object());
}

TEST(SettingsStore, FloatsRoundTripBitForBit) {
    const TemporaryDirectory folder("rr-settings");
    const std::filesystem::path file = folder / "settings.json";
    // Covers values that lose bits when printed with too few digits, the limits of the type, and
    // infinities and NaN, which JSON numbers cannot express. The literal 16777217 is 2^24 + 1,
    // which a float cannot hold, so it is already 16777216 before it is stored.
    const std::vector<float> values = {0.1f,
                                       1.0f / 3.0f,
                                       -2.5e-7f,
                                       123456.789f,
                                       16777217.0f,
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::denorm_min(),
                                       -0.0f,
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN()};
    {
        SettingsStore store(file);
        for (std::size_t i = 0; i < values.size(); ++i) store.SetFloat("f" + std::to_string(i), values[i]);
        ASSERT_TRUE(store.Flush());
    }
    const SettingsStore store(file);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const float back = store.GetFloat("f" + std::to_string(i), 42.0f);
        // Compares bit patterns because NaN never equals itself and -0.0 equals 0.0, so a plain
        // comparison would fail on the first and miss a lost sign on the second. The default 42 is
        // not in the list, so a missing key also shows as a mismatch.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(values[i]))
            << values[i] << " read back as " << back;
    }
}

TEST(SettingsStore, LargeStringsRoundTrip) {
    const TemporaryDirectory folder("rr-settings");
    const std::filesystem::path file = folder / "settings.json";
    Json inventory = Json::object();
    for (int i = 0; i < 1000; ++i) {
        inventory["cars"].push_back(
            {{"id", "car_" + std::to_string(i)}, {"upgrades", {1, 2, 3}}, {"name", "Джип"}});
    }
    const std::string text = DumpJson(inventory);
    // Keeps the test meaningful: if the generated text ever shrank, the round trip would no longer
    // cover a large value.
    ASSERT_GT(text.size(), 40000u);
    {
        SettingsStore store(file);
        // The value is itself JSON, so its quotes are escaped once more inside the settings file
        // and must come back as the same bytes.
        store.SetString("Inventory", text);
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(SettingsStore(file).GetString("Inventory"), text);
}

TEST(SettingsStore, FlushWritesOnlyWhenSomethingChanged) {
    const TemporaryDirectory folder("rr-settings");
    const std::filesystem::path file = folder / "settings.json";
    SettingsStore store(file);
    // Flush on an unchanged store reports success: true means nothing is left unsaved, not that a
    // file was written.
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(std::filesystem::exists(file));  // nothing to write yet
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());
    // Removing the file makes writes visible: had a later Flush written anything, the file would
    // exist again.
    std::filesystem::remove(file);
    store.SetInt("a", 1);  // same type and value: no change
    store.DeleteKey("b");  // absent: no change
    EXPECT_FALSE(store.IsDirty());
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(std::filesystem::exists(file));
    store.SetFloat("a", 1.0f);  // another type is a change
    EXPECT_TRUE(store.IsDirty());
}

TEST(SettingsStore, FailedFlushKeepsTheChangesDirtyAndRetries) {
    const TemporaryDirectory folder("rr-settings");
    const std::filesystem::path blocker = folder / "data";
    // A regular file cannot contain other files, so saving beneath it fails whatever permissions
    // the test runs with.
    WritePlain(blocker, "a regular file where the data folder belongs");
    const std::filesystem::path file = blocker / "settings.json";
    const LogCapture capture;
    SettingsStore store(file);
    store.SetInt("coins", 500);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.IsDirty());
    // Three failed flushes must log the error once, so repeated retries do not flood the log.
    EXPECT_EQ(capture.Count("Could not save stored settings to '" + file.string() + "'", LogLevel::Error),
              1u);

    // Clears the obstacle without touching the store. The next Flush has to save the 500 from
    // memory, since SetInt is not called again.
    std::filesystem::remove(blocker);
    std::filesystem::create_directory(blocker);
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.IsDirty());
    // The number matches the three failed Flush calls above and is logged once saving works again.
    EXPECT_TRUE(capture.Contains("after 3 failed attempts"));
    EXPECT_EQ(SettingsStore(file).GetInt("coins"), 500);
}

TEST(SettingsStore, UnparseableFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        std::string_view bytes;
        std::string_view reason;
    };
    // Covers text cut off mid-entry, an empty file, stray control bytes, and two valid JSON texts
    // whose top level is not an object. In the third case the hex escape ends at the letter g,
    // which is not a hex digit, so the bytes are 1, 2 and then the word.
    for (const Case c :
         {Case{"{\"coins\": {\"type\": \"int\", \"val", "not valid JSON"}, Case{"", "not valid JSON"},
          Case{"\x01\x02garbage", "not valid JSON"}, Case{"[1, 2, 3]", "the top level is a array"},
          Case{"\"text\"", "the top level is a string"}}) {
        const TemporaryDirectory folder("rr-settings");
        const std::filesystem::path file = folder / "settings.json";
        WritePlain(file, c.bytes);
        const LogCapture capture;
        SettingsStore store(file);

        EXPECT_FALSE(store.HasKey("coins")) << c.bytes;
        EXPECT_FALSE(store.IsDirty()) << c.bytes;
        // Construction alone vacates the original path: the file is moved, not copied, and no
        // replacement appears until something is set and flushed.
        EXPECT_FALSE(std::filesystem::exists(file)) << c.bytes;
        const std::vector<std::filesystem::path> bad = BadFiles(folder.Path());
        ASSERT_EQ(bad.size(), 1u) << c.bytes;
        // The set-aside file keeps the exact bytes, so whatever the player had can still be
        // examined.
        EXPECT_EQ(ReadFileText(bad[0]), std::string(c.bytes));
        EXPECT_TRUE(capture.Contains("Stored settings '" + file.string() + "' are unusable", LogLevel::Error))
            << c.bytes;
        EXPECT_TRUE(capture.Contains(c.reason, LogLevel::Error)) << c.bytes;

        store.SetInt("coins", 10);
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(SettingsStore(file).GetInt("coins"), 10) << c.bytes;
    }
}

TEST(SettingsStore, MalformedEntriesAreDroppedButTheRestIsKept) {
    const TemporaryDirectory folder("rr-settings");
    const std::filesystem::path file = folder / "settings.json";
    // Two entries are well formed. The others each break one rule: a string tag over a number, an
    // int of 1e12 when a 32-bit int ends at 2147483647, an unknown type name, and a bare number
    // without the type and value object.
    const std::string original = R"({
        "Inventory": {"type": "string", "value": "{\"coins\": 900}"},
        "lang": {"type": "string", "value": 5},
        "SfxVolume": {"type": "float", "value": 0.5},
        "Count": {"type": "int", "value": 1e12},
        "Flag": {"type": "bool", "value": true},
        "Bare": 3
    })";
    WritePlain(file, original);
    const LogCapture capture;
    SettingsStore store(file);

    EXPECT_EQ(store.GetString("Inventory"), "{\"coins\": 900}");
    EXPECT_EQ(store.GetFloat("SfxVolume"), 0.5f);
    for (const char* key : {"lang", "Count", "Flag", "Bare"}) EXPECT_FALSE(store.HasKey(key)) << key;
    // The names are expected in file order, not sorted, and in a single message.
    EXPECT_TRUE(capture.Contains("malformed entries 'lang', 'Count', 'Flag', 'Bare'", LogLevel::Error));
    const std::vector<std::filesystem::path> bad = BadFiles(folder.Path());
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(ReadFileText(bad[0]), original);
    // Unlike a store that starts over from an unusable file, this one is dirty: it kept some
    // entries and dropped others, so the next Flush has to write the reduced set.
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Flush());
    const SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetString("Inventory"), "{\"coins\": 900}");
    EXPECT_FALSE(reopened.HasKey("lang"));
}

TEST(SettingsStore, MissingFileStartsEmptyAndCleanWithoutALoggedError) {
    const TemporaryDirectory folder("rr-settings");
    const LogCapture capture;
    const SettingsStore store(folder / "settings.json");
    EXPECT_FALSE(store.IsDirty());
    EXPECT_FALSE(store.HasKey("lang"));
    // Counts all captured lines, not just errors: a first run without a settings file is normal
    // and logs nothing.
    EXPECT_EQ(capture.Lines().size(), 0u);
    EXPECT_TRUE(BadFiles(folder.Path()).empty());
}

}  // namespace
}  // namespace platform
