#pragma once

// An advert source for the manager's tests: answers as it is told and writes down what it was asked.

#include <string>
#include <vector>

#include "ads/ads_service.h"

namespace ads_test {

class ScriptedAdsService final : public rr::AdsService {
public:
    ScriptedAdsService(std::string networkName, bool available, std::vector<std::string>& journal)
        : AdsService(std::move(networkName)), Available(available), _journal(journal) {}

    bool Available;              ///< what IsAdsAvailable answers, for every kind
    bool BannerOnScreen = false; ///< what IsBannerShowed answers
    int AvailabilityQuestions = 0;
    std::vector<rr::AdsType> Shown;
    rr::IAdsListener* LastListener = nullptr;

    void Init() override { _journal.push_back(NetworkName + " Init"); }
    void ShowAds(rr::AdsType adsType, rr::IAdsListener* listener) override {
        Shown.push_back(adsType);
        LastListener = listener;
        _journal.push_back(NetworkName + " ShowAds");
    }
    void HideAds(rr::AdsType) override { _journal.push_back(NetworkName + " HideAds"); }
    bool IsAdsAvailable(rr::AdsType) override {
        ++AvailabilityQuestions;
        return Available;
    }
    bool IsBannerShowed() override { return BannerOnScreen; }

private:
    std::vector<std::string>& _journal;
};

// Writes down what it is told.
class RecordingListener final : public rr::IAdsListener {
public:
    std::vector<std::pair<rr::AdsType, std::string>> Completed;

    void OnAdsCompleted(rr::AdsType adsType, const std::string& adsState) override { Completed.emplace_back(adsType, adsState); }
    void OnAdsStarted(rr::AdsType, const std::string&) override {}
};

}  // namespace ads_test
