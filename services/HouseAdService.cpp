// House advertisements.
#include "services/HouseAdService.h"

#include "services/HouseAd.h"

namespace game {

bool HouseAdService::ShowInterstitial() {
  if (current) return false;
  current = &HouseAd::Open(*world, kInterstitialSeconds, false, {}, {});
  return true;
}

bool HouseAdService::ShowRewarded(std::function<void()> onCompleted, std::function<void()> onFailed) {
  // A second video over the first would leave one of them unanswerable.
  if (current) return false;
  current = &HouseAd::Open(*world, kRewardedSeconds, true, std::move(onCompleted), std::move(onFailed));
  return true;
}

}  // namespace game
