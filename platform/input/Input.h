// Keyboard, gamepad, mouse and touch state for game code, fed once per frame by the app (real
// SDL events) or by the scripted-input driver, both through the same Inject calls.
#pragma once
#include <functional>
#include <string_view>

#include "platform/math/Vector.h"

namespace eng {

struct Touch {
  enum Phase { Began, Moved, Stationary, Ended };
  int fingerId = 0;  // the mouse is -1; fingers are numbered from 0 in the order they land
  Vec2 position;     // logical screen pixels, origin bottom-left (the game's screen convention)
  Phase phase = Ended;
};

class Input {
 public:
  // Pointer positions are logical screen pixels (Screen: the view's size).
  static constexpr int kMouseFinger = -1;

  // Pointer listener phases.
  enum PointerPhase { PointerDown = 0, PointerMove = 1, PointerUp = 2 };
  using PointerListener = std::function<void(int pointerId, Vec2 logicalTopLeft, int phase)>;

  // --- reading (game code) ---
  // Key names are SDL key names ("Space", "J", "Left", "Return"), compared case-insensitively.
  // An unknown name reads as never pressed and is logged once.
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);  // pressed since the last BeginFrame
  static bool GetKeyUp(std::string_view name);    // released since the last BeginFrame
  static bool IsKnownKey(std::string_view name);
  // "Horizontal": A/Left -1, D/Right +1; "Vertical": S/Down -1, W/Up +1; gamepad d-pad and left
  // stick included. Opposite directions together give 0.
  static float GetAxisRaw(std::string_view axis);

  static int TouchCount();
  // Out of range gives an Ended touch with fingerId -2.
  static Touch GetTouch(int index);
  // 0 left, 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 MousePosition();  // logical px, origin bottom-left
  // Notches the mouse wheel turned since the last BeginFrame: away from the player (up) positive.
  static float MouseScrollDelta();

  // --- feeding (app and scripted input) ---
  // Once per frame, before that frame's events: ends last frame's presses, releases and
  // lifted touches, and turns Began/Moved touches Stationary.
  static void BeginFrame();
  static void InjectKey(std::string_view name, bool down);
  // A finger (or the mouse, kMouseFinger, which also drives mouse button 0) lands or lifts.
  static void InjectPointer(int fingerId, Vec2 logicalTopLeft, bool down);
  // Moves a held pointer; the mouse also moves MousePosition while no button is held.
  static void InjectPointerMove(int fingerId, Vec2 logicalTopLeft);
  // The wheel turned by `notches` (up positive) wherever the mouse is.
  static void InjectWheel(float notches);
  // Translates one SDL_Event (passed as void* so this header stays free of SDL): keys,
  // mouse, fingers, controllers (with hot-plug) and focus loss. The converter maps window
  // pixels (origin top-left) to logical pixels (origin top-left), letterbox included.
  static void HandleSdlEvent(const void* sdlEvent, const std::function<Vec2(Vec2 windowPx)>& toLogicalTopLeft);
  // Releases every held key and button (focus lost: no key may stay stuck down).
  static void ReleaseAll();

  // The interface layer's hook: called for every pointer down, move (while held) and up.
  // Returns a handle for RemovePointerListener.
  static int AddPointerListener(PointerListener listener);
  static void RemovePointerListener(int handle);

  // Forgets all state, listeners and open controllers (tests, shutdown).
  static void Reset();

  // Top-left origin -> bottom-left origin in the view now.
  static Vec2 ToBottomLeft(Vec2 topLeft);
};

}  // namespace eng
