#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/loop/engine_system.h"
#include "platform/routines/routine.h"

namespace platform {

class AdPresenter;
class Engine;

// How a shown advert ended.
enum class AdShowResult { Failed, Skipped, Finished };

// What Show is given.
struct AdShowOptions {
    std::function<void(AdShowResult)> resultCallback;  ///< called once, on a later frame, from the frame's routines
};

// How the test ad network behaves.
struct AdNetworkOptions {
    bool supported = true;        ///< whether this device can show adverts at all
    float loadSeconds = 1.0f;     ///< real seconds from initialisation (or the end of an advert) until a placement is ready
    float advertSeconds = 5.0f;   ///< real seconds of the test advert's countdown
};

// The ad network as the game sees it: placements named by strings that become ready after a load and
// are shown with a result callback. This platform has only the network's test mode: initialised with a
// game id and the test-mode flag set, the placement "rewardedVideo" is ready loadSeconds of real time
// later; showing it presents the full-screen test advert through the presenter (see AdPresenter) and
// reports finished or skipped, or failed when it cannot be presented. Without a presenter (headless
// runs, tests) the advert is a countdown of advertSeconds of real time, after which the stored setting
// "PlatformAdNetworkAnswer" gives the result: "finished" (also when absent), "skipped" or "failed" (any
// other value is logged and fails). After an advert the placement loads again. Initialised without
// test mode, nothing ever loads: live adverts do not exist here (logged once).
class AdNetwork final : public EngineSystem {
public:
    /// The one placement there is.
    static constexpr std::string_view kRewardedVideo = "rewardedVideo";
    /// The stored-settings key of the headless answer.
    static constexpr std::string_view kAnswerKey = "PlatformAdNetworkAnswer";

    explicit AdNetwork(Engine& engine, AdNetworkOptions options = {});
    ~AdNetwork() override;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    /// The network of the running engine, added to it when it has none. Best added at start-up (AddTo),
    /// outside the systems' own frame calls.
    static AdNetwork& Current();
    /// Adds a network to an engine that has none; returns the engine's network.
    static AdNetwork& AddTo(Engine& engine, AdNetworkOptions options = {});

    /// Whether this device can show adverts.
    bool IsSupported() const { return _options.supported; }
    /// Starts the network; later calls do nothing. Throws std::invalid_argument for an empty game id and
    /// std::logic_error on a device that is not supported.
    void Initialize(std::string_view gameId, bool testMode);
    bool IsInitialized() const { return _initialized; }
    /// Whether this placement has an advert ready now.
    bool IsReady(std::string_view placementId) const;
    /// Shows a placement. One that is not ready (or unknown) reports failed on the next frame. Throws
    /// std::logic_error before Initialize.
    void Show(std::string_view placementId, AdShowOptions options);
    /// True from Show until its result is reported.
    bool IsShowing() const { return _showing != nullptr; }

    /// Where the test advert is drawn; nullptr (the default) answers from the stored setting. Not owned:
    /// the presenter clears itself before it goes away.
    void SetPresenter(AdPresenter* presenter) { _presenter = presenter; }

private:
    struct Showing;

    Routine Report(std::shared_ptr<Showing> showing);
    Routine CountDown(std::shared_ptr<Showing> showing);
    void Deliver(Showing& showing);
    AdShowResult StoredAnswer() const;
    double Now() const;

    Engine& _engine;
    AdNetworkOptions _options;
    AdPresenter* _presenter = nullptr;
    bool _initialized = false;
    bool _testMode = false;
    std::string _gameId;
    double _readyAt = 0.0;  ///< real seconds since start at which the placement is ready
    std::shared_ptr<Showing> _showing;
};

}  // namespace platform
