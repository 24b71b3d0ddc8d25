// Click-by-path and the widget dump, both built on UIInput so they see what a finger sees.
#include "platform/ui/UIDriver.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInput.h"

namespace eng {
namespace {

// Clicks a button by path and lists the visible widgets as JSON. Click narrows from object to
// button, widget, reachable rect and hit test; the first check that fails goes through Refuse,
// which logs it and returns false before any pointer event is sent.
bool Refuse(std::string_view path, const std::string& reason, std::string* why) {
  Log::Error("click " + std::string(path) + ": " + reason);
  if (why) *why = reason;
  return false;
}

}  // namespace

bool UIDriver::Click(World& world, std::string_view path, std::string* why) {
  Object* obj = world.FindByPath(path);
  if (!obj) return Refuse(path, "no such object", why);
  if (!obj->ActiveInHierarchy()) return Refuse(path, "object is inactive", why);
  UIButton* button = obj->Get<UIButton>();
  if (!button) return Refuse(path, "no UIButton on the object", why);
  if (!button->Enabled()) return Refuse(path, "UIButton component is disabled", why);
  if (!button->isEnabled) return Refuse(path, "button is disabled", why);
  UIWidget* widget = button->HitWidget();
  if (!widget) return Refuse(path, "button has no widget to hit", why);
  if (!widget->IsVisible()) return Refuse(path, "button is not visible", why);
  Rect r = UIInput::ReachableRect(*widget);
  if (r.w <= 0 || r.h <= 0) return Refuse(path, "button is clipped out of view", why);
  Vec2 at = r.Center();
  // Widgets that serve no interactive are passed over by the hit test, so a plain picture on top
  // does not count as covering the button.
  UIInteractive* top = UIInput::HitTest(world, at);
  if (top != button) {
    return Refuse(path, "covered by " + (top ? top->GetObject().Path() : std::string("nothing hittable")), why);
  }
  // With no move in between, no scroll view can take the pointer over, and the up releases the
  // slot the down created.
  UIInput::PointerDown(kPointerId, at);
  UIInput::PointerUp(kPointerId, at);
  return true;
}

nlohmann::json UIDriver::DumpWidgets(World& world) {
  std::vector<UIWidget*> order;
  UIInput::CollectDrawOrder(world, order);
  nlohmann::json out = nlohmann::json::array();
  for (UIWidget* w : order) {
    // Not cut by scroll views or masks, so a widget listed here may still be refused by Click as
    // clipped.
    Rect r = w->WindowRect();
    UIButton* button = w->GetObject().Get<UIButton>();
    out.push_back({{"path", w->GetObject().Path()},
                   {"type", w->TypeName()},
                   {"text", w->Text()},
                   {"rect", {r.x, r.y, r.w, r.h}},
                   {"button", button != nullptr},
                   {"enabled", button ? button->isEnabled && button->IsActiveAndEnabled() : true}});
  }
  return out;
}

}  // namespace eng
