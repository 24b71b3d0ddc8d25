// The menu scene's day check: on a new calendar day it opens the reward calendar with the day
// that is due, and runs the day change (free spin, new missions) once for that date.
#pragma once
#include "platform/core/Component.h"

namespace game {

class DailyReward : public eng::Component {
 public:
  int checkOrder = -1;
  // True when the calendar was opened.
  bool CheckDaily();
  void ShowDailyReward();

 protected:
  void OnEnable() override { CheckDaily(); }
};

}  // namespace game
