#pragma once

namespace rr {

class AdsManager;
class QorAdsService;

/// Adds the house cross-promotion to an ads manager that has not started yet: a QorAdsService (network
/// "QorAds") on the manager's object, asked after the manager's other adaptors, and named in its
/// settings after the other networks (an Order above all of theirs, so a waterfall asks it last; ratio 100).
QorAdsService& AddCrossPromotion(AdsManager& manager);

}  // namespace rr
