#pragma once

#include <string>
#include <vector>

#include "platform/objects/component.h"

namespace rr {

// The first scene's component: settles the interface language, keeps the splash up for a short
// while, then hands the start scenes to the scene loader.
class Apploader final : public platform::Component {
public:
    /// How long the splash stays after the language is set, seconds of real time.
    float _splashTimeout = 2.0f;
    /// Start scenes: the last is the first screen, the ones before it load additively first.
    std::vector<std::string> _scenesToLoad;

    /// The stored-settings key of the interface language.
    static constexpr const char* kLanguageKey = "lang";

    /// Settles the language as at start-up (steps 1 to 4); public so tests can check it directly.
    static void SettleLanguage();

private:
    void OnStart() override;
    platform::Routine StartUp();
};

}  // namespace rr
