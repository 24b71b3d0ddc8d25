// A pressable widget: press, release and click events, a disabled state that ignores input
// and draws dimmed, and a small squash while held. Hit through the widget on this object or,
// failing that, the first widget below it.
#pragma once
#include <vector>

#include "platform/core/Event.h"
#include "platform/math/Color.h"
#include "platform/ui/UIInput.h"

namespace eng {

class UILabel;

class UIButton : public UIInteractive {
 public:
  // onPress when the first pointer lands on it, onRelease when the last one lets go (also
  // when a scroll view takes the pointer or the button is switched off), onClick for each
  // pointer that lets go over it.
  AuthoredEvent onClick, onPress, onRelease;
  // False: presses are ignored (it still covers what lies beneath) and the widget is dimmed.
  bool isEnabled = true;
  bool scaleOnPress = true;
  float pressedScale = 0.95f;
  float disabledShade = 0.5f;  // the widget colour's rgb is multiplied by this while disabled

  UILabel* Label() const;  // the first label on this object or below it
  bool IsPressed() const { return !pressedBy.empty(); }
  bool AcceptsInput() const override { return isEnabled; }

 protected:
  void OnPointerDown(int pointerId) override;
  void OnPointerUp(int pointerId, bool over) override;
  void OnPointerCancel(int pointerId) override;
  // The dimmed look follows isEnabled here, once per frame before drawing.
  void LateUpdate() override;
  void OnDisable() override;

 private:
  bool Forget(int pointerId);  // false when that pointer was not holding it
  void EndPress();
  void Undim();

  std::vector<int> pressedBy;
  Vec3 restScale{1, 1, 1};
  Ref<UIWidget> dimmedWidget;
  Color undimmedColor;
};

}  // namespace eng
