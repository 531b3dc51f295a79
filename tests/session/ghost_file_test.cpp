/*
 * Checks the ghost format from bytes to files. Rolling makes a synthetic run that Encode turns
 * into bytes; Decode must give it back within small tolerances, or refuse altered bytes with a
 * reason that names the problem. PathFor, Save and Load then put the same data in a temporary
 * folder under a name made from level and car, where unsuitable names yield no path and no file.
 */
#include "session/ghost_file.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/log/log_capture.h"
#include "platform/storage/temporary_directory.h"

namespace rr {
namespace {

// Half a minute of a car rolling over bumps, wheels turning with the distance.
GhostRun Rolling(int wheels = 2) {
    // The wheel count is both stored in the run and used to fill each pose, so the two agree for
    // any count, zero included.
    GhostRun run{"Meadow", "Jeep", 321, wheels, {}};
    for (int i = 0; i < 600; ++i) {
        const float t = static_cast<float>(i) * GhostRun::kSampleInterval;
        const float x = 8.0f * t + 0.2f * std::sin(t);
        GhostPose pose{{x, 2.0f + std::sin(x * 0.3f)}, 12.0f * std::sin(x * 0.3f), {}};
        // Rolling without slip on a radius of 0.35, converted to degrees: x = 0.35 gives about
        // -57.3. The angle is not wrapped, so by the end, near x = 239, it is about -39000
        // degrees, and the format has to keep that range. The 10 degrees per wheel keep the wheels
        // distinguishable.
        for (int w = 0; w < wheels; ++w) pose.WheelAngles.push_back(-x / 0.35f * 57.29578f + 10.0f * w);
        run.Samples.push_back(pose);
    }
    return run;
}

TEST(GhostFile, ReadsBackWhatWasWrittenWithinItsQuantisationAndSmall) {
    const GhostRun run = Rolling();
    const std::vector<std::uint8_t> bytes = GhostFile::Encode(run);
    std::string error;
    const std::optional<GhostRun> back = GhostFile::Decode(bytes, "Meadow", "Jeep", &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Distance, 321);
    ASSERT_EQ(back->Samples.size(), run.Samples.size());
    // A stride of 37 checks 17 poses spread from sample 0 to sample 592.
    for (std::size_t i = 0; i < run.Samples.size(); i += 37) {
        EXPECT_NEAR(back->Samples[i].Position.x, run.Samples[i].Position.x, 0.001f) << i;
        EXPECT_NEAR(back->Samples[i].Position.y, run.Samples[i].Position.y, 0.001f) << i;
        EXPECT_NEAR(back->Samples[i].Angle, run.Samples[i].Angle, 0.025f) << i;
        EXPECT_NEAR(back->Samples[i].WheelAngles[1], run.Samples[i].WheelAngles[1], 0.025f) << i;
    }
    EXPECT_LT(bytes.size(), 30u * 500u) << "under 0.5 KB per second of run";
    // Half of one sample interval, so the pose must lie midway between the first two samples. The
    // time far past the end, further down, must give the last sample.
    const GhostPose between = back->PoseAt(0.025f);
    EXPECT_NEAR(between.Position.x, (run.Samples[0].Position.x + run.Samples[1].Position.x) / 2, 0.002f);
    EXPECT_NEAR(back->PoseAt(1e6f).Position.x, run.Samples.back().Position.x, 0.001f);
}

TEST(GhostFile, DamagedOrForeignFilesAreRefusedWithTheReason) {
    const std::vector<std::uint8_t> good = GhostFile::Encode(Rolling());
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* level;
        const char* reason;
    };
    std::vector<Case> cases;
    // Works on a copy of the good bytes, so each case carries a single fault and the cases cannot
    // affect one another.
    const auto changed = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    cases.push_back({"empty", {}, "Meadow", "not a ghost file"});
    cases.push_back({"other magic", changed(0, 'X'), "Meadow", "not a ghost file"});
    cases.push_back({"other version", changed(4, 9), "Meadow", "version 9"});
    // Twelve bytes end inside the level id, which takes up bytes 6 to 12.
    cases.push_back({"cut in the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 12), "Meadow", "cut short"});
    cases.push_back({"another level's", good, "Desert", "belongs to Meadow with Jeep"});
    // Header after the ids: 6 + 7 + 5 bytes, then distance (4), wheels (1), samples (4), lengths (4, 4).
    cases.push_back({"too many wheels", changed(22, 200), "Meadow", "out of range"});
    // The sample count fills bytes 23 to 26 with the lowest byte first, so 0xff in byte 26 turns
    // 600 into more than four thousand million.
    cases.push_back({"sample count huge", changed(26, 0xff), "Meadow", "out of range"});
    cases.push_back({"truncated samples", std::vector<std::uint8_t>(good.begin(), good.end() - 5), "Meadow", "not as long"});
    // XOR with a nonzero mask is sure to change the byte, where a fixed value might equal the old
    // one. The length stays right, so the change must be found in the content itself.
    cases.push_back({"flipped sample byte", changed(good.size() - 20, good[good.size() - 20] ^ 0x5a), "Meadow", "damaged"});
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    cases.push_back({"trailing byte", longer, "Meadow", "not as long"});
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(GhostFile::Decode(c.bytes, c.level, "Jeep", &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(GhostFile, OnePerLevelAndCarWithSafeNamesOnly) {
    const platform::TemporaryDirectory data("rr-ghost");
    EXPECT_EQ(GhostFile::PathFor(data.Path(), "Meadow", "Jeep"), data / "ghosts" / "Meadow__Jeep.ghost");
    for (const char* bad : {"", "../x", "a/b", "Mead ow", ".."}) {
        EXPECT_FALSE(GhostFile::PathFor(data.Path(), bad, "Jeep")) << bad;
        // The run has one empty pose and no wheels.
        EXPECT_FALSE(GhostFile::Save(data.Path(), GhostRun{bad, "Jeep", 1, 0, {{}}})) << bad;
    }
    // No wheels is a valid count: the poses then carry no wheel angles.
    const GhostRun run = Rolling(0);
    const std::optional<std::size_t> size = GhostFile::Save(data.Path(), run);
    ASSERT_TRUE(size);
    EXPECT_EQ(*size, std::filesystem::file_size(data / "ghosts" / "Meadow__Jeep.ghost"));
    EXPECT_EQ(GhostFile::Load(data.Path(), "Meadow", "Jeep")->Samples.size(), run.Samples.size());
    EXPECT_FALSE(GhostFile::Load(data.Path(), "Meadow", "Buggy")) << "no ghost for another car";
    // A folder in the file's place is not read.
    std::filesystem::create_directories(data / "ghosts" / "Desert__Jeep.ghost");
    // Capturing starts before Load, so the message about the ignored folder is seen.
    const platform::LogCapture log;
    EXPECT_FALSE(GhostFile::Load(data.Path(), "Desert", "Jeep"));
    EXPECT_TRUE(log.Contains("ignored"));
}

}  // namespace
}  // namespace rr
