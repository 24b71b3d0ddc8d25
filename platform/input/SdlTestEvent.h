// Builds SDL input events from plain values, so tests (which may not include SDL) can drive
// Input::HandleSdlEvent through the same translation the app uses.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/math/Vector.h"

namespace eng {

class SdlTestEvent {
 public:
  enum FingerPhase { FingerDown, FingerMove, FingerUp };

  static SdlTestEvent Key(std::string_view name, bool down, bool repeat = false);
  // button: 0 left, 1 right, 2 middle. fromTouch marks the copies SDL makes of finger input.
  static SdlTestEvent MouseButton(int button, Vec2 windowPx, bool down, bool fromTouch = false);
  static SdlTestEvent MouseMove(Vec2 windowPx);
  // normalized: 0..1 across the window, as SDL reports fingers. fromMouse marks SDL's copies
  // of mouse input.
  static SdlTestEvent Finger(int64_t fingerId, Vec2 normalized, FingerPhase phase, bool fromMouse = false);
  static SdlTestEvent FocusLost();

  const void* Get() const { return storage; }

 private:
  SdlTestEvent();
  static SdlTestEvent From(const void* sdlEvent);
  alignas(8) unsigned char storage[64];
};

}  // namespace eng
