// A picture shown in part: bars filling left to right or bottom to top, and radial
// cooldown dials sweeping clockwise from twelve o'clock.
#pragma once
#include "platform/ui/UISprite.h"

namespace eng {

class UIFilledSprite : public UISprite {
 public:
  enum class FillKind { Horizontal, Vertical, Radial360 };

  FillKind fillKind = FillKind::Horizontal;
  // Fill from the other end: right to left, top to bottom, or anticlockwise.
  bool reverse = false;

  UIFilledSprite() = default;
  explicit UIFilledSprite(Sprite s, Color c = Color::White()) : UISprite(s, c) {}

  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float amount);  // clamped to 0..1 (NaN reads as 0)

  void Draw(UIDrawContext& ctx) override;

 private:
  void DrawRadial(UIDrawContext& ctx, const SpriteFrame& f, const Rect& r);
  float fillAmount = 1;
};

}  // namespace eng
