// What the bridge needs of an advertising back end. Completion handlers run at most once, on
// the main thread, and only after a video was watched to the end.
#pragma once
#include <functional>

namespace game {

class AdService {
 public:
  virtual ~AdService() = default;
  virtual bool ShowInterstitial() = 0;
  virtual bool ShowRewarded(std::function<void()> onCompleted, std::function<void()> onFailed) = 0;
  virtual void ShowBanner() {}
  virtual void HideBanner() {}
};

// A build without an advertising network: nothing is shown and no reward is granted.
class NoAdService : public AdService {
 public:
  bool ShowInterstitial() override { return false; }
  bool ShowRewarded(std::function<void()>, std::function<void()>) override { return false; }
};

}  // namespace game
