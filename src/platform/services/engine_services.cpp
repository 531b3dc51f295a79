/*
 * Ties the account and the analytics file to one engine, creating them on first request and
 * passing on the account's delayed answers each frame.
 */
#include "platform/services/engine_services.h"

#include "platform/loop/engine.h"
#include "platform/services/stored_answer_ui.h"

namespace platform {

EngineServices::EngineServices(Engine& engine)
    : _gameServices(engine.DataDirectory() / "game_services.json",
                    std::make_unique<StoredAnswerUi>(engine.Settings())),
      _analytics(engine.DataDirectory() / "analytics.jsonl") {}

EngineServices& EngineServices::Current() { return AddTo(Engine::Current()); }

EngineServices& EngineServices::AddTo(Engine& engine) {
    // An existing instance is returned unchanged, so repeated calls share one account and one
    // file.
    if (EngineServices* services = engine.GetSystem<EngineServices>()) return *services;
    return engine.AddSystem(std::make_unique<EngineServices>(engine));
}

void EngineServices::BeforeFrame() { _gameServices.Update(); }

}  // namespace platform
