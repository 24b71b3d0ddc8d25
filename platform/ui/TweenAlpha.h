// Fades the alpha of the UIWidget on the same object (which dims its whole subtree), or of
// the SpriteRenderer's colour on a world object.
#pragma once
#include "platform/ui/Tween.h"

namespace eng {

class TweenAlpha : public Tween {
 public:
  float from = 1, to = 1;

  static TweenAlpha* Begin(Object& obj, float seconds, float targetAlpha);
  float Value() const;

 protected:
  void OnSample(float amount) override;
};

}  // namespace eng
