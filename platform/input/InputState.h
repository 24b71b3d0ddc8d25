// The state behind Input's statics, shared with the SDL event translator. Platform-private.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/input/Input.h"

namespace eng {

class InputState {
 public:
  // Who holds a key: bit 0 the keyboard (and scripted input), bit 1 + n gamepad slot n. A key
  // shared by keyboard and pad is released only when both let go.
  static constexpr int kKeyboardSource = 0;
  static constexpr int kMaxPads = 15;
  static constexpr size_t kMaxListeners = 8;

  static InputState& Get();

  // SDL keycode for a name (0 when unknown); cached per spelling so per-frame reads don't scan
  // SDL's name table.
  int32_t KeyCode(std::string_view name, bool logUnknown);
  void SetKey(int32_t code, int source, bool down);
  void ReleaseSource(int source);
  void SetStick(int source, Vec2 value);
  void SetMouseButton(int button, bool down);
  bool Held(int32_t code) const;
  bool Pressed(int32_t code) const;
  bool Released(int32_t code) const;
  float StickAxis(bool vertical, float sign) const;

  void PointerDown(int id, Vec2 topLeft);
  void PointerMove(int id, Vec2 topLeft);
  void PointerUp(int id, Vec2 topLeft);
  void Notify(int id, Vec2 topLeft, int phase);

  void BeginFrame();
  void ReleaseAll();
  void Clear();

  struct KeyState {
    uint32_t sources = 0;
    bool down = false;
    bool up = false;
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Listener {
    int handle = 0;  // 0: removed during a dispatch, compacted afterwards
    Input::PointerListener fn;
  };

  std::unordered_map<int32_t, KeyState> keys;
  std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>> names;
  std::vector<Touch> touches;
  std::array<Vec2, kMaxPads> sticks{};
  std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
  Vec2 mouseTopLeft;
  float wheel = 0;  // notches turned this frame, away from the player positive
  // Fixed capacity: a listener may add another mid-dispatch without moving the one running.
  std::vector<Listener> listeners;
  int nextListener = 1;
  int dispatchDepth = 0;

 private:
  InputState();
  Touch* FindTouch(int id);
};

}  // namespace eng
