// Key, button, stick and touch bookkeeping with per-frame edges, and pointer listener dispatch.
#include "platform/input/InputState.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"

namespace eng {

// Keeps what is held apart from what changed this frame, for keys, mouse buttons and touches.
// BeginFrame must run before a frame's events, since it wipes the previous edges; the setters then
// raise an edge only when the held state really changes. Pointer calls update the touch list first
// and notify listeners last, so a listener sees the new state. The single instance from Get is
// shared, and nothing here takes a lock.
InputState::InputState() {
  touches.reserve(16);
  listeners.reserve(kMaxListeners);
}

InputState& InputState::Get() {
  static InputState state;
  return state;
}

int32_t InputState::KeyCode(std::string_view name, bool logUnknown) {
  if (auto it = names.find(name); it != names.end()) return it->second;
  char buffer[64];
  int32_t code = SDLK_UNKNOWN;
  if (!name.empty() && name.size() < sizeof buffer) {
    // A string_view need not end in a zero byte, but SDL wants a C string. The size test leaves
    // room for the terminator: 63 characters fit, 64 stay unknown.
    std::memcpy(buffer, name.data(), name.size());
    buffer[name.size()] = '\0';
    code = SDL_GetKeyFromName(buffer);
  }
  // Only names that were read in game code get cached, so a script probing names stays cheap.
  if (logUnknown) {
    // The unknown code is cached as well, so the next read of this spelling returns at the lookup
    // above without a second warning.
    if (code == SDLK_UNKNOWN) Log::Warn("Input: unknown key name '" + std::string(name) + "'");
    names.emplace(std::string(name), code);
  }
  return code;
}

// Edges follow the combined mask, not the single source. With keyboard (bit 0) and first pad (bit
// 1) holding a key, sources is 3; the keyboard letting go leaves 2, so no release is raised until
// the pad lets go too.
void InputState::SetKey(int32_t code, int source, bool down) {
  if (code == SDLK_UNKNOWN) return;
  KeyState& k = keys[code];
  const uint32_t bit = 1u << source;
  const bool wasHeld = k.sources != 0;
  k.sources = down ? (k.sources | bit) : (k.sources & ~bit);
  const bool held = k.sources != 0;
  if (held && !wasHeld) k.down = true;
  if (!held && wasHeld) k.up = true;
}

void InputState::ReleaseSource(int source) {
  // SetKey indexes the map with codes already in it, so it inserts nothing and the iteration stays
  // valid.
  for (auto& [code, k] : keys) SetKey(code, source, false);
  // Sources 1 to 15 own sticks 0 to 14; the keyboard, source 0, has none.
  if (source > kKeyboardSource && source <= kMaxPads) sticks[source - 1] = {};
}

void InputState::SetStick(int source, Vec2 value) {
  if (source > kKeyboardSource && source <= kMaxPads) sticks[source - 1] = value;
}

void InputState::SetMouseButton(int button, bool down) {
  if (button < 0 || button >= int(mouseHeld.size())) return;
  if (down && !mouseHeld[button]) mouseDown[button] = true;
  if (!down && mouseHeld[button]) mouseUp[button] = true;
  mouseHeld[button] = down;
}

bool InputState::Held(int32_t code) const {
  auto it = keys.find(code);
  return it != keys.end() && it->second.sources != 0;
}

// Stays true until BeginFrame even if the key is released meanwhile, so a tap shorter than a frame
// still counts.
bool InputState::Pressed(int32_t code) const {
  auto it = keys.find(code);
  return it != keys.end() && it->second.down;
}

bool InputState::Released(int32_t code) const {
  auto it = keys.find(code);
  return it != keys.end() && it->second.up;
}

float InputState::StickAxis(bool vertical, float sign) const {
  // A stick counts as a direction once it is pushed past half way, like a d-pad press.
  constexpr float kThreshold = 0.5f;
  for (Vec2 s : sticks) {
    const float v = vertical ? s.y : s.x;
    // The sign picks the direction asked about: -0.8 with sign -1 gives 0.8 and counts. The result
    // is 1 for either direction, so the caller must apply the sign.
    if (v * sign > kThreshold) return 1;
  }
  return 0;
}

// The pointer goes stale once touches grows or is compacted.
Touch* InputState::FindTouch(int id) {
  for (Touch& t : touches) {
    if (t.fingerId == id) return &t;
  }
  return nullptr;
}

void InputState::PointerDown(int id, Vec2 topLeft) {
  const Vec2 pos = Input::ToBottomLeft(topLeft);
  if (id == Input::kMouseFinger) {
    mouseTopLeft = topLeft;
    SetMouseButton(0, true);
  }
  if (Touch* t = FindTouch(id)) {
    if (t->phase != Touch::Ended) return;  // already down: a repeated press is not a new touch
    // Lifted and landed again within one frame: it reads as a fresh touch.
    *t = {id, pos, Touch::Began};
  } else {
    touches.push_back({id, pos, Touch::Began});
  }
  Notify(id, topLeft, Input::PointerDown);
}

void InputState::PointerMove(int id, Vec2 topLeft) {
  if (id == Input::kMouseFinger) mouseTopLeft = topLeft;
  Touch* t = FindTouch(id);
  if (!t || t->phase == Touch::Ended) return;
  t->position = Input::ToBottomLeft(topLeft);
  // A touch that lands and moves within one frame must still read as Began, only at its newer
  // position.
  if (t->phase != Touch::Began) t->phase = Touch::Moved;
  Notify(id, topLeft, Input::PointerMove);
}

void InputState::PointerUp(int id, Vec2 topLeft) {
  if (id == Input::kMouseFinger) {
    mouseTopLeft = topLeft;
    SetMouseButton(0, false);
  }
  Touch* t = FindTouch(id);
  if (!t || t->phase == Touch::Ended) return;
  t->position = Input::ToBottomLeft(topLeft);
  t->phase = Touch::Ended;
  Notify(id, topLeft, Input::PointerUp);
}

void InputState::Notify(int id, Vec2 topLeft, int phase) {
  ++dispatchDepth;
  // Listeners added during the dispatch wait for the next event.
  const size_t count = listeners.size();
  for (size_t i = 0; i < count; ++i) {
    if (listeners[i].handle != 0) listeners[i].fn(id, topLeft, phase);
  }
  if (--dispatchDepth == 0) std::erase_if(listeners, [](const Listener& l) { return l.handle == 0; });
}

void InputState::BeginFrame() {
  for (auto& [code, k] : keys) k.down = k.up = false;
  mouseDown.fill(false);
  mouseUp.fill(false);
  wheel = 0;
  // Lifted touches must go first, or the loop below would turn them Stationary and bring them
  // back.
  std::erase_if(touches, [](const Touch& t) { return t.phase == Touch::Ended; });
  for (Touch& t : touches) t.phase = Touch::Stationary;
}

void InputState::ReleaseAll() {
  for (auto& [code, k] : keys) {
    if (k.sources != 0) k.up = true;
    k.sources = 0;
  }
  sticks.fill({});
  for (int b = 1; b < int(mouseHeld.size()); ++b) SetMouseButton(b, false);
  // Copy the ids first: PointerUp notifies listeners, which may inject more.
  std::array<int, 16> held{};
  size_t n = 0;
  for (const Touch& t : touches) {
    if (t.phase != Touch::Ended && n < held.size()) held[n++] = t.fingerId;
  }
  for (size_t i = 0; i < n; ++i) {
    // Flipping the origin twice restores it, so this turns the stored position back to top-left.
    // The touch is looked up again because a listener may have changed the list.
    if (Touch* t = FindTouch(held[i])) PointerUp(held[i], Input::ToBottomLeft(t->position));
  }
  SetMouseButton(0, false);
}

// Unlike ReleaseAll, this raises no release edges and calls no listeners. The name cache and
// nextListener are kept.
void InputState::Clear() {
  keys.clear();
  touches.clear();
  sticks.fill({});
  mouseHeld.fill(false);
  mouseDown.fill(false);
  mouseUp.fill(false);
  mouseTopLeft = {};
  wheel = 0;
  listeners.clear();
  dispatchDepth = 0;
}

}  // namespace eng
