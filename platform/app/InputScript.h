// Scripted input for tests and tools: one event per line, applied through the same path as
// real input at the start of the first frame whose engine time reaches the event's time.
//   <seconds> key down|up <Name>
//   <seconds> touch down|up <x> <y> [finger]      window pixels, origin top-left
//   <seconds> click <name/path>                   press and release that widget
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct ScriptEvent {
  enum class Kind { Key, Touch, Click } kind = Kind::Key;
  double time = 0;
  bool down = false;
  std::string name;  // key name or widget path
  float x = 0, y = 0;
  int finger = 0;
  int line = 0;
};

struct ScriptParse {
  std::vector<ScriptEvent> events;  // sorted by time, stable
  std::string error;                // "line N: ..." on failure
};

ScriptParse ParseInputScript(std::string_view text, const std::function<bool(std::string_view)>& isKnownKey);

}  // namespace eng
