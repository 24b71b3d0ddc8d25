// The UI root lookup.
#include "platform/ui/UIRoot.h"

#include "platform/core/World.h"
#include "platform/render/Screen.h"

namespace eng {

// Finds the current world's UI root and converts points between top-left screen pixels and centred
// reference pixels, one to one with y flipped.
UIRoot* UIRoot::Find() {
  if (!World::HasCurrent()) return nullptr;
  World& w = World::Current();
  if (UIRoot* r = w.FindObjectOfType<UIRoot>()) return r;
  return w.FindObjectOfType<UIRoot>(true);
}

// At 1280x720, screen (0, 0) becomes (-640, 360).
Vec2 UIRoot::ScreenToReference(Vec2 p) { return {p.x - Screen::Width() * 0.5f, Screen::Height() * 0.5f - p.y}; }

Vec2 UIRoot::ReferenceToScreen(Vec2 r) { return {r.x + Screen::Width() * 0.5f, Screen::Height() * 0.5f - r.y}; }

}  // namespace eng
