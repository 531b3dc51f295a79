#pragma once

#include <memory>
#include <string>

#include "ads/ads_type.h"

namespace rr {

// Told how an advert went. The adaptors report only "finished" (a video watched to the end).
class IAdsListener {
public:
    virtual ~IAdsListener() = default;

    /// An advert of adsType has ended; adsState is "finished" when it was watched to the end.
    virtual void OnAdsCompleted(AdsType adsType, const std::string& adsState) = 0;
    /// An advert has started. No adaptor calls it.
    virtual void OnAdsStarted(AdsType adsType, const std::string& adsState) = 0;

    /// Expires when this listener is destroyed, so an adaptor that keeps a listener until a late result
    /// never calls one that is gone.
    std::weak_ptr<const void> ListenerLifetime() const { return _lifetime; }

protected:
    IAdsListener() = default;
    // A copy is another listener, with a lifetime of its own.
    IAdsListener(const IAdsListener&) : IAdsListener() {}
    IAdsListener& operator=(const IAdsListener&) { return *this; }

private:
    std::shared_ptr<const char> _lifetime = std::make_shared<const char>('\0');
};

// A listener kept by an adaptor: answers nullptr once the listener is destroyed.
class AdsListenerRef {
public:
    AdsListenerRef() = default;
    explicit AdsListenerRef(IAdsListener* listener)
        : _listener(listener), _lifetime(listener != nullptr ? listener->ListenerLifetime() : std::weak_ptr<const void>()) {}

    /// The listener while it lives; nullptr when none was given or it is gone.
    IAdsListener* Get() const { return _lifetime.expired() ? nullptr : _listener; }

private:
    IAdsListener* _listener = nullptr;
    std::weak_ptr<const void> _lifetime;
};

}  // namespace rr
