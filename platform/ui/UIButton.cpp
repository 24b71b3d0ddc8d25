// Button press tracking (per pointer), click rule and disabled look.
#include "platform/ui/UIButton.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/ui/UILabel.h"

namespace eng {

UILabel* UIButton::Label() const { return GetInChildren<UILabel>(true); }

void UIButton::OnPointerDown(int pointerId) {
  if (!isEnabled || std::find(pressedBy.begin(), pressedBy.end(), pointerId) != pressedBy.end()) return;
  pressedBy.push_back(pointerId);
  if (pressedBy.size() > 1) return;
  if (scaleOnPress) {
    restScale = GetTransform().LocalScale();
    GetTransform().SetLocalScale(restScale * pressedScale);
  }
  onPress.Invoke();
}

void UIButton::OnPointerUp(int pointerId, bool over) {
  if (!Forget(pointerId)) return;
  // Checked before the release handlers run, which may disable or hide the button.
  bool click = over && isEnabled && IsActiveAndEnabled();
  if (pressedBy.empty()) EndPress();
  if (click) onClick.Invoke();
}

void UIButton::OnPointerCancel(int pointerId) {
  if (Forget(pointerId) && pressedBy.empty()) EndPress();
}

bool UIButton::Forget(int pointerId) {
  auto it = std::find(pressedBy.begin(), pressedBy.end(), pointerId);
  if (it == pressedBy.end()) return false;
  pressedBy.erase(it);
  return true;
}

void UIButton::EndPress() {
  if (scaleOnPress) GetTransform().SetLocalScale(restScale);
  onRelease.Invoke();
}

void UIButton::LateUpdate() {
  if (!isEnabled && !dimmedWidget) {
    if (UIWidget* w = HitWidget()) {
      dimmedWidget = w;
      undimmedColor = w->color;
      w->color = {undimmedColor.r * disabledShade, undimmedColor.g * disabledShade, undimmedColor.b * disabledShade,
                  undimmedColor.a};
    }
  } else if (isEnabled && dimmedWidget) {
    Undim();
  }
}

void UIButton::Undim() {
  if (UIWidget* w = dimmedWidget.Get()) w->color = undimmedColor;
  dimmedWidget.Reset();
}

void UIButton::OnDisable() {
  // A button switched off mid-press (its panel closed) must not leave a hold behind.
  if (!pressedBy.empty()) {
    pressedBy.clear();
    EndPress();
  }
  Undim();
}

}  // namespace eng
