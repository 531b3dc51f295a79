/*
 * Plays the part of a rewarded advert service inside the engine. Initialize starts a load timer,
 * Show opens a showing, and its answer comes from the presenter if there is one, or else from a
 * countdown and a stored setting. Either way a routine hands the answer to the callback through
 * Deliver, which also restarts the load timer. One advert runs at a time, held in _showing.
 */
#include "platform/services/ad_network.h"

#include <stdexcept>
#include <utility>

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/services/ad_presenter.h"
#include "platform/storage/settings_store.h"

namespace platform {

// One Show call until its result is reported.
struct AdNetwork::Showing {
    std::function<void(AdShowResult)> callback;
    std::optional<AdShowResult> answer;
};

AdNetwork::AdNetwork(Engine& engine, AdNetworkOptions options) : _engine(engine), _options(options) {}

AdNetwork::~AdNetwork() = default;

AdNetwork& AdNetwork::Current() { return AddTo(Engine::Current()); }

AdNetwork& AdNetwork::AddTo(Engine& engine, AdNetworkOptions options) {
    // An existing network wins, and the options passed are then ignored.
    if (AdNetwork* network = engine.GetSystem<AdNetwork>()) return *network;
    return engine.AddSystem(std::make_unique<AdNetwork>(engine, options));
}

double AdNetwork::Now() const { return _engine.GetTime().realTime; }

void AdNetwork::Initialize(std::string_view gameId, bool testMode) {
    // These checks come before the repeat test, so an empty id throws even on a second call; a
    // valid second call keeps the first id, mode and load time.
    if (!_options.supported) throw std::logic_error("the ad network is not supported on this device");
    if (gameId.empty()) throw std::invalid_argument("the ad network needs a game id");
    if (_initialized) return;
    _initialized = true;
    _testMode = testMode;
    _gameId = gameId;
    _readyAt = Now() + _options.loadSeconds;
    if (testMode) {
        Log::Message("Ad network started in test mode");
    } else {
        Log::Message("Ad network: live adverts are not available on this platform, so none will load");
    }
}

bool AdNetwork::IsReady(std::string_view placementId) const {
    return _initialized && _testMode && placementId == kRewardedVideo && _showing == nullptr && Now() >= _readyAt;
}

void AdNetwork::Show(std::string_view placementId, AdShowOptions options) {
    if (!_initialized) throw std::logic_error("the ad network is not initialised");
    auto showing = std::make_shared<Showing>();
    showing->callback = std::move(options.resultCallback);
    // A refused request never becomes _showing, so delivering its failure does not disturb an
    // advert already under way.
    if (!IsReady(placementId)) {
        showing->answer = AdShowResult::Failed;
        _engine.Routines().Start(nullptr, Report(std::move(showing)));
        return;
    }
    _showing = showing;
    if (_presenter == nullptr) {
        _engine.Routines().Start(nullptr, CountDown(std::move(showing)));
        return;
    }
    // The presenter's callbacks hold the showing weakly, so they do nothing once it is gone. The
    // first answer stands, and later ones are ignored.
    const std::weak_ptr<Showing> weak = showing;
    const auto answer = [weak](AdShowResult result) {
        const std::shared_ptr<Showing> live = weak.lock();
        if (live && !live->answer) live->answer = result;
    };
    const bool shown = _presenter->Show(
        _options.advertSeconds, [answer] { answer(AdShowResult::Finished); }, [answer] { answer(AdShowResult::Skipped); });
    if (!shown) answer(AdShowResult::Failed);
    _engine.Routines().Start(nullptr, Report(std::move(showing)));
}

Routine AdNetwork::CountDown(std::shared_ptr<Showing> showing) {
    co_await RealSeconds(_options.advertSeconds);
    // Read after the wait, so a setting changed during the advert still counts.
    showing->answer = StoredAnswer();
    Deliver(*showing);
}

// The predicate holds a plain pointer: the routine's own copy of `showing` keeps it alive (and GCC 12
// releases an owning capture of a lambda in a co_await expression once too often).
Routine AdNetwork::Report(std::shared_ptr<Showing> showing) {
    const Showing* watched = showing.get();
    co_await Until([watched] { return watched->answer.has_value(); });
    Deliver(*showing);
}

void AdNetwork::Deliver(Showing& showing) {
    if (_showing.get() == &showing) {
        // Cleared before the callback runs, so that the callback no longer finds this advert in
        // progress. The routine's own pointer keeps the showing alive past the reset. If an advert
        // ends at 40 and loading takes 2 seconds, the next is ready from 42.
        _showing.reset();
        _readyAt = Now() + _options.loadSeconds;
    }
    if (showing.callback) showing.callback(*showing.answer);
}

AdShowResult AdNetwork::StoredAnswer() const {
    // With no answer stored, the advert counts as finished.
    const std::string answer = _engine.Settings().GetString(kAnswerKey, "finished");
    if (answer == "finished") return AdShowResult::Finished;
    if (answer == "skipped") return AdShowResult::Skipped;
    if (answer != "failed") Log::Error("Unknown ad network answer '" + answer + "' in " + std::string(kAnswerKey) + "; the advert failed");
    return AdShowResult::Failed;
}

}  // namespace platform
