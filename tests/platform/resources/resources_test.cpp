/*
 * Exercises the lookup, loading, caching and release of game assets, and the choice of the folder
 * they come from. The fixture builds a small asset tree in a temporary folder, and tests write
 * further files into it to change what a later load sees. A request is checked as a path, resolved
 * against a list of extensions, passed to the loader for its type, and cached when that succeeds.
 * Loader call counts and pointer comparisons tell a cached result from a fresh one. The root
 * folder tests work on candidate lists and an environment variable that DataVariable restores.
 */
#include "platform/resources/resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/log_capture.h"
#include "platform/resources/assets_location.h"
#include "platform/storage/temporary_directory.h"

namespace platform {
namespace {

// A stand-in for a sprite or sound: the loaded file's text.
struct TextAsset {
    std::string Text;
};

// Creates missing parent folders and replaces an existing file entirely, which is how tests
// simulate an asset changing on disk.
void WritePlain(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::shared_ptr<TextAsset> LoadText(const std::filesystem::path& file, int* calls) {
    // Counting happens here, inside the loader, so the number shows real loads and not requests
    // answered from the cache.
    ++*calls;
    std::ifstream stream(file, std::ios::binary);
    return std::make_shared<TextAsset>(TextAsset{std::string(std::istreambuf_iterator<char>(stream), {})});
}

class ResourcesTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the folder exists before the root
    // is derived from it, and the root before the resources use it. Reordering the declarations
    // would break this.
    ResourcesTest() : _root(_folder / "assets"), resources(_root) {
        WritePlain(_root / "Settings" / "Cars" / "CarsSettings.json", R"({"Cars": ["Jeep", "Bus"]})");
        // Coin exists with two extensions to expose the search order, Wheel with only one to
        // expose the fallback.
        WritePlain(_root / "Sprites" / "Coin.svg", "<svg/>");
        WritePlain(_root / "Sprites" / "Coin.png", "png bytes");
        WritePlain(_root / "Sprites" / "Wheel.png", "wheel png");
        // This file lies one level above the root, so "../secret" names something that really
        // exists. A null result then has to come from the refusal and not from a missing file.
        WritePlain(_folder / "secret.json", R"({"password": "hunter2"})");
    }

    TemporaryDirectory _folder{"rr-resources"};
    std::filesystem::path _root;
    Resources resources;
};

TEST_F(ResourcesTest, ResolveMapsAPathAndTriesExtensionsInOrder) {
    EXPECT_EQ(resources.Resolve("Settings/Cars/CarsSettings", {".json"}),
              _root / "Settings/Cars/CarsSettings.json");
    // The caller's list decides between the two Coin files: the same path with the list reversed
    // gives the .png.
    EXPECT_EQ(resources.Resolve("Sprites/Coin", {".svg", ".png"}), _root / "Sprites/Coin.svg");
    EXPECT_EQ(resources.Resolve("Sprites/Coin", {".png", ".svg"}), _root / "Sprites/Coin.png");
    EXPECT_EQ(resources.Resolve("Sprites/Wheel", {".svg", ".png"}), _root / "Sprites/Wheel.png");
    EXPECT_EQ(resources.Resolve("Sprites/Wheel.png", {""}), _root / "Sprites/Wheel.png");
    EXPECT_EQ(resources.Resolve("Sprites/Missing", {".svg", ".png"}), std::nullopt);
    EXPECT_EQ(resources.Resolve("Sprites", {""}), std::nullopt);  // a folder is no resource
}

TEST_F(ResourcesTest, PathsThatCouldLeaveTheRootAreRefused) {
    const LogCapture capture;
    using namespace std::string_view_literals;
    // The last entry needs the sv suffix: built from a plain literal, the view would end at the
    // zero byte and hold just "a", a valid path. Backslashes are refused too, although Linux
    // treats them as ordinary characters in a name.
    const std::vector<std::string_view> refused = {"../secret",
                                                   "Settings/../../secret",
                                                   "/etc/passwd",
                                                   "..",
                                                   "Settings\\..\\..\\secret",
                                                   "",
                                                   "Settings//Cars",
                                                   "./Settings/Cars/CarsSettings",
                                                   "Settings/Cars/.",
                                                   "Settings/Cars/",
                                                   "a\0b"sv};
    for (const std::string_view path : refused) {
        // The check is static and knows no root, so it judges the text of the path alone.
        EXPECT_FALSE(Resources::IsValidResourcePath(path)) << path;
        EXPECT_EQ(resources.Resolve(path, {".json", ""}), std::nullopt) << path;
        EXPECT_EQ(resources.LoadJson(path), nullptr) << path;
    }
    // One message for each of the 11 paths, though each went through three calls. Logging the
    // refusal in a further call would break this count.
    EXPECT_EQ(capture.Count("Refused resource path", LogLevel::Error), 11u);
    EXPECT_TRUE(Resources::IsValidResourcePath("Settings/Cars/CarsSettings"));
    EXPECT_TRUE(Resources::IsValidResourcePath("Levels/level..1"));  // dots inside a name are fine
}

TEST_F(ResourcesTest, JsonIsParsedOnceAndShared) {
    const std::shared_ptr<const Json> first = resources.LoadJson("Settings/Cars/CarsSettings");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((*first)["Cars"][1], "Bus");
    // Comparing pointers proves that the same object is shared; equal contents would also pass
    // after a second parse.
    EXPECT_EQ(resources.LoadJson("Settings/Cars/CarsSettings"), first);
    EXPECT_EQ(resources.CachedCount(), 1u);
}

TEST_F(ResourcesTest, FailedLoadsAreLoggedAndRetried) {
    const LogCapture capture;
    const std::filesystem::path file = _root / "Settings" / "Levels" / "LevelSettings.json";
    EXPECT_EQ(resources.LoadJson("Settings/Levels/LevelSettings"), nullptr);
    EXPECT_TRUE(capture.Contains("Missing resource 'Settings/Levels/LevelSettings': no file '" +
                                 file.string() + "'"));

    // The comma before the closing bracket is invalid JSON. The file now exists, so the error has
    // to change from missing to unparsable.
    WritePlain(file, R"({"Levels": [1, 2,]})");
    EXPECT_EQ(resources.LoadJson("Settings/Levels/LevelSettings"), nullptr);
    EXPECT_TRUE(
        capture.Contains("Could not parse JSON resource '" + file.string() + "': parse error at line 1"));

    WritePlain(file, R"({"Levels": [1, 2]})");
    // The same path has failed twice by now. Had either failure been cached, the corrected file
    // would never be read.
    const std::shared_ptr<const Json> fixed = resources.LoadJson("Settings/Levels/LevelSettings");
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ((*fixed)["Levels"].size(), 2u);
}

TEST_F(ResourcesTest, RegisteredLoadersCacheByTypeAndPath) {
    int calls = 0;
    resources.RegisterLoader<TextAsset>(
        [&](const std::filesystem::path& file) { return LoadText(file, &calls); }, {".svg", ".png"});
    const std::shared_ptr<TextAsset> coin = resources.Load<TextAsset>("Sprites/Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Text, "<svg/>");
    EXPECT_EQ(resources.Load<TextAsset>("Sprites/Coin"), coin);
    EXPECT_EQ(resources.Load<TextAsset>("Sprites/Wheel")->Text, "wheel png");
    // Three requests were made for two assets, and the repeated Coin request never reached the
    // loader.
    EXPECT_EQ(calls, 2);
    // The same path as another type is another asset.
    WritePlain(_root / "Sprites" / "Coin.json", R"({"frames": 4})");
    EXPECT_EQ((*resources.LoadJson("Sprites/Coin"))["frames"], 4);
    // Coin as text, Wheel as text and Coin as JSON: the type is part of the key, so the two Coin
    // entries don't replace each other.
    EXPECT_EQ(resources.CachedCount(), 3u);
}

TEST_F(ResourcesTest, LoaderFailuresAndMissingLoadersGiveNone) {
    // A type local to the test, so no loader can have been registered for it.
    struct Unregistered {};
    const LogCapture capture;
    EXPECT_EQ(resources.Load<Unregistered>("Sprites/Coin"), nullptr);
    EXPECT_TRUE(capture.Contains("No loader registered for resource 'Sprites/Coin'"));

    int calls = 0;
    resources.RegisterLoader<TextAsset>(
        [&](const std::filesystem::path&) -> std::shared_ptr<TextAsset> {
            // The first call throws and the second returns null, which covers both ways a loader
            // can fail. Each must reach the caller as null, never as an exception.
            if (++calls == 1) throw std::runtime_error("decoder exploded");
            return nullptr;
        },
        {".png"});
    EXPECT_EQ(resources.Load<TextAsset>("Sprites/Coin"), nullptr);
    EXPECT_TRUE(
        capture.Contains("Loading resource '" + (_root / "Sprites/Coin.png").string() + "': decoder exploded",
                         LogLevel::Exception));
    EXPECT_EQ(resources.Load<TextAsset>("Sprites/Coin"), nullptr);
    EXPECT_TRUE(capture.Contains("Could not load resource 'Sprites/Coin'"));
    // A second run of the loader shows that the failure from the first was not remembered.
    EXPECT_EQ(calls, 2);  // nothing was cached
    EXPECT_EQ(resources.CachedCount(), 0u);
}

TEST_F(ResourcesTest, UnloadUnusedAssetsDropsOnlyWhatNobodyHolds) {
    int calls = 0;
    resources.RegisterLoader<TextAsset>(
        [&](const std::filesystem::path& file) { return LoadText(file, &calls); }, {".png"});
    std::shared_ptr<TextAsset> held = resources.Load<TextAsset>("Sprites/Coin");
    // The result is dropped at once, leaving the cache as the only owner, which is what makes this
    // entry unused.
    resources.Load<TextAsset>("Sprites/Wheel");
    std::shared_ptr<const Json> heldJson = resources.LoadJson("Settings/Cars/CarsSettings");
    WritePlain(_root / "Other.json", "[1]");
    resources.LoadJson("Other");
    // Coin, Wheel, CarsSettings and Other. Two of them are still held by the test, so two should
    // go.
    ASSERT_EQ(resources.CachedCount(), 4u);

    resources.UnloadUnusedAssets();
    EXPECT_EQ(resources.CachedCount(), 2u);
    // The same pointer together with an unchanged call count shows that the held asset stayed in
    // the cache and was not loaded again.
    EXPECT_EQ(resources.Load<TextAsset>("Sprites/Coin"), held);
    EXPECT_EQ(resources.LoadJson("Settings/Cars/CarsSettings"), heldJson);
    EXPECT_EQ(calls, 2);  // Coin and Wheel, once each

    // The dropped ones load afresh, seeing a changed file.
    WritePlain(_root / "Sprites" / "Wheel.png", "new wheel");
    EXPECT_EQ(resources.Load<TextAsset>("Sprites/Wheel")->Text, "new wheel");
    EXPECT_EQ(calls, 3);

    // Once these are released, none of the three entries left has an outside owner, the reloaded
    // Wheel included.
    held.reset();
    heldJson.reset();
    resources.UnloadUnusedAssets();
    EXPECT_EQ(resources.CachedCount(), 0u);
}

TEST_F(ResourcesTest, AssetsHoldingOtherAssetsAreAllReleased) {
    struct Template {
        // This share makes the sprite look used for as long as the template itself is cached.
        std::shared_ptr<TextAsset> Sprite;  // a template keeps its sprite loaded
    };
    int calls = 0;
    resources.RegisterLoader<TextAsset>(
        [&](const std::filesystem::path& file) { return LoadText(file, &calls); }, {".png"});
    resources.RegisterLoader<Template>(
        [&](const std::filesystem::path&) {
            // The loader calls Load again while the outer Load is still running, so the cache and
            // the loader table must tolerate being entered a second time.
            return std::make_shared<Template>(Template{resources.Load<TextAsset>("Sprites/Wheel")});
        },
        {".png"});
    ASSERT_NE(resources.Load<Template>("Sprites/Coin"), nullptr);
    ASSERT_EQ(resources.CachedCount(), 2u);
    // One call must clear both. Wheel becomes unused only once the template is gone, so a single
    // pass that met Wheel first would leave it behind; the release has to go on until nothing more
    // can be dropped.
    resources.UnloadUnusedAssets();
    EXPECT_EQ(resources.CachedCount(), 0u);
}

// Sets RIDGERUNNER_DATA for one scope and puts back what was there.
class DataVariable {
public:
    // A null value stands for a variable that isn't set. The old text is copied before the change
    // because the pointer from getenv may not survive it.
    explicit DataVariable(const char* value) {
        if (const char* saved = std::getenv("RIDGERUNNER_DATA")) _saved = saved;
        if (value != nullptr) ::setenv("RIDGERUNNER_DATA", value, 1);
        else ::unsetenv("RIDGERUNNER_DATA");
    }
    ~DataVariable() {
        if (_saved) ::setenv("RIDGERUNNER_DATA", _saved->c_str(), 1);
        else ::unsetenv("RIDGERUNNER_DATA");
    }

private:
    std::optional<std::string> _saved;
};

TEST(ResourcesRoot, DataFolderFromTheEnvironmentThenBesideTheExecutableThenTheSourceTree) {
    const TemporaryDirectory data("rr-data");
    // The path is shortened as text, without looking at the disk: an executable in /usr/bin gives
    // /usr/share/ridgerunner. The expected path has to be normalised because it is compared with
    // the candidate exactly.
    const std::filesystem::path besideExecutable =
        (AssetsLocation::ExecutableFolder() / ".." / "share" / "ridgerunner").lexically_normal();
    {
        const DataVariable set(data.Path().c_str());
        const std::vector<std::filesystem::path> candidates = AssetsLocation::Candidates();
        ASSERT_EQ(candidates.size(), 3u);
        EXPECT_EQ(candidates[0], data.Path());
        EXPECT_EQ(candidates[1], besideExecutable);
        EXPECT_EQ(candidates[2], std::filesystem::path(RR_ASSETS_DIR));
        // Candidates lists folders whether or not they exist, and the root is the first one that
        // does; here that is the temporary folder.
        EXPECT_EQ(Resources::DefaultAssetsRoot(), data.Path());
    }
    // The cast gives both list entries one type, which the loop needs to deduce its range. The
    // root check also assumes that no data folder is installed beside the test executable, since
    // that one would be found first.
    for (const char* value : {"", static_cast<const char*>(nullptr)}) {
        const DataVariable unset(value);
        ASSERT_EQ(AssetsLocation::Candidates().size(), 2u);
        EXPECT_EQ(Resources::DefaultAssetsRoot(), std::filesystem::path(RR_ASSETS_DIR));
    }
    // A data variable naming nothing falls through to the next folder that exists.
    const DataVariable missing((data.Path() / "gone").c_str());
    EXPECT_EQ(Resources::DefaultAssetsRoot(), std::filesystem::path(RR_ASSETS_DIR));
}

TEST(ResourcesRoot, MissingDataIsOneMessageNamingEveryFolderTried) {
    const TemporaryDirectory scratch("rr-data");
    const std::vector<std::filesystem::path> candidates{scratch / "a", scratch / "b", scratch / "c"};
    // The folders are only named, not created, so the search finds nothing and returns an empty
    // optional.
    EXPECT_FALSE(AssetsLocation::Find(candidates));
    const std::string message = AssetsLocation::MissingMessage(candidates);
    for (const auto& candidate : candidates) EXPECT_NE(message.find(candidate.string()), std::string::npos) << message;
    EXPECT_NE(message.find("RIDGERUNNER_DATA"), std::string::npos);
    // Only the middle folder is created, so the search has to skip a missing one and stop at the
    // first match.
    std::filesystem::create_directory(scratch / "b");
    EXPECT_EQ(AssetsLocation::Find(candidates), scratch / "b");
}

TEST(ResourcesRoot, ShippedAssetsLoadFromTheDefaultRoot) {
    // No root is passed, so the default one is used. The test reads a real asset and therefore
    // depends on that file and its AppName entry.
    Resources resources;
    const std::shared_ptr<const Json> english = resources.LoadJson("Localization/en");
    ASSERT_NE(english, nullptr);
    EXPECT_EQ((*english)["AppName"], "Ridgerunner");
}

}  // namespace
}  // namespace platform
