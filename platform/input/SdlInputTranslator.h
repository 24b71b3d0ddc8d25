// Turns SDL events into Input's inject calls: keyboard, mouse as pointer -1, fingers as
// pointers 0.., and game controllers mapped onto the keyboard's actions. Platform-private.
#pragma once
#include <functional>

#include "platform/math/Vector.h"

namespace eng {

class SdlInputTranslator {
 public:
  static void Handle(const void* sdlEvent, const std::function<Vec2(Vec2 windowPx)>& toLogicalTopLeft);
  // Closes every open controller (before SDL shuts down, and on Input::Reset).
  static void CloseControllers();
  static int OpenControllerCount();
};

}  // namespace eng
