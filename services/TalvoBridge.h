// The one door to the outside services: interstitials paced on the game clock, rewarded
// videos whose completion runs exactly once on the main thread, analytics and promotion.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "common/DontDestroy.h"
#include "services/AdService.h"

namespace game {

class TalvoBridge : public DontDestroy<TalvoBridge> {
 public:
  enum class CrossPromotionPosition { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3 };

  float lastTimeShowAd = 0;
  // Where analytics events are appended as JSON lines; empty: nowhere (tests, outside a run).
  std::string analyticsPath = DefaultAnalyticsPath();

  static float TimeShowAds();
  static std::string DefaultAnalyticsPath();
  // Replaces the advertising back end (tests and platform builds).
  void SetAdService(std::unique_ptr<AdService> service);
  AdService& Ads() { return *ads; }

  bool ShowInterstitial(std::function<void()> onClose = {});
  bool ShowRewarded(std::function<void()> onCompleted, std::function<void()> onFailed = {});
  void ShowPromotion() {}
  void HidePromotion() {}
  void RateGame() {}
  void ShareGame() {}
  void ShowBanner();
  void HideBanner();
  void LogEvent(const std::string& eventName);
  std::string GetConfig(const std::string& cfgName) const;
  void SetCrosspromotionPosition(int positionID);
  CrossPromotionPosition PromotionPosition() const { return promotionPosition; }

 protected:
  void Start() override;

 private:
  std::unique_ptr<AdService> ads = std::make_unique<NoAdService>();
  CrossPromotionPosition promotionPosition = CrossPromotionPosition::BottomRight;
};

}  // namespace game
