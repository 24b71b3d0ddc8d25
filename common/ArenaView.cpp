// Measuring the main camera's view of the reference screen.
#include "common/ArenaView.h"

#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace game {

eng::Vec2 ArenaView::Measure() {
  eng::Camera* cam = eng::Camera::Main();
  if (!cam) {
    if (ArenaView* v = instance.Get()) v->halfSize = {};
    return {};
  }
  const float w = static_cast<float>(eng::Screen::kReferenceWidth),
              h = static_cast<float>(eng::Screen::kReferenceHeight);
  const eng::Vec3 origin = cam->ScreenToWorld({0, 0, 0});
  const eng::Vec3 right = cam->ScreenToWorld({w, 0, 0});
  const eng::Vec3 top = cam->ScreenToWorld({0, h, 0});
  ArenaView* view = cam->GetObject().GetOrAdd<ArenaView>();
  instance = view;  // also when the camera's object is not awake yet
  view->halfSize = {eng::Vec3::Distance(origin, right) * 0.5f, eng::Vec3::Distance(origin, top) * 0.5f};
  return view->halfSize;
}

}  // namespace game
