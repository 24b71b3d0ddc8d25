// The topmost reachable button of a name, found in draw order and confirmed by the hit test.
#include "platform/ui/UIKeyPress.h"

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInput.h"

namespace eng {

UIButton* UIKeyPress::TopmostReachable(World& world, std::string_view objectName) {
  static thread_local std::vector<UIWidget*> order;
  UIInput::CollectDrawOrder(world, order);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    // The widget a button is hit through may sit on the button's object or below it.
    for (Object* o = &(*it)->GetObject(); o; o = o->Parent()) {
      if (o->name != objectName) continue;
      UIButton* button = o->Get<UIButton>();
      if (!button || !button->IsActiveAndEnabled() || !button->isEnabled || button->HitWidget() != *it) continue;
      const Rect r = UIInput::ReachableRect(**it);
      if (r.w <= 0 || r.h <= 0) continue;
      if (UIInput::HitTest(world, r.Center()) == button) return button;
    }
  }
  return nullptr;
}

bool UIKeyPress::PressTopmost(World& world, std::string_view objectName) {
  UIButton* button = TopmostReachable(world, objectName);
  if (!button) return false;
  const Vec2 at = UIInput::ReachableRect(*button->HitWidget()).Center();
  UIInput::PointerDown(kPointerId, at);
  UIInput::PointerUp(kPointerId, at);
  return true;
}

}  // namespace eng
