// Turns an object's local rotation between two sets of Euler angles (degrees).
#pragma once
#include "platform/math/Vector.h"
#include "platform/ui/Tween.h"

namespace eng {

class TweenRotation : public Tween {
 public:
  // Interpolated as angles, not as rotations, so 0 -> 360 is one full turn.
  Vec3 from, to;

  static TweenRotation* Begin(Object& obj, float seconds, Vec3 targetEulerDeg);
  Vec3 Value() const;

 protected:
  void OnSample(float amount) override;
};

}  // namespace eng
