// The bar and caption shared by the start-up loader and the loading screen: a fill tween that
// runs from empty to full over a random 1 to 2 s, and the caption
// "loading.progress" of the string table while it runs.
#pragma once
#include <string>

#include "platform/core/Ref.h"

namespace eng {
class UIFilledSprite;
class TweenFill;
class UILabel;
}  // namespace eng

namespace game {

struct LoadingBar {
  eng::Ref<eng::UIFilledSprite> fillLoading;
  eng::Ref<eng::TweenFill> tweenFill;
  eng::Ref<eng::UILabel> loadingText;

  // The "loading.progress" text with the percentage, without decimals, halves rounded away from zero.
  static std::string Caption(float value01);
  void ShowProgress() const;  // every frame, while the tween's value is above 0
  float Begin();              // random duration, reset, play forward; returns the duration
  void Reset() const;         // fill 0 and the tween back to its beginning
  // The bar full and its caption at 100, whatever frame the fill's own tween is at: the load is
  // over when the bar's time is, and the last frame before the switch must say so.
  void Complete() const;
};

}  // namespace game
