// SDL event translation, controller hot-plug and the gamepad-to-key table.
#include "platform/input/SdlInputTranslator.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/render/Screen.h"

namespace eng {
namespace {

// Pad buttons press the keyboard keys the game already reads, so every action a keyboard can
// do, a pad can too, and the d-pad counts toward the axes exactly like the arrows.
struct PadBinding {
  SDL_GameControllerButton button;
  SDL_Keycode key;
};
// PadButton scans the whole table, so a button listed twice would press two keys, and an unlisted
// one does nothing. Keep the keys distinct: two buttons of one pad on the same key would share one
// source bit, and letting go of either would release it.
constexpr PadBinding kPadBindings[] = {
    {SDL_CONTROLLER_BUTTON_A, SDLK_SPACE},       // south: jump
    {SDL_CONTROLLER_BUTTON_X, SDLK_k},           // west: fire
    {SDL_CONTROLLER_BUTTON_B, SDLK_l},           // east: off-hand
    {SDL_CONTROLLER_BUTTON_Y, SDLK_j},           // north: jump boost
    {SDL_CONTROLLER_BUTTON_START, SDLK_ESCAPE},  // pause / back
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDLK_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDLK_RIGHT},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, SDLK_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDLK_DOWN},
};

// Owns its controller handle: OpenPad acquires it, and ClosePad or CloseControllers gives it back.
struct Pad {
  // The instance id, which stays with the pad while it is connected, not the device index it was
  // opened by.
  SDL_JoystickID id;
  SDL_GameController* controller;
  // From 1 to kMaxPads: the pad's bit in KeyState::sources and, less one, its index in sticks.
  int source;
};
// Ties an SDL finger to the small id the game sees. Device and finger id are matched together, so
// equal finger ids on two touch devices stay apart.
struct Finger {
  SDL_TouchID device;
  SDL_FingerID finger;
  int slot;
};

std::vector<Pad>& Pads() {
  static std::vector<Pad> pads;
  return pads;
}
std::vector<Finger>& Fingers() {
  static std::vector<Finger> fingers;
  return fingers;
}

// The pointer is good only until a pad is added to or erased from the list.
Pad* FindPad(SDL_JoystickID id) {
  for (Pad& p : Pads()) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

void OpenPad(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Warn(std::string("Input: cannot open gamepad: ") + SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // SDL reports pads present at start-up as "added" too, sometimes twice.
  if (FindPad(id)) {
    // SDL counts opens of the same controller, so this drops only the extra reference and the pad
    // already listed stays open.
    SDL_GameControllerClose(controller);
    return;
  }
  // Takes the lowest free source: with 1 and 3 in use, the new pad gets 2. A source must not be
  // shared, or one pad's release would let go of the other's keys.
  int source = 1;
  while (source <= InputState::kMaxPads &&
         std::any_of(Pads().begin(), Pads().end(), [&](const Pad& p) { return p.source == source; })) {
    ++source;
  }
  // With every source taken the pad is not listed, so its later button and axis events find no Pad
  // and are ignored.
  if (source > InputState::kMaxPads) {
    SDL_GameControllerClose(controller);
    return;
  }
  Pads().push_back({id, controller, source});
  const char* name = SDL_GameControllerName(controller);
  Log::Info(std::string("Input: gamepad connected: ") + (name ? name : "unnamed"));
}

void ClosePad(SDL_JoystickID id) {
  auto& pads = Pads();
  auto it = std::find_if(pads.begin(), pads.end(), [&](const Pad& p) { return p.id == id; });
  if (it == pads.end()) return;
  // Unplugging mid-press must not leave the fighter running or the jump held.
  InputState::Get().ReleaseSource(it->source);
  SDL_GameControllerClose(it->controller);
  // Erased last, because the steps above still read the source and the handle through the
  // iterator.
  pads.erase(it);
  Log::Info("Input: gamepad disconnected");
}

void PadButton(const SDL_ControllerButtonEvent& e, bool down) {
  const Pad* pad = FindPad(e.which);
  if (!pad) return;
  for (const PadBinding& b : kPadBindings) {
    if (b.button == e.button) InputState::Get().SetKey(b.key, pad->source, down);
  }
}

void PadAxis(const SDL_ControllerAxisEvent& e) {
  const Pad* pad = FindPad(e.which);
  if (!pad || (e.axis != SDL_CONTROLLER_AXIS_LEFTX && e.axis != SDL_CONTROLLER_AXIS_LEFTY)) return;
  InputState& s = InputState::Get();
  // Each event carries one axis, so start from the stored stick to keep the other axis as it was.
  Vec2 stick = s.sticks[size_t(pad->source - 1)];
  // The raw range is lopsided: 32767 gives exactly 1, but -32768 would give slightly less than -1
  // without the clamp.
  const float value = std::max(-1.f, e.value / 32767.f);
  // SDL's stick y grows downward; the game's "Vertical" is up-positive.
  if (e.axis == SDL_CONTROLLER_AXIS_LEFTX) {
    stick.x = value;
  } else {
    stick.y = -value;
  }
  s.SetStick(pad->source, stick);
}

// SDL finger ids are arbitrary 64-bit values; the game sees small ids, lowest free first.
int FingerSlot(SDL_TouchID device, SDL_FingerID finger, bool create) {
  auto& fingers = Fingers();
  for (const Finger& f : fingers) {
    if (f.device == device && f.finger == finger) return f.slot;
  }
  // Moves and lifts do not create a slot, so one for a finger that is not tracked yields -1 and
  // FingerEvent drops it.
  if (!create) return -1;
  int slot = 0;
  while (std::any_of(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.slot == slot; })) ++slot;
  fingers.push_back({device, finger, slot});
  return slot;
}

void FingerEvent(const SDL_TouchFingerEvent& e, const std::function<Vec2(Vec2)>& toLogical) {
  // Touches SDL synthesises from the mouse would double the mouse's own pointer.
  if (e.touchId == SDL_MOUSE_TOUCHID) return;
  int w = Screen::Width(), h = Screen::Height();
  if (SDL_Window* window = SDL_GetWindowFromID(e.windowID)) SDL_GetWindowSize(window, &w, &h);
  // SDL reports fingers as fractions of the window, while the converter expects window pixels: x
  // 0.5 in a window 1280 wide becomes 640. Screen's size stands in when the window can't be found.
  const Vec2 logical = toLogical({e.x * float(w), e.y * float(h)});
  const int slot = FingerSlot(e.touchId, e.fingerId, e.type == SDL_FINGERDOWN);
  if (slot < 0) return;
  if (e.type == SDL_FINGERDOWN) {
    Input::InjectPointer(slot, logical, true);
  } else if (e.type == SDL_FINGERMOTION) {
    Input::InjectPointerMove(slot, logical);
  } else {
    Input::InjectPointer(slot, logical, false);
    // Freed only after the lift is delivered. A finger landing in the same frame may get this slot
    // again, and PointerDown then restarts the Ended touch as Began.
    std::erase_if(Fingers(), [&](const Finger& f) { return f.slot == slot; });
  }
}

// SDL numbers the middle button 2 and the right one 3, while the game has right as 1 and middle as
// 2. Extra buttons give -1, which Handle ignores.
int MouseButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

void SdlInputTranslator::Handle(const void* sdlEvent, const std::function<Vec2(Vec2)>& toLogical) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  InputState& s = InputState::Get();
  switch (e.type) {
    case SDL_KEYDOWN:
      // Auto-repeat is not a new press.
      if (!e.key.repeat) s.SetKey(e.key.keysym.sym, InputState::kKeyboardSource, true);
      break;
    case SDL_KEYUP:
      // A key-up for a key that ReleaseAll already let go changes nothing, so it raises no second
      // release.
      s.SetKey(e.key.keysym.sym, InputState::kKeyboardSource, false);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Mouse events SDL synthesises from touches would double the finger's pointer.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const int button = MouseButtonIndex(e.button.button);
      if (button == 0) {
        // The left button goes in as a pointer so that it also makes a touch and reaches the
        // listeners; the other buttons only set their state.
        Input::InjectPointer(Input::kMouseFinger, toLogical({float(e.button.x), float(e.button.y)}), down);
      } else if (button > 0) {
        s.SetMouseButton(button, down);
      }
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        Input::InjectPointerMove(Input::kMouseFinger, toLogical({float(e.motion.x), float(e.motion.y)}));
      }
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID) {
        // preciseY holds partial notches, such as 0.25 from a smooth wheel; when it is zero the
        // whole-notch y is used.
        const float notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y);
        // A flipped wheel reports the opposite sign, so -1 becomes +1 and up stays positive.
        Input::InjectWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      FingerEvent(e.tfinger, toLogical);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // For this event SDL puts a device index in which; for removal, buttons and axes it is the
      // instance id.
      OpenPad(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      PadButton(e.cbutton, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      PadAxis(e.caxis);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        Input::ReleaseAll();
        // ReleaseAll has already ended these touches. Forgetting the slots makes later moves and
        // lifts of the same fingers drop out, until a new landing takes a slot from 0 again.
        Fingers().clear();
      }
      break;
    default:
      break;
  }
}

// Only closes handles and empties the lists. Unlike ClosePad, it leaves keys and sticks in
// InputState as they were, so the caller has to clear those.
void SdlInputTranslator::CloseControllers() {
  for (Pad& p : Pads()) SDL_GameControllerClose(p.controller);
  Pads().clear();
  Fingers().clear();
}

int SdlInputTranslator::OpenControllerCount() { return int(Pads().size()); }

}  // namespace eng
