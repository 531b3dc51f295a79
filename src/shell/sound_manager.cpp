/*
 * Plays the game's sound effects and music from one object that survives scene loads. Init creates
 * the two main sources, loads the tracks and subscribes to scene loads; each loaded scene is then
 * looked up by name to choose menu or level music. Music changes go through one fading routine,
 * while effects play as one-shots. Volumes live in the settings store, and UpdateSoundSettings
 * copies them to the sources. Other components can borrow named sources, which follow the effects
 * volume.
 */
#include "shell/sound_manager.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/objects/game_object.h"
#include "platform/scenes/scene.h"
#include "platform/storage/settings_store.h"

namespace rr {

namespace {
constexpr std::string_view kSfxVolumeKey = "SfxVolume";
constexpr std::string_view kMusicVolumeKey = "MusicVolume";
constexpr float kFadeRate = 2.0f;  // volume units per game second: a full fade takes 0.5 s

bool IsVolume(float value) {
    // Both ends are allowed, and NaN fails the comparisons, so it is rejected too.
    return value >= 0.0f && value <= 1.0f;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Music tracks are streamed: only their headers are read here, and a track is decoded while it plays.
std::vector<std::shared_ptr<platform::AudioClip>> LoadMusic(const std::vector<std::string>& paths) {
    std::vector<std::shared_ptr<platform::AudioClip>> clips;
    for (const std::string& path : paths) {
        // A track that fails to load is left out, so a list can end up shorter than its settings
        // or empty.
        if (auto clip = platform::AudioClip::LoadStreamed(path)) clips.push_back(std::move(clip));
    }
    return clips;
}
}  // namespace

SoundManager* SoundManager::_instance = nullptr;

SoundManager::SoundManager(SoundManagerSettings settings) : _settings(std::move(settings)) {}

SoundManager::~SoundManager() {
    if (_instance == this) _instance = nullptr;
}

SoundManager& SoundManager::Instance() {
    if (_instance == nullptr) {
        SoundManager& made = platform::Engine::Current().CreateObject("SoundManager").AddComponent<SoundManager>();
        // Made inside a lifecycle batch (a scene being built) the component is not created yet.
        if (_instance != &made) made.Init();
    }
    return *_instance;
}

float SoundManager::SfxVolume() const {
    return platform::Engine::Current().Settings().GetFloat(kSfxVolumeKey, 1.0f);
}

void SoundManager::SetSfxVolume(float value) {
    StoreVolume(kSfxVolumeKey, value);
}

float SoundManager::MusicVolume() const {
    return platform::Engine::Current().Settings().GetFloat(kMusicVolumeKey, 1.0f);
}

void SoundManager::SetMusicVolume(float value) {
    StoreVolume(kMusicVolumeKey, value);
}

void SoundManager::StoreVolume(std::string_view key, float value) {
    // Out-of-range values are ignored, not clamped: 1.2 leaves the stored volume as it was.
    if (!IsVolume(value)) return;
    platform::Engine::Current().Settings().SetFloat(key, value);
    UpdateSoundSettings();
}

void SoundManager::ChangeVolume(SoundType soundType, float value) {
    if (!IsVolume(value)) return;
    // Music has its own volume; other sound types share the effects volume.
    if (soundType == SoundType::Music) {
        SetMusicVolume(value);
    } else {
        SetSfxVolume(value);
    }
}

void SoundManager::UpdateSoundSettings() {
    const float sfx = SfxVolume();
    if (_sfxSource != nullptr) _sfxSource->SetVolume(sfx);
    if (_musicSource != nullptr) _musicSource->SetVolume(MusicVolume());
    // Borrowed sources have no volume setting of their own, so a change made directly on one is
    // overwritten here.
    for (auto& [id, source] : _customSources) source->SetVolume(sfx);
}

void SoundManager::PlaySFX(const std::shared_ptr<platform::AudioClip>& sfxSound) {
    if (sfxSound == nullptr || _sfxSource == nullptr) return;
    _sfxSource->PlayOneShot(sfxSound);
}

void SoundManager::PlayButtonClick() {
    PlaySFX(_buttonClickSound);
}

void SoundManager::PlayMusic(std::shared_ptr<platform::AudioClip> music) {
    if (_musicSource == nullptr) return;
    // No clip means silence at once: a running fade is stopped first, or it would go on to start
    // its own track.
    if (music == nullptr) {
        StopRoutine(_changeMusicRoutine);
        _musicSource->Stop();
        _musicSource->SetClip(nullptr);
        return;
    }
    // Only one routine may drive the music volume. The new one goes on from whatever level the
    // stopped fade had reached.
    StopRoutine(_changeMusicRoutine);
    _changeMusicRoutine = StartRoutine(ChangeMusic(std::move(music)));
}

void SoundManager::PlayMenuMusic() {
    PlayFrom(_menuMusicList);
}

void SoundManager::PlayLevelMusic() {
    PlayFrom(_levelsMusicList);
}

void SoundManager::PlayFrom(const std::vector<std::shared_ptr<platform::AudioClip>>& tracks) {
    if (_musicSource == nullptr || tracks.empty()) return;
    // A track from this list is already set, so moving between two menu scenes keeps the music
    // going without a restart.
    if (std::find(tracks.begin(), tracks.end(), _musicSource->Clip()) != tracks.end()) return;
    // The bound of size - 1 keeps the index inside the list: three tracks give 0 to 2.
    const int index = platform::Random::Range(0, static_cast<int>(tracks.size()) - 1);
    PlayMusic(tracks[static_cast<std::size_t>(index)]);
}

platform::Routine SoundManager::ChangeMusic(std::shared_ptr<platform::AudioClip> music) {
    platform::AudioSource& source = *_musicSource;
    if (source.IsPlaying()) {
        while (source.Volume() > 0.0f) {
            source.SetVolume(
                platform::MoveTowards(source.Volume(), 0.0f, kFadeRate * platform::Time::DeltaTime()));
            co_await platform::NextFrame();
        }
    }
    source.SetClip(std::move(music));
    source.Play();
    // MusicVolume() is read again each frame, so a setting changed during the fade becomes its new
    // target.
    while (source.Volume() < MusicVolume()) {
        source.SetVolume(
            platform::MoveTowards(source.Volume(), MusicVolume(), kFadeRate * platform::Time::DeltaTime()));
        co_await platform::NextFrame();
    }
}

// Returns the source lent under this id, creating it on first use. The latest non-null holder
// takes over the id even when the source already exists; a null holder leaves the recorded one in
// place.
platform::AudioSource& SoundManager::CreateCustomSource(const std::string& id, const platform::Component* holder) {
    if (holder != nullptr) _customSourceHolders[id] = holder;
    if (const auto found = _customSources.find(id); found != _customSources.end()) return *found->second;
    platform::GameObject& object = GetGameObject().CreateChild("AudioSource_" + id);
    object.GetTransform().SetLocalPosition({});
    platform::AudioSource& source = object.AddComponent<platform::AudioSource>();
    _customSources.emplace(id, &source);
    source.SetVolume(SfxVolume());
    return source;
}

void SoundManager::RemoveCustomSource(const std::string& id, const platform::Component* holder) {
    const auto found = _customSources.find(id);
    if (found == _customSources.end()) return;
    if (holder != nullptr) {
        const auto lent = _customSourceHolders.find(id);
        // A holder that has been superseded cannot remove the source. If A borrows an id and B
        // then borrows the same one, A's removal is ignored and B keeps its source. A null holder
        // skips this check.
        if (lent != _customSourceHolders.end() && lent->second != holder) return;
    }
    _customSourceHolders.erase(id);
    // The object is fetched before the erase, which invalidates the iterator.
    platform::GameObject& object = found->second->GetGameObject();
    _customSources.erase(found);
    object.SetActive(false);
    platform::Engine::Current().Destroy(object);
}

void SoundManager::OnCreate() { Init(); }

// Reached from both Instance() and OnCreate; the flag stops a second run from loading the tracks
// again and subscribing twice.
void SoundManager::Init() {
    if (_initialised) return;
    _initialised = true;
    platform::Engine& engine = platform::Engine::Current();
    engine.DontDestroyOnLoad(GetGameObject());
    _instance = this;

    if (_sfxSource == nullptr) _sfxSource = &GetGameObject().AddComponent<platform::AudioSource>();
    if (_musicSource == nullptr) {
        _musicSource = &GetGameObject().AddComponent<platform::AudioSource>();
        _musicSource->SetLoop(_settings.MusicLoops);
    }
    _buttonClickSound = platform::AudioClip::Load(_settings.ButtonClickSound);
    _menuScenesList = _settings.MenuScenesList;
    _menuMusicList = LoadMusic(_settings.MenuMusicList);
    _levelsScenesList = _settings.LevelsScenesList;
    _levelsMusicList = LoadMusic(_settings.LevelsMusicList);

    _customSources.clear();
    _customSourceHolders.clear();
    // Runs once the sources exist, so they start at the stored volumes.
    UpdateSoundSettings();
    _sceneLoaded = engine.Scenes().OnSceneLoaded.Subscribe(
        [this](platform::Scene& scene, platform::LoadSceneMode) { OnSceneLoaded(scene.Name()); });
}

// The menu list is checked first, so a scene named in both gets menu music. A scene in neither
// list leaves the current music playing.
void SoundManager::OnSceneLoaded(const std::string& sceneName) {
    if (Contains(_menuScenesList, sceneName)) {
        PlayMenuMusic();
    } else if (Contains(_levelsScenesList, sceneName)) {
        PlayLevelMusic();
    }
}

void SoundManager::OnDestroy() {
    platform::Engine& engine = platform::Engine::Current();
    // The handler captures this, so it must be gone before the component is.
    engine.Scenes().OnSceneLoaded.Unsubscribe(_sceneLoaded);
    for (auto& [id, source] : _customSources) engine.Destroy(source->GetGameObject());
    _customSources.clear();
    _customSourceHolders.clear();
    if (_instance == this) _instance = nullptr;
}

}  // namespace rr
