// Fills a UIFilledSprite on the same object between two amounts (loading bars). Value() is
// the current amount, so code that shows a percentage can read it with or without a bar.
#pragma once
#include "platform/ui/Tween.h"

namespace eng {

class TweenFill : public Tween {
 public:
  float from = 0, to = 1;

  static TweenFill* Begin(Object& obj, float seconds, float targetFill);
  // 0..1 whatever the curve does.
  float Value() const;

 protected:
  void OnSample(float amount) override;
};

}  // namespace eng
