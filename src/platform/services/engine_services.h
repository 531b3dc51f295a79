#pragma once

#include <memory>

#include "platform/loop/engine_system.h"
#include "platform/services/file_analytics_sink.h"
#include "platform/services/local_game_services.h"

namespace platform {

class Engine;

// The outside services one engine owns: the game-services account and the analytics sink, with their
// files in the engine's data directory ("game_services.json", "analytics.jsonl"). Reached through
// Current(), which adds them to the running engine on first use; they go with the engine. Each frame,
// before the components' frame calls, due game-services answers are delivered.
class EngineServices final : public EngineSystem {
public:
    explicit EngineServices(Engine& engine);

    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;

    /// The services of the running engine, added to it when it has none yet. Best added at start-up
    /// (AddTo), outside the systems' own frame calls.
    static EngineServices& Current();
    /// Adds the services to an engine that has none; returns the engine's services.
    static EngineServices& AddTo(Engine& engine);

    /// The game-services account (a local one, with the headless answer source until the interface
    /// installs its dialogs through SetUi).
    LocalGameServices& GameServices() { return _gameServices; }
    /// Where analytics events go.
    AnalyticsSink& Analytics() { return _analytics; }
    FileAnalyticsSink& AnalyticsFile() { return _analytics; }

    /// Lives exactly as long as this engine. Game code that keeps static state for one run of the app
    /// holds a weak reference to it: once expired, the state belongs to an earlier run.
    std::weak_ptr<const void> RunToken() const { return _runToken; }

private:
    void BeforeFrame() override;

    LocalGameServices _gameServices;
    FileAnalyticsSink _analytics;
    std::shared_ptr<const char> _runToken = std::make_shared<const char>('\0');
};

}  // namespace platform
