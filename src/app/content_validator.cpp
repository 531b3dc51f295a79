/*
 * Collects content problems as lines of text and turns the list into printed output and an exit
 * code. ValidateContent runs the catalogue check, then the level scenes and files, then the
 * caller's extra checks, all appending to one vector, so a problem found early does not hide later
 * ones. Scenes have to be registered with the engine beforehand, because the level check looks up
 * each scene name in the scene manager.
 */
#include "app/content_validator.h"

#include <cstdio>

#include "platform/loop/engine.h"
#include "platform/resources/resources.h"
#include "progression/level_settings.h"
#include "progression/validate_catalogue.h"
#include "session/level_definition.h"

namespace rr {

namespace {
constexpr const char* kLevelCatalogue = "Settings/Levels/LevelSettings.json";

// The level file as the game reads it (shape, gravity, ground friction), made for this level.
void CheckLevelFile(const platform::Json& json, const std::string& file, const LevelInfo& level,
                    std::vector<std::string>& problems) {
    std::string error;
    const std::unique_ptr<LevelDefinition> definition = LevelDefinition::FromJson(json, &error);
    if (definition == nullptr) {
        problems.push_back(file + ": " + error);
    } else if (definition->Id != level.Id || definition->SceneName != level.SceneName) {
        problems.push_back(file + ": Id/SceneName: '" + definition->Id + "'/'" + definition->SceneName +
                           "' do not match the catalogue's '" + level.Id + "'/'" + level.SceneName + "'");
    }
}

void CheckLevelScenes(platform::Engine& engine, std::vector<std::string>& problems) {
    const LevelSettings* levels = LevelSettings::Instance();
    if (levels == nullptr) return;  // the catalogue check has reported it
    // The scene test and the file tests are independent, so one level can add a problem of each
    // kind. The file tests build on one another: found, then valid JSON, then contents.
    for (std::size_t i = 0; i < levels->LevelsInfo.size(); ++i) {
        const LevelInfo& level = levels->LevelsInfo[i];
        // The index points to the entry at fault: the second level is reported as
        // LevelsInfo[1].SceneName.
        const std::string member = "LevelsInfo[" + std::to_string(i) + "].SceneName";
        if (!engine.Scenes().IsRegistered(level.SceneName)) {
            problems.push_back(std::string(kLevelCatalogue) + ": " + member + ": scene '" + level.SceneName +
                               "' is not registered");
        }
        const std::string levelFile = "Levels/" + level.SceneName;
        if (!engine.GetResources().Resolve(levelFile, {".json"})) {
            problems.push_back(std::string(kLevelCatalogue) + ": " + member + ": no level file assets/" + levelFile +
                               ".json");
        } else if (const auto json = engine.GetResources().LoadJson(levelFile); json == nullptr) {
            problems.push_back("assets/" + levelFile + ".json: (file): not valid JSON");
        } else {
            CheckLevelFile(*json, "assets/" + levelFile + ".json", level, problems);
        }
    }
}
}  // namespace

std::vector<std::string> ValidateContent(platform::Engine& engine, const std::vector<ContentCheck>& extraChecks) {
    std::vector<std::string> problems;
    platform::Resources& resources = engine.GetResources();
    // The catalogue check gets its file lookup as a callback, which seeks the car id as a .json
    // file under Objects/Cars.
    ValidateCatalogue(problems, [&resources](std::string_view carId) {
        return resources.Resolve("Objects/Cars/" + std::string(carId), {".json"}).has_value();
    });
    CheckLevelScenes(engine, problems);
    for (const ContentCheck& check : extraChecks) check(problems);
    return problems;
}

int ReportContentProblems(const std::vector<std::string>& problems) {
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    if (problems.empty()) {
        std::printf("Content OK\n");
        return 0;
    }
    // The exit code is 1 however many problems there are, so a large count cannot wrap round to a
    // success status.
    std::printf("%zu content problem%s\n", problems.size(), problems.size() == 1 ? "" : "s");
    return 1;
}

}  // namespace rr
