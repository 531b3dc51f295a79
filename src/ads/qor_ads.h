#pragma once

#include <memory>
#include <string_view>

#include "ads/ads_frame_template.h"
#include "ads/ads_type.h"
#include "ads/qor_ads_settings.h"
#include "platform/loop/engine.h"
#include "platform/objects/component.h"

namespace rr {

class IAdsListener;

// The house cross-promotion: a list of the studio's other apps and the frame template their
// full-screen advert is shown in. It serves only CrossPromo and shows the first app of its list.
// One instance for the whole app, on its own object "QorAds" that survives scene loads, made on
// first use.
class QorAds final : public platform::Component {
public:
    /// Version of the cross-promotion.
    static constexpr std::string_view Version = "1.0";

    explicit QorAds(QorAdsSettings settings = DefaultQorAdsSettings(),
                    platform::ObjectTemplate adsFullFrame = AdsFrameTemplate());

    /// The instance; made on a new surviving object "QorAds" when there is none.
    static QorAds& Instance();
    /// Makes sure the instance exists and initialises it with the key.
    static void Initialize(std::string_view key);
    /// True exactly for CrossPromo.
    static bool IsReady(AdsType adsType);
    /// Shows an advert of adsType through the instance.
    static void Show(AdsType adsType, IAdsListener* listener);

    /// Takes the key; nothing more is needed.
    void Init(std::string_view key);
    /// For CrossPromo, opens a fresh copy of the frame at the top level of the active scene with the
    /// first app of the list; other kinds do nothing. The listener is not called. With an empty list
    /// or a template that makes no frame, nothing is shown and the reason is logged.
    void ShowAds(AdsType adsType, IAdsListener* listener);

    const QorAdsSettings& Settings() const { return _settings; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Register();

    static QorAds* _instance;
    static std::weak_ptr<void> _instanceLifetime;  // of _instance's object
    QorAdsSettings _settings;
    platform::ObjectTemplate _adsFullFrame;
};

}  // namespace rr
