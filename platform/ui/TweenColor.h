// Blends the colour of the UIWidget on the same object (or of its SpriteRenderer on a world
// object) between two colours.
#pragma once
#include "platform/math/Color.h"
#include "platform/ui/Tween.h"

namespace eng {

class TweenColor : public Tween {
 public:
  Color from = Color::White(), to = Color::White();

  static TweenColor* Begin(Object& obj, float seconds, Color target);
  Color Value() const { return Color::Lerp(from, to, Amount()); }

 protected:
  void OnSample(float amount) override;
};

}  // namespace eng
