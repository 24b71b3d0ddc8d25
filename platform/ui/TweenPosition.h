// Moves an object between two positions (local by default, world on request).
#pragma once
#include "platform/math/Vector.h"
#include "platform/ui/Tween.h"

namespace eng {

class TweenPosition : public Tween {
 public:
  Vec3 from, to;
  bool worldSpace = false;

  // Glides `obj` from where it stands to `target` over `seconds`.
  static TweenPosition* Begin(Object& obj, float seconds, Vec3 target, bool worldSpace = false);
  Vec3 Value() const;

 protected:
  void OnSample(float amount) override;
};

}  // namespace eng
