// One house advertisement on screen: a few seconds of our own weapons and cards moving across a
// full-screen backdrop, the seconds left, and a close button. A rewarded one reports completed
// only when it ran to its end; closing it early, or anything that removes it first, reports
// failed. Either report is made once.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class UILabel;
class World;
class Object;
}  // namespace eng

namespace game {

class HouseAd : public eng::Component {
 public:
  // The ad's UI root, named "HouseAd", drawn over every panel; it starts counting at once.
  static HouseAd& Open(eng::World& world, float seconds, bool rewarded, std::function<void()> onCompleted,
                       std::function<void()> onFailed);

  float remaining = 0;
  bool rewarded = false;
  eng::Ref<eng::UILabel> countdownText;
  std::vector<eng::Ref<eng::Object>> promo;  // the cards and weapons that move

  void OnCloseButton();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Finish(bool completed);
  void ShowRemaining();

  std::function<void()> onCompleted, onFailed;
  float shown = 0;
  bool finished = false;
};

}  // namespace game
