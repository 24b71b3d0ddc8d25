// Loading bar caption and fill.
#include "match/LoadingBar.h"

#include <cmath>

#include "platform/core/Rng.h"
#include "platform/ui/TweenFill.h"
#include "platform/ui/UIFilledSprite.h"
#include "platform/ui/UILabel.h"
#include "progression/UiText.h"

namespace game {

std::string LoadingBar::Caption(float value01) {
  // lround gives a whole number, so to_string adds no decimals: 0.375 becomes 37.5, then "38".
  return UiText::Format(TextId::LoadingProgress, std::to_string(std::lround(value01 * 100.0)));
}

void LoadingBar::ShowProgress() const {
  eng::TweenFill* tween = tweenFill.Get();
  eng::UILabel* label = loadingText.Get();
  // At 0 the label keeps its text, such as the caption GameLoader sets before its bar begins.
  if (tween && label && tween->Value() > 0) label->SetText(Caption(tween->Value()));
}

float LoadingBar::Begin() {
  eng::TweenFill* tween = tweenFill.Get();
  // Without a tween the callers get a zero wait, so only the scene load holds them up.
  if (!tween) return 0;
  tween->duration = eng::Rng::Cosmetic().Range(1.f, 2.f);
  tween->ResetToBeginning();
  tween->PlayForward();
  return tween->duration;
}

void LoadingBar::Complete() const {
  if (eng::TweenFill* tween = tweenFill.Get()) tween->Sample(1);
  if (eng::UILabel* label = loadingText.Get()) label->SetText(Caption(1));
}

void LoadingBar::Reset() const {
  if (eng::UIFilledSprite* fill = fillLoading.Get()) fill->SetFillAmount(0);
  if (eng::TweenFill* tween = tweenFill.Get()) {
    tween->ResetToBeginning();
    // Left running, the tween would climb above 0 again and ShowProgress would go on rewriting the
    // caption between switches.
    tween->SetEnabled(false);
  }
}

}  // namespace game
