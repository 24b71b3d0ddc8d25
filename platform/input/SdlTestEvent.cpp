// SDL_Event construction for the input tests.
#include "platform/input/SdlTestEvent.h"

#include <SDL.h>

#include <cstring>
#include <string>

namespace eng {

// Builds SDL events for tests by filling a zeroed local SDL_Event and copying its bytes into
// opaque storage, which keeps SDL types out of the header. The factories finish through From,
// whose copy length is sizeof(SDL_Event); this check keeps that copy inside the buffer.
static_assert(sizeof(SDL_Event) <= 64, "SdlTestEvent storage is too small for SDL_Event");

// Zeroes the whole buffer, since an event may be shorter than the storage.
SdlTestEvent::SdlTestEvent() { std::memset(storage, 0, sizeof storage); }

SdlTestEvent SdlTestEvent::From(const void* sdlEvent) {
  SdlTestEvent out;
  std::memcpy(out.storage, sdlEvent, sizeof(SDL_Event));
  return out;
}

SdlTestEvent SdlTestEvent::Key(std::string_view name, bool down, bool repeat) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  // An unknown name becomes SDLK_UNKNOWN, which SetKey ignores.
  e.key.keysym.sym = SDL_GetKeyFromName(std::string(name).c_str());
  e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
  return From(&e);
}

SdlTestEvent SdlTestEvent::MouseButton(int button, Vec2 windowPx, bool down, bool fromTouch) {
  SDL_Event e{};
  constexpr Uint8 kButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
  // An index outside 0..2 becomes an extra button, which the translator skips.
  e.button.button = button >= 0 && button < 3 ? kButtons[button] : Uint8(SDL_BUTTON_X1);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = int(windowPx.x);
  e.button.y = int(windowPx.y);
  return From(&e);
}

SdlTestEvent SdlTestEvent::MouseMove(Vec2 windowPx) {
  // The zeroed which field differs from SDL_TOUCH_MOUSEID, so the move counts as real mouse input.
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = int(windowPx.x);
  e.motion.y = int(windowPx.y);
  return From(&e);
}

SdlTestEvent SdlTestEvent::Finger(int64_t fingerId, Vec2 normalized, FingerPhase phase, bool fromMouse) {
  SDL_Event e{};
  e.type = phase == FingerDown ? SDL_FINGERDOWN : phase == FingerMove ? SDL_FINGERMOTION : SDL_FINGERUP;
  // Any id other than SDL_MOUSE_TOUCHID passes as a real touch device.
  e.tfinger.touchId = fromMouse ? SDL_MOUSE_TOUCHID : 1;
  e.tfinger.fingerId = fingerId;
  e.tfinger.x = normalized.x;
  e.tfinger.y = normalized.y;
  e.tfinger.windowID = 0;  // no window: the translator falls back to the logical screen size
  return From(&e);
}

SdlTestEvent SdlTestEvent::FocusLost() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return From(&e);
}

}  // namespace eng
