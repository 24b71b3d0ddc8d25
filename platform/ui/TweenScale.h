// Scales an object's local scale between two values.
#pragma once
#include "platform/math/Vector.h"
#include "platform/ui/Tween.h"

namespace eng {

class TweenScale : public Tween {
 public:
  Vec3 from{1, 1, 1}, to{1, 1, 1};

  static TweenScale* Begin(Object& obj, float seconds, Vec3 target);
  Vec3 Value() const;

 protected:
  void OnSample(float amount) override;
};

}  // namespace eng
