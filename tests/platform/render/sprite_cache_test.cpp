/*
 * Checks that an SVG sprite rasterised by one engine start is reused by later starts, and is
 * prepared again when the picture or its stored entry has changed. The fixture's tests write
 * box.svg with WriteBox and then call StartAndDrawBox, which builds and tears down a whole engine,
 * so the assets and cache folders are what carries over from start to start. The counts it returns
 * tell whether the picture was rasterised or came from the cache. The last test needs no engine
 * and looks at how the default folder follows the environment.
 */
#include "platform/render/sprite_cache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/render/graphics_device.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_preparer.h"
#include "platform/render/texture.h"
#include "platform/storage/temporary_directory.h"
#include "support/headless_engine.h"

namespace rr::testing {
namespace {

// A private assets folder with one flat-coloured SVG, and a private cache folder.
class SpriteCacheTest : public ::testing::Test {
protected:
    platform::TemporaryDirectory assets{"rr-sprite-assets"};
    // GoogleTest constructs the fixture anew for each test, so no test finds entries stored by
    // another.
    platform::TemporaryDirectory cache{"rr-sprite-cache"};

    void WriteBox(const std::string& colour, int width = 40, int height = 20) {
        std::filesystem::create_directories(assets.Path() / "Sprites");
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // on disk before an engine reads it.
        std::ofstream(assets.Path() / "Sprites" / "box.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << width << R"(" height=")" << height
            << R"(" viewBox="0 0 )" << width << ' ' << height << R"("><rect width=")" << width
            << R"(" height=")" << height << R"(" fill=")" << colour << R"("/></svg>)";
    }

    // What a fresh start did to draw the box: each start has its own engine, sharing only the cache.
    platform::SpritePreparer::Counts StartAndDrawBox(int screenWidth = 320, int screenHeight = 180) {
        HeadlessOptions options;
        options.assetsRoot = assets.Path();
        options.spriteCache = cache.Path();
        options.screenWidth = screenWidth;
        options.screenHeight = screenHeight;
        HeadlessEngine headless(options);
        auto* device = headless.Engine().GetSystem<platform::GraphicsDevice>();
        const auto box = platform::Sprite::Load("Sprites/box");
        EXPECT_NE(box, nullptr);
        // EXPECT_NE records a failure and goes on, and ASSERT_NE cannot be used in a function that
        // returns a value, so this return keeps the lines below from following a null sprite.
        if (box == nullptr) return {};
        EXPECT_EQ(device->Sprites().Done().uploaded, 0) << "loading reads the size only";
        // Asking for the native texture is what makes the preparer do its work; without this call
        // the counts returned below would still show no upload.
        EXPECT_NE(box->texture->Native(), nullptr);
        return device->Sprites().Done();
    }

    // The one cache entry of the box (after a start drew it).
    std::filesystem::path Entry() const {
        // Stays empty when the folder holds no .rgba file. With several, the one listed last wins
        // and the listing order is unspecified, so callers need a cache with a single entry.
        std::filesystem::path found;
        for (const auto& entry : std::filesystem::directory_iterator(cache.Path())) {
            if (entry.path().extension() == ".rgba") found = entry.path();
        }
        return found;
    }
};

TEST_F(SpriteCacheTest, ASpriteIsRasterisedOnceAndTakenFromTheCacheOnLaterStarts) {
    WriteBox("#204060");
    const auto first = StartAndDrawBox();
    EXPECT_EQ(first.rasterised, 1);
    EXPECT_EQ(first.uploaded, 1);
    const auto second = StartAndDrawBox();
    EXPECT_EQ(second.rasterised, 0);
    EXPECT_EQ(second.fromCache, 1);

    // The entry holds the picture at the size it is drawn at (1.5 times its natural size).
    const std::filesystem::path entry = Entry();
    ASSERT_FALSE(entry.empty());
    EXPECT_NE(entry.filename().string().find("-60x30."), std::string::npos) << entry;
}

TEST_F(SpriteCacheTest, APictureWhoseScaledSizeRoundsUpIsPreparedAtTheAskedSizeAndCached) {
    // As the splash logo: 1200 x 400 on a 1280 x 720 screen is scaled by 16/15, which the
    // rasteriser rounds up to a pixel more than the 427 rows asked for.
    WriteBox("#204060", 1200, 400);
    // 400 x 16/15 is 426.67, hence the 427 rows. The second start must find the entry under the
    // size it asks for, or it would rasterise the picture again.
    EXPECT_EQ(StartAndDrawBox(1280, 720).rasterised, 1);
    const auto second = StartAndDrawBox(1280, 720);
    EXPECT_EQ(second.fromCache, 1);
    EXPECT_EQ(second.rasterised, 0);
}

TEST_F(SpriteCacheTest, AChangedPictureIsPreparedAgain) {
    WriteBox("#204060");
    StartAndDrawBox();
    WriteBox("#c08020");
    const auto changed = StartAndDrawBox();
    EXPECT_EQ(changed.rasterised, 1) << "the old entry belongs to the old picture";
    EXPECT_EQ(changed.fromCache, 0);

    const platform::SpriteCache sprites(cache.Path());
    // An entry is looked up by a hash of the SVG file's bytes and the drawn size, here 40 x 20
    // times 1.5. Binary mode keeps the bytes as they are on disk, since one altered byte would
    // give another key.
    std::ifstream file(assets.Path() / "Sprites" / "box.svg", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto pixels = sprites.Find(platform::HashBytes(text.data(), text.size()), 60, 30);
    ASSERT_TRUE(pixels.has_value());
    // The rectangle fills the whole canvas, so even the corner pixel has the full new colour,
    // #c08020.
    EXPECT_EQ(pixels->rgba[0], 0xc0);
    EXPECT_EQ(pixels->rgba[1], 0x80);
    EXPECT_EQ(pixels->rgba[2], 0x20);
}

TEST_F(SpriteCacheTest, ADamagedEntryIsRebuiltNeverTrusted) {
    struct Case {
        const char* damage;
        std::function<void(const std::filesystem::path&)> apply;
    };
    const Case cases[] = {
        {"truncated",
         [](const std::filesystem::path& f) {
             std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
         }},
        {"emptied", [](const std::filesystem::path& f) { std::ofstream(f, std::ios::trunc); }},
        {"one pixel changed",
         [](const std::filesystem::path& f) {
             // Opening for both reading and writing keeps the existing bytes, so the file's length
             // stays right and only a check of its contents can notice the change.
             std::fstream bytes(f, std::ios::in | std::ios::out | std::ios::binary);
             bytes.seekp(100);
             bytes.put('\x7f');
         }},
        {"grown",
         [](const std::filesystem::path& f) { std::ofstream(f, std::ios::app | std::ios::binary) << "xx"; }},
    };
    WriteBox("#204060");
    StartAndDrawBox();
    const std::uintmax_t soundSize = std::filesystem::file_size(Entry());
    for (const Case& c : cases) {
        // Each case damages the entry that the previous round rebuilt, which is why a round ends
        // by proving that the entry serves again.
        c.apply(Entry());
        const auto rebuilt = StartAndDrawBox();
        EXPECT_EQ(rebuilt.rasterised, 1) << c.damage;
        EXPECT_EQ(rebuilt.fromCache, 0) << c.damage;
        EXPECT_EQ(std::filesystem::file_size(Entry()), soundSize) << c.damage << ": stored again whole";
        EXPECT_EQ(StartAndDrawBox().fromCache, 1) << c.damage << ": the rebuilt entry serves the next start";
    }
}

TEST(SpriteCacheFolder, FollowsTheUsersCacheHome) {
    const char* saved = std::getenv("XDG_CACHE_HOME");
    // Copied now because setenv may invalidate the pointer from getenv; afterwards that pointer is
    // only compared with null.
    const std::string restore = saved != nullptr ? saved : "";
    ::setenv("XDG_CACHE_HOME", "/somewhere/cache", 1);
    EXPECT_EQ(platform::SpriteCache::DefaultFolder(),
              std::filesystem::path("/somewhere/cache/Ridgerunner/sprites"));
    // A variable that was unset must be unset again, as setting it to an empty string would leave
    // a different environment for later tests.
    if (saved != nullptr)
        ::setenv("XDG_CACHE_HOME", restore.c_str(), 1);
    else
        ::unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace rr::testing
