/*
 * Checks how language tables are found, switched and queried, first on small tables written to a
 * temporary folder and then on the shipped ones. A Localization reads its tables through Resources
 * when it is built, so the files must exist by then, and a log capture meant to see loading errors
 * must be created earlier still. Later tests follow a language switch through its handlers, its
 * lookups and the log. The device language is tested by changing environment variables for one
 * case at a time.
 */
#include "platform/localization/localization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/log_capture.h"
#include "platform/resources/resources.h"
#include "platform/serial/json.h"
#include "platform/storage/temporary_directory.h"

namespace platform {
namespace {

// Creates the parent folder first, as opening a stream does not. The stream is a temporary, closed
// at the end of its statement, so the bytes are in the file on return.
void WritePlain(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Sets environment variables for one test and puts the old values back.
class EnvironmentOverride {
public:
    // A null value means the variable is to be unset, not set to an empty text.
    EnvironmentOverride(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            // The old value is copied at once because the pointer from getenv may not survive a
            // later setenv. An empty optional records that the variable was not set, so the
            // destructor removes it again.
            _saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
            if (value != nullptr) {
                ::setenv(name, value, 1);
            } else {
                ::unsetenv(name);
            }
        }
    }
    ~EnvironmentOverride() {
        for (const auto& [name, value] : _saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    // A copy would put the old values back a second time, perhaps over a newer override.
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

class LocalizationTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the folder is there to write to.
    LocalizationTest() {
        const std::filesystem::path tables = _folder / "Localization";
        WritePlain(tables / "ru.json", R"({"Loading": "Загрузка...", "MenuPlayButton": "Играть"})");
        // "Count" is a number, not text: loading skips that key and keeps the rest of the table.
        WritePlain(tables / "en.json", R"({"Loading": "Loading...", "MenuPlayButton": "Play", "Count": 3})");
        WritePlain(tables / "pt-BR.json", R"({"Loading": "Carregando..."})");
        WritePlain(tables / "zz.json", R"({"Loading": )");  // broken: left out
        WritePlain(tables / "notes.txt", "not a table");
    }

    TemporaryDirectory _folder{"rr-localization"};
    // Must stay declared after the folder, whose path its initialiser uses.
    Resources _resources{_folder.Path()};
};

TEST_F(LocalizationTest, FindsTheTablesWithEnglishFirstAndStartsInEnglish) {
    const LogCapture capture;
    const Localization localization(_resources);
    // English comes first and the others follow in alphabetical order. The broken zz.json and the
    // text file give no language.
    EXPECT_EQ(localization.SupportedLanguages(), (std::vector<std::string>{"en", "pt-BR", "ru"}));
    EXPECT_EQ(localization.DefaultLanguage(), "en");
    EXPECT_EQ(localization.CurrentLanguage(), "en");
    EXPECT_TRUE(localization.IsSupported("ru"));
    EXPECT_FALSE(localization.IsSupported("zz"));
    EXPECT_TRUE(capture.Contains("zz.json' left out", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("key 'Count' skipped", LogLevel::Error));
}

TEST_F(LocalizationTest, SwitchingLanguageChangesTextAndNotifiesOnce) {
    Localization localization(_resources);
    int changes = 0;
    std::string seen;
    localization.AddLanguageChangedHandler([&] {
        ++changes;
        // Looking the text up inside the handler shows which language is in force while handlers
        // run.
        seen = localization.Text("Loading");
    });
    EXPECT_EQ(localization.Text("MenuPlayButton"), "Play");

    EXPECT_TRUE(localization.SetLanguage("ru"));
    EXPECT_EQ(localization.CurrentLanguage(), "ru");
    EXPECT_EQ(localization.Text("MenuPlayButton"), "Играть");
    EXPECT_EQ(seen, "Загрузка...");               // handlers run after the switch
    EXPECT_TRUE(localization.SetLanguage("ru"));  // already current: no notification
    EXPECT_EQ(changes, 1);

    EXPECT_TRUE(localization.SetLanguage("en"));
    EXPECT_EQ(localization.Text("Loading"), "Loading...");
    EXPECT_EQ(changes, 2);
}

TEST_F(LocalizationTest, UnsupportedCodeIsRefusedAndChangesNothing) {
    Localization localization(_resources);
    ASSERT_TRUE(localization.SetLanguage("ru"));
    int changes = 0;
    localization.AddLanguageChangedHandler([&] { ++changes; });
    // A code has to match a found table exactly, so "RU" and "ru.json" fail although "ru" is
    // supported; "zz" fails because its table did not load.
    for (const std::string_view code : {"fr", "", "RU", "zz", "ru.json", "../en"}) {
        EXPECT_FALSE(localization.SetLanguage(code)) << code;
        EXPECT_EQ(localization.CurrentLanguage(), "ru") << code;
    }
    EXPECT_EQ(changes, 0);
}

TEST_F(LocalizationTest, MissingKeyReturnsTheKeyAndLogsOncePerKeyAndLanguage) {
    Localization localization(_resources);
    const LogCapture capture;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(localization.Text("GameplayGoldCup"), "GameplayGoldCup");
    EXPECT_EQ(capture.Count("Missing localisation key 'GameplayGoldCup' for 'en'"), 1u);

    ASSERT_TRUE(localization.SetLanguage("ru"));
    EXPECT_EQ(localization.Text("GameplayGoldCup"), "GameplayGoldCup");
    EXPECT_EQ(localization.Text("GameplayGoldCup"), "GameplayGoldCup");
    EXPECT_EQ(capture.Count("Missing localisation key 'GameplayGoldCup' for 'ru'"), 1u);
    EXPECT_EQ(localization.Text("Count"), "Count");  // skipped, so missing
    // Three lines for all the lookups above: the gold cup key once for "en" and once for "ru", and
    // "Count" once for "ru".
    EXPECT_EQ(capture.Count("Missing localisation key"), 3u);
}

TEST_F(LocalizationTest, HandlersMayRemoveThemselvesWhileNotified) {
    Localization localization(_resources);
    std::vector<int> calls;
    int first = 0;
    // The id is captured by reference because it is assigned only after the handler has been made.
    first = localization.AddLanguageChangedHandler([&] {
        calls.push_back(1);
        localization.RemoveLanguageChangedHandler(first);
    });
    int second = 0;
    localization.AddLanguageChangedHandler([&] {
        calls.push_back(2);
        localization.RemoveLanguageChangedHandler(second + 1);  // removes the third before its turn
    });
    // The handler above removes id 3, so this relies on a new Localization numbering its handlers
    // 1, 2, 3. The switch to "ru" calls 1 and 2, which remove the first and third handlers; the
    // switch to "en" then calls only 2.
    second = 2;
    localization.AddLanguageChangedHandler([&] { calls.push_back(3); });

    localization.SetLanguage("ru");
    localization.SetLanguage("en");
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST_F(LocalizationTest, DeviceLanguageIsTheFirstSupportedPreferredOne) {
    const Localization localization(_resources);
    struct Case {
        const char* lang;
        const char* language;
        std::string_view expected;
    };
    // LANGUAGE is a list that goes before LANG: in "fr:ru:en" the first supported entry is "ru".
    // "pt_BR.UTF-8" matches "pt-BR" once the encoding is dropped and the underscore replaced, but
    // "pt_PT" does not fall to its Brazilian relative and ends at English.
    for (const Case c : {Case{"ru_RU.UTF-8", nullptr, "ru"}, Case{"C.UTF-8", nullptr, "en"},
                         Case{"de_DE.UTF-8", nullptr, "en"}, Case{"de_DE.UTF-8", "fr:ru:en", "ru"},
                         Case{"pt_BR.UTF-8", nullptr, "pt-BR"}, Case{"pt_PT.UTF-8", nullptr, "en"},
                         Case{nullptr, nullptr, "en"}}) {
        // LC_ALL and LC_MESSAGES are unset as well, so the locale of the machine running the test
        // cannot decide the result. The old values return at the end of each pass.
        const EnvironmentOverride environment{
            {"LANG", c.lang}, {"LANGUAGE", c.language}, {"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}};
        EXPECT_EQ(localization.DeviceLanguage(), c.expected)
            << "LANG=" << (c.lang ? c.lang : "(unset)")
            << " LANGUAGE=" << (c.language ? c.language : "(unset)");
    }
}

TEST(LocalizationTables, ShippedTablesLoadAndShareTheirKeys) {
    const Resources resources;
    Localization localization(resources);
    const std::vector<std::string> languages = localization.SupportedLanguages();
    ASSERT_GE(languages.size(), 2u);
    EXPECT_EQ(languages[0], "en");
    EXPECT_TRUE(localization.IsSupported("ru"));
    EXPECT_EQ(localization.Text("AppName"), "Ridgerunner");
    ASSERT_TRUE(localization.SetLanguage("ru"));
    EXPECT_EQ(localization.Text("Loading"), "Загрузка...");

    // Every shipped language has every English key, and no key English lacks.
    Resources loader(resources.Root());
    const std::shared_ptr<const Json> english = loader.LoadJson("Localization/en");
    ASSERT_NE(english, nullptr);
    for (const std::string& code : languages) {
        const std::shared_ptr<const Json> table = loader.LoadJson("Localization/" + code);
        ASSERT_NE(table, nullptr) << code;
        // Two passes are needed: this one finds keys a translation lacks, the next finds keys that
        // English lacks.
        for (const auto& [key, text] : english->items())
            EXPECT_TRUE(table->contains(key)) << code << " lacks " << key;
        for (const auto& [key, text] : table->items())
            EXPECT_TRUE(english->contains(key)) << "en lacks " << key;
    }
}

}  // namespace
}  // namespace platform
