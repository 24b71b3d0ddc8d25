// The UI root lookup.
#include "platform/ui/UIRoot.h"

#include "platform/core/World.h"

namespace eng {

UIRoot* UIRoot::Find() {
  if (!World::HasCurrent()) return nullptr;
  World& w = World::Current();
  if (UIRoot* r = w.FindObjectOfType<UIRoot>()) return r;
  return w.FindObjectOfType<UIRoot>(true);
}

}  // namespace eng
