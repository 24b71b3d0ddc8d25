// The advertising back end where there is no ad network (desktop): our own full-screen
// promotion, one at a time, that reports a rewarded video completed only when it ran to its end.
#pragma once
#include "platform/core/Ref.h"
#include "services/AdService.h"

namespace eng {
class World;
}

namespace game {

class HouseAd;

class HouseAdService : public AdService {
 public:
  static constexpr float kInterstitialSeconds = 3;
  static constexpr float kRewardedSeconds = 5;

  explicit HouseAdService(eng::World& world) : world(&world) {}
  bool ShowInterstitial() override;
  bool ShowRewarded(std::function<void()> onCompleted, std::function<void()> onFailed) override;
  bool Showing() const { return static_cast<bool>(current); }

 private:
  eng::World* world;
  eng::Ref<HouseAd> current;
};

}  // namespace game
