#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/loop/time.h"
#include "platform/ui/raw_image.h"
#include "shell/scene_loader.h"
#include "support/headless_engine.h"

namespace {

using rr::SceneLoader;
using rr::testing::HeadlessEngine;

// Registers small named scenes and records the order in which they were built.
struct SceneJournal {
    std::vector<std::string> built;

    void Register(platform::SceneManager& scenes, const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            scenes.Register(name, [this, name](platform::Scene& scene) {
                built.push_back(name);
                scene.CreateObject(name + "Object");
            });
        }
    }
};

// Steps frames until the loader is idle, sampling progress and overlay alpha each frame.
struct Samples {
    std::vector<float> progress;
    std::vector<bool> built;  // the final scene was built by that frame
    std::vector<float> alpha;
    int frames = 0;
};

Samples RunUntilIdle(HeadlessEngine& headless, SceneLoader& loader, platform::ui::RawImage* overlay,
                     const SceneJournal* journal = nullptr) {
    Samples samples;
    while (loader.InProgress() && samples.frames < 2000) {
        headless.StepFrames(1);
        ++samples.frames;
        samples.progress.push_back(loader.Progress());
        if (journal != nullptr) {
            samples.built.push_back(std::find(journal->built.begin(), journal->built.end(), "Final") != journal->built.end());
        }
        if (overlay != nullptr) samples.alpha.push_back(overlay->Alpha());
    }
    return samples;
}

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        rr::testing::HeadlessOptions options;
        options.media = false;
        headless = std::make_unique<HeadlessEngine>(options);
        journal.Register(headless->Engine().Scenes(), {"Loader", "First", "Second", "Final"});
        loader = &SceneLoader::Instance();  // made on demand, with a plain overlay of its own
    }
    void TearDown() override { headless.reset(); }

    platform::ui::RawImage* Overlay() const {
        platform::GameObject* object = headless->Engine().FindObject("SceneLoader");
        return object != nullptr ? object->GetComponentInChildren<platform::ui::RawImage>(true) : nullptr;
    }

    SceneJournal journal;
    std::unique_ptr<HeadlessEngine> headless;
    SceneLoader* loader = nullptr;
};

TEST_F(SceneLoaderTest, OneNameHoldsAtNineTenthsThenActivates) {
    // With the loader scene the held load waits through a whole fade before it may activate.
    loader->Configure("Loader", 0.2f, headless->Find("LoaderCanvas"), Overlay());
    loader->LoadLevel("Final", true);
    EXPECT_TRUE(loader->InProgress());
    const Samples samples = RunUntilIdle(*headless, *loader, Overlay(), &journal);
    EXPECT_FALSE(loader->InProgress());
    EXPECT_EQ(journal.built, (std::vector<std::string>{"Loader", "Final"}));
    EXPECT_EQ(headless->Engine().Scenes().ActiveScene().Name(), "Final");
    // Until the scene is built the progress never passes nine tenths, and it stays at exactly that
    // while the loaded scene is held back (the fade of 0.2 s, 12 frames). Built, it is 1.
    int heldFrames = 0;
    for (std::size_t i = 0; i < samples.progress.size(); ++i) {
        if (!samples.built[i]) {
            EXPECT_LE(samples.progress[i], 0.9f) << "frame " << i;
            heldFrames += samples.progress[i] == 0.9f ? 1 : 0;
        } else if (i > 0 && samples.built[i - 1]) {
            EXPECT_FLOAT_EQ(samples.progress[i], 1.0f) << "frame " << i;
        }
    }
    EXPECT_GE(heldFrames, 10);
    EXPECT_FLOAT_EQ(samples.progress.back(), 1.0f);
    EXPECT_NE(headless->Find("SceneLoader"), nullptr);  // the loader survives the single load
}

TEST_F(SceneLoaderTest, ThreeNamesWithLoaderPreloadInOrderAndPassThirds) {
    loader->Configure("Loader", 0.2f, headless->Find("LoaderCanvas"), Overlay());
    loader->LoadLevels({"First", "Second", "Final"}, true);
    const Samples samples = RunUntilIdle(*headless, *loader, Overlay());
    EXPECT_EQ(journal.built, (std::vector<std::string>{"Loader", "First", "Second", "Final"}));
    const auto passed = [&](float value) {
        return std::any_of(samples.progress.begin(), samples.progress.end(),
                           [value](float p) { return std::abs(p - value) < 1e-4f; });
    };
    EXPECT_TRUE(passed(1.0f / 3.0f));
    EXPECT_TRUE(passed(2.0f / 3.0f));
    EXPECT_EQ(headless->Engine().Scenes().ActiveScene().Name(), "Final");
    EXPECT_EQ(headless->Find("FirstObject"), nullptr);
}

TEST_F(SceneLoaderTest, EmptyLoaderNameBehavesLikeNoLoaderAndOnlyAlphaChanges) {
    platform::ui::RawImage* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    overlay->SetColor({0.2f, 0.3f, 0.4f, 1.0f});
    loader->Configure("", 0.2f, headless->Find("LoaderCanvas"), overlay);
    loader->LoadLevel("Final", true);
    const Samples samples = RunUntilIdle(*headless, *loader, overlay);
    EXPECT_EQ(journal.built, (std::vector<std::string>{"Final"}));
    // One fade in, one fade out: alpha rises to 1 once and falls back to 0.
    int rises = 0;
    for (std::size_t i = 1; i < samples.alpha.size(); ++i) {
        if (samples.alpha[i] >= 1.0f && samples.alpha[i - 1] < 1.0f) ++rises;
    }
    EXPECT_EQ(rises, 1);
    EXPECT_FLOAT_EQ(samples.alpha.back(), 0.0f);
    EXPECT_FLOAT_EQ(overlay->GetColor().r, 0.2f);
    EXPECT_FLOAT_EQ(overlay->GetColor().b, 0.4f);
}

TEST_F(SceneLoaderTest, PausedStartFadesOnRealTimeAndRestoresTimeScale) {
    loader->Configure("", 0.5f, headless->Find("LoaderCanvas"), Overlay());
    platform::Time::SetTimeScale(0.0f);
    loader->LoadLevel("Final", false);
    const Samples samples = RunUntilIdle(*headless, *loader, Overlay());
    // Two fades of 0.5 s at 60 frames per second, plus a few frames of loading.
    EXPECT_LT(samples.frames, 75);
    EXPECT_FLOAT_EQ(platform::Time::TimeScale(), 1.0f);
}

TEST_F(SceneLoaderTest, ASecondRequestWaitsForTheFirst) {
    loader->LoadLevel("First", false);
    loader->LoadLevel("Final", false);
    RunUntilIdle(*headless, *loader, Overlay());
    headless->StepFrames(2);
    RunUntilIdle(*headless, *loader, Overlay());
    EXPECT_EQ(journal.built, (std::vector<std::string>{"First", "Final"}));
    EXPECT_EQ(headless->Engine().Scenes().ActiveScene().Name(), "Final");
}

}  // namespace
