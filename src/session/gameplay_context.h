#pragma once

#include <memory>
#include <string_view>

namespace rr {

struct CarInfo;
struct LevelInfo;

// The player's current choice of car and level, carried from the menus into the level scene and back.
// One context per run of the app. Each selection is written to stored settings at once
// ("GameplayContextCarId", "GameplayContextLevelId"), so the last choice comes back after a restart.
class GameplayContext {
public:
    static constexpr std::string_view kCarIdKey = "GameplayContextCarId";
    static constexpr std::string_view kLevelIdKey = "GameplayContextLevelId";

    /// The context of this run, made on first use with the stored selections restored (a stored id
    /// the catalogue does not hold leaves that selection empty and its key as it is).
    static GameplayContext& Instance();
    /// True once a context has been made in this run of the app.
    static bool IsInitialized();
    /// Replaces the context with one selecting this car and level, both stored.
    static void Init(const CarInfo* carInfo, const LevelInfo* levelInfo);

    GameplayContext() = default;
    GameplayContext(const GameplayContext&) = delete;
    GameplayContext& operator=(const GameplayContext&) = delete;

    /// The selected car (a catalogue record), or nullptr.
    const CarInfo* SelectedCar() const { return _selectedCar; }
    /// Selects a car and stores its id; nullptr clears the selection and leaves the stored id alone.
    void SetSelectedCar(const CarInfo* car);
    /// The selected level (a catalogue record), or nullptr.
    const LevelInfo* SelectedLevel() const { return _selectedLevel; }
    /// Selects a level and stores its id; nullptr clears the selection and leaves the stored id alone.
    void SetSelectedLevel(const LevelInfo* level);

private:
    static GameplayContext& MakeInstance();

    static std::unique_ptr<GameplayContext> _instance;
    static std::weak_ptr<const void> _instanceRun;  // the run of the app _instance belongs to
    const CarInfo* _selectedCar = nullptr;
    const LevelInfo* _selectedLevel = nullptr;
};

}  // namespace rr
