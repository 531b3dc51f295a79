/*
 * Checks how level files become LevelDefinition objects. The engine-backed tests load the ten
 * shipped scenes by name and check that their chunks join without gaps, and that an unknown scene
 * gives null and a logged error. The text tests need no engine: they parse a small level and hand
 * the JSON to FromJson, first intact and then with one fragment replaced, where the result must be
 * null and the error must point at the faulty member.
 */
#include "session/level_definition.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/log/log_capture.h"
#include "platform/serial/json.h"
#include "support/headless_engine.h"

namespace rr {
namespace {

// Media is switched off because these tests look only at level data and the log.
class LevelFiles : public testing::EngineTest {
protected:
    testing::HeadlessOptions Options() const override {
        testing::HeadlessOptions options;
        options.media = false;
        return options;
    }
};

TEST_F(LevelFiles, EveryLevelOfTheGameReadsWithSeamlessChunks) {
    for (const char* scene :
         {"Level_Meadow", "Level_Desert", "Level_Mountain", "Level_Forest", "Level_Moon", "Level_Beach",
          "Level_Glacier", "Level_Canyon", "Level_Mars", "Level_Volcano"}) {
        const auto level = LevelDefinition::Load(scene);
        ASSERT_NE(level, nullptr) << scene;
        EXPECT_EQ(level->SceneName, scene);
        EXPECT_EQ("Level_" + level->Id, scene);
        ASSERT_GE(level->Chunks.size(), 10u) << scene;
        EXPECT_FALSE(level->Coins.empty()) << scene;
        EXPECT_FALSE(level->Fuel.empty()) << scene;
        EXPECT_FALSE(level->GroundFill.empty()) << scene;
        for (std::size_t i = 0; i < level->Chunks.size(); ++i) {
            const LevelChunkDefinition& chunk = level->Chunks[i];
            // Chunks lie side by side from x = 0: with a width of 50, chunk 2 would start at 100.
            // Its first point must lie on that edge.
            EXPECT_FLOAT_EQ(chunk.X, level->ChunkWidth * static_cast<float>(i)) << scene << " chunk " << i;
            EXPECT_FLOAT_EQ(chunk.Points.front().x, chunk.X) << scene << " chunk " << i;
            if (i > 0) {
                // Compared exactly rather than within a tolerance, since the end of one chunk and
                // the start of the next describe the same point of the ground.
                EXPECT_EQ(chunk.Points.front(), level->Chunks[i - 1].Points.back())
                    << scene << " chunk " << i;
            }
        }
    }
    // Fixed values of one shipped level, which must change together with its file.
    const auto meadow = LevelDefinition::Load("Level_Meadow");
    EXPECT_EQ(meadow->SkyColor, platform::Color::FromHex("#8fd3ff"));
    EXPECT_FLOAT_EQ(meadow->Start.x, 5.0f);
    EXPECT_FLOAT_EQ(meadow->Gravity, -9.81f);
    EXPECT_EQ(meadow->Chunks.size(), 14u);
    EXPECT_EQ(meadow->Coins.size(), 96u);
    EXPECT_EQ(meadow->Fuel.size(), 1u) << "one canister at 120 m; the next lies past the ground's end";
}

TEST_F(LevelFiles, AMissingLevelIsNoneWithALoggedError) {
    platform::LogCapture log;
    EXPECT_EQ(LevelDefinition::Load("Level_Atlantis"), nullptr);
    EXPECT_TRUE(log.Contains("Level_Atlantis", platform::LogLevel::Error));
}

// A small valid level; each case below breaks one thing.
constexpr const char* kValid = R"({
  "Id": "Test", "SceneName": "Level_Test", "ChunkWidth": 50, "SkyColor": "#102030",
  "Start": [5, 1.5], "Finish": [90, 0],
  "Chunks": [{"X": 0, "Points": [[0, 0], [50, 1]]}, {"X": 50, "Points": [[50, 1], [100, 0]]}],
  "Coins": [{"X": 20, "Y": 2, "Value": 10}], "Fuel": [{"X": 60, "Y": 2}]
})";

TEST(LevelDefinitionText, ReadsAValidLevel) {
    const auto json = platform::ParseJson(kValid);
    ASSERT_TRUE(json);
    std::string error;
    const auto level = LevelDefinition::FromJson(*json, &error);
    ASSERT_NE(level, nullptr) << error;
    EXPECT_EQ(level->Chunks.size(), 2u);
    // Points are in level coordinates, not relative to their chunk: the second chunk starts at 50
    // and its last point is at 100.
    EXPECT_EQ(level->Chunks[1].Points[1], (platform::Vector2{100.0f, 0.0f}));
    EXPECT_EQ(level->Coins[0].Value, 10);
    EXPECT_FLOAT_EQ(level->Fuel[0].X, 60.0f);
    EXPECT_FLOAT_EQ(level->BottomY, -20.0f) << "absent members keep their defaults";
    EXPECT_FLOAT_EQ(level->GroundFriction, 0.4f);
}

// Each case replaces the first occurrence of a fragment of the valid text. Replacing "ChunkWidth":
// 50 by itself plus "Gravity": 4 adds a member, and renaming the real array to "Old" keeps the
// text well formed while "Chunks" becomes a number. Errors in lists must name the index, as in
// Chunks[0].Points[1] for a second point that does not advance in x.
TEST(LevelDefinitionText, MalformedLevelsAreRefusedNamingTheProblem) {
    struct Case {
        const char* from;
        const char* to;
        const char* mentions;
    };
    for (const Case c : {
             Case{R"("Id": "Test", )", "", "'Id' is missing"},
             Case{R"("ChunkWidth": 50)", R"("ChunkWidth": 0)", "ChunkWidth"},
             Case{R"("#102030")", R"("blue")", "SkyColor"},
             Case{R"("Start": [5, 1.5])", R"("Start": [5])", "Start"},
             Case{R"([[0, 0], [50, 1]])", R"([[0, 0]])", "Chunks[0]"},
             Case{R"([[0, 0], [50, 1]])", R"([[0, 0], [0, 1]])", "Chunks[0].Points[1]"},
             Case{R"([[0, 0], [50, 1]])", R"([[0, 0], ["50", 1]])", "Chunks[0].Points[1]"},
             Case{R"({"X": 50, "Points")", R"({"X": 0, "Points")", "Chunks[1]"},
             Case{R"("Value": 10)", R"("Value": "ten")", "Coins[0]"},
             Case{R"("Value": 10)", R"("Value": -5)", "Coins[0]"},
             Case{R"({"X": 60, "Y": 2})", R"({"X": 60})", "Fuel[0]"},
             Case{R"("Chunks": [)", R"("Chunks": 3, "Old": [)", "Chunks"},
             Case{R"("ChunkWidth": 50)", R"("ChunkWidth": 50, "Gravity": 4)", "Gravity"},
             Case{R"("ChunkWidth": 50)", R"("ChunkWidth": 50, "GroundFriction": 0)", "GroundFriction"},
             Case{R"("ChunkWidth": 50)", R"("ChunkWidth": 50, "GroundFriction": 2.5)", "GroundFriction"},
             Case{R"("ChunkWidth": 50)", R"("ChunkWidth": 50, "GroundFriction": "ice")", "GroundFriction"},
         }) {
        std::string text = kValid;
        const std::size_t at = text.find(c.from);
        // Catches a fragment that no longer matches after an edit to the valid text; replace would
        // throw on npos.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        const auto json = platform::ParseJson(text);
        // The altered text must still parse, so that the refusal comes from FromJson and not from
        // the JSON parser.
        ASSERT_TRUE(json) << text;
        std::string error;
        EXPECT_EQ(LevelDefinition::FromJson(*json, &error), nullptr) << c.mentions;
        EXPECT_NE(error.find(c.mentions), std::string::npos)
            << "'" << error << "' should mention " << c.mentions;
    }
    std::string error;
    // A root that is an array instead of an object is refused with a message too.
    EXPECT_EQ(LevelDefinition::FromJson(platform::Json::array(), &error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace rr
