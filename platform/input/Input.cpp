// Input's static front: name lookups, axes and the inject calls shared by the app and scripts.
#include "platform/input/Input.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/input/InputState.h"
#include "platform/input/SdlInputTranslator.h"
#include "platform/render/Screen.h"

namespace eng {
namespace {

// Turns names and injected events into calls on the one shared InputState, which holds keys,
// touches, mouse and listeners. Key names go through KeyCode, while axis names are compared here
// without regard to letter case. Pointer positions enter with a top-left origin, and MousePosition
// gives them back with a bottom-left one.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

InputState& S() { return InputState::Get(); }

}  // namespace

bool Input::GetKey(std::string_view name) { return S().Held(S().KeyCode(name, true)); }
bool Input::GetKeyDown(std::string_view name) { return S().Pressed(S().KeyCode(name, true)); }
bool Input::GetKeyUp(std::string_view name) { return S().Released(S().KeyCode(name, true)); }
bool Input::IsKnownKey(std::string_view name) { return S().KeyCode(name, false) != SDLK_UNKNOWN; }

// Gives only -1, 0 or 1: each side is a yes or no and opposite sides cancel, so D with A gives 1 -
// 1 = 0. A stick counts as fully pressed as soon as StickAxis is above 0.
float Input::GetAxisRaw(std::string_view axis) {
  const InputState& s = S();
  // D-pad presses arrive as the arrow keys, so only the sticks need adding here.
  auto side = [&](int32_t letter, int32_t arrow, bool vertical, float sign) {
    return s.Held(letter) || s.Held(arrow) || s.StickAxis(vertical, sign) > 0;
  };
  if (SameName(axis, "Horizontal")) {
    return float(side(SDLK_d, SDLK_RIGHT, false, 1)) - float(side(SDLK_a, SDLK_LEFT, false, -1));
  }
  if (SameName(axis, "Vertical")) {
    return float(side(SDLK_w, SDLK_UP, true, 1)) - float(side(SDLK_s, SDLK_DOWN, true, -1));
  }
  // Shared by all unknown names, so only the first one is logged.
  static bool warned = false;
  if (!warned) Log::Warn("Input: unknown axis '" + std::string(axis) + "' (Horizontal and Vertical exist)");
  warned = true;
  return 0;
}

int Input::TouchCount() { return int(S().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = S().touches;
  // An index out of range gets an Ended touch instead of a read past the list.
  if (index < 0 || index >= int(touches.size())) return {-2, {}, Touch::Ended};
  return touches[size_t(index)];
}

// The range test comes first because the cast would turn a button of -1 into a huge index.
bool Input::GetMouseButton(int button) { return button >= 0 && button < 3 && S().mouseHeld[size_t(button)]; }
bool Input::GetMouseButtonDown(int button) { return button >= 0 && button < 3 && S().mouseDown[size_t(button)]; }
bool Input::GetMouseButtonUp(int button) { return button >= 0 && button < 3 && S().mouseUp[size_t(button)]; }
Vec2 Input::MousePosition() { return ToBottomLeft(S().mouseTopLeft); }
float Input::MouseScrollDelta() { return S().wheel; }

// Flips only y: with a height of 720, y 100 becomes 620.
Vec2 Input::ToBottomLeft(Vec2 topLeft) { return {topLeft.x, static_cast<float>(Screen::Height()) - topLeft.y}; }

void Input::BeginFrame() { S().BeginFrame(); }

void Input::InjectKey(std::string_view name, bool down) {
  const int32_t code = S().KeyCode(name, true);
  S().SetKey(code, InputState::kKeyboardSource, down);
}

void Input::InjectPointer(int fingerId, Vec2 logicalTopLeft, bool down) {
  if (down) {
    S().PointerDown(fingerId, logicalTopLeft);
  } else {
    S().PointerUp(fingerId, logicalTopLeft);
  }
}

void Input::InjectPointerMove(int fingerId, Vec2 logicalTopLeft) { S().PointerMove(fingerId, logicalTopLeft); }
// Adds to the current value, so injecting 1 and then 2 on a wheel at 0 gives 3.
void Input::InjectWheel(float notches) { S().wheel += notches; }

void Input::HandleSdlEvent(const void* sdlEvent, const std::function<Vec2(Vec2)>& toLogicalTopLeft) {
  SdlInputTranslator::Handle(sdlEvent, toLogicalTopLeft);
}

void Input::ReleaseAll() { S().ReleaseAll(); }

// Returns the handle that RemovePointerListener takes, or 0 when the limit is reached. Listeners
// marked as removed but not yet erased still count towards it.
int Input::AddPointerListener(PointerListener listener) {
  InputState& s = S();
  if (s.listeners.size() >= InputState::kMaxListeners) {
    Log::Error("Input: too many pointer listeners; this one is ignored");
    return 0;
  }
  const int handle = s.nextListener++;
  s.listeners.push_back({handle, std::move(listener)});
  return handle;
}

void Input::RemovePointerListener(int handle) {
  InputState& s = S();
  for (auto& l : s.listeners) {
    // Only marked: the listener may be the one running right now.
    if (l.handle == handle && handle != 0) l.handle = 0;
  }
  // Marked entries are erased only when no dispatch is under way; otherwise they stay until a
  // later call finds the depth at 0.
  if (s.dispatchDepth == 0) std::erase_if(s.listeners, [](const InputState::Listener& l) { return l.handle == 0; });
}

// Goes further than ReleaseAll: the controllers are closed as well.
void Input::Reset() {
  SdlInputTranslator::CloseControllers();
  S().Clear();
}

}  // namespace eng
