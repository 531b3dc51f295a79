#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.h"
#include "platform/objects/component.h"
#include "platform/routines/routine.h"
#include "shell/sound_type.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

namespace rr {

// What the first scene sets on the sound manager: the click sound and which music plays in which
// scenes. Clips are resource paths ("Sounds/click", "Music/menu_1"); the defaults are the game's own.
struct SoundManagerSettings {
    /// The button click.
    std::string ButtonClickSound = "Sounds/click";
    /// Scenes that play menu music.
    std::vector<std::string> MenuScenesList = {"LevelMenu", "GarageMenu"};
    /// Menu tracks.
    std::vector<std::string> MenuMusicList = {"Music/menu_1", "Music/menu_2"};
    /// Scenes that play level music.
    std::vector<std::string> LevelsScenesList = {"Level_Meadow", "Level_Desert", "Level_Mountain",
                                                 "Level_Forest", "Level_Moon", "Level_Beach", "Level_Glacier",
                                                 "Level_Canyon", "Level_Mars", "Level_Volcano"};
    /// Level tracks.
    std::vector<std::string> LevelsMusicList = {"Music/level_1", "Music/level_2"};
    /// The music source starts its track again at its end.
    bool MusicLoops = true;
};

// Plays all sound of the game: one-shot effects, the button click, the background music chosen by
// scene name (with a fade out and in), and named extra sources such as the car engine. Keeps the
// effects and music volumes (0 silent .. 1 full) in the stored settings "SfxVolume" and
// "MusicVolume". Lives on a scene object that survives scene loads.
class SoundManager final : public platform::Component {
public:
    explicit SoundManager(SoundManagerSettings settings = {});
    ~SoundManager() override;

    /// The single manager; when there is none, a scene object "SoundManager" is made with one.
    /// Only valid while an engine runs.
    static SoundManager& Instance();

    /// Effects volume, 0..1, read from "SfxVolume" (1 when absent). Writing a value outside 0..1
    /// is ignored; otherwise it is stored and applied to every source at once.
    float SfxVolume() const;
    void SetSfxVolume(float value);
    /// Music volume, 0..1, read from "MusicVolume" (1 when absent); written like SfxVolume.
    float MusicVolume() const;
    void SetMusicVolume(float value);
    /// Writes the volume of one kind; ignored unless 0 <= value <= 1.
    void ChangeVolume(SoundType soundType, float value);
    /// Effects source and every named source at SfxVolume, music source at MusicVolume.
    void UpdateSoundSettings();

    /// Plays the clip once on the effects source over whatever it plays; nullptr does nothing.
    void PlaySFX(const std::shared_ptr<platform::AudioClip>& sfxSound);
    void PlayButtonClick();

    /// Fades the current track out (2 volume units per game second) and this one in up to
    /// MusicVolume; nullptr stops the music at once and clears the clip.
    void PlayMusic(std::shared_ptr<platform::AudioClip> music);
    /// A random menu track, unless a menu track already plays (it goes on across menu scenes).
    void PlayMenuMusic();
    /// A random level track, unless a level track already plays.
    void PlayLevelMusic();

    /// The named extra source `id`, made on first request as the child object "AudioSource_<id>"
    /// at SfxVolume; the caller configures and plays it. Given a holder, the source is lent to it,
    /// taking it over from any earlier holder.
    platform::AudioSource& CreateCustomSource(const std::string& id, const platform::Component* holder = nullptr);
    /// Destroys the named source; an unknown id does nothing. Given a holder, only while the source
    /// is still lent to that holder: a holder that has been overtaken gives nothing back.
    void RemoveCustomSource(const std::string& id, const platform::Component* holder = nullptr);

    /// The source that plays the music (nullptr before creation).
    const platform::AudioSource* MusicSource() const { return _musicSource; }
    /// The source that plays the effects (nullptr before creation).
    const platform::AudioSource* SfxSource() const { return _sfxSource; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Init();
    void OnSceneLoaded(const std::string& sceneName);
    void PlayFrom(const std::vector<std::shared_ptr<platform::AudioClip>>& tracks);
    platform::Routine ChangeMusic(std::shared_ptr<platform::AudioClip> music);
    void StoreVolume(std::string_view key, float value);

    static SoundManager* _instance;
    platform::AudioSource* _sfxSource = nullptr;
    platform::AudioSource* _musicSource = nullptr;
    std::shared_ptr<platform::AudioClip> _buttonClickSound;
    std::vector<std::string> _menuScenesList;
    std::vector<std::shared_ptr<platform::AudioClip>> _menuMusicList;
    std::vector<std::string> _levelsScenesList;
    std::vector<std::shared_ptr<platform::AudioClip>> _levelsMusicList;
    std::map<std::string, platform::AudioSource*, std::less<>> _customSources;
    // The latest holder of each lent source, compared only (a level's new car takes the engine
    // source while the old car, in the scene about to go, still holds it).
    std::map<std::string, const platform::Component*, std::less<>> _customSourceHolders;
    platform::RoutineHandle _changeMusicRoutine;

    SoundManagerSettings _settings;
    platform::SubscriptionId _sceneLoaded = 0;
    bool _initialised = false;  // Init ran (early, when Instance made this inside a lifecycle batch)
};

}  // namespace rr
