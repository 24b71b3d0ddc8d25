// Scripted input for tests and tools: one event per line, applied through the same path as
// real input at the start of the first frame whose engine time reaches the event's time.
//   <seconds> key down|up <Name>                  an SDL key name, blanks and all ("Left Shift")
//   <seconds> touch down|up <x> <y> [finger]      window pixels, origin top-left
//   <seconds> click <name/path>                   press and release that widget
// A script is a regular text file of at most kMaxInputScriptBytes, in UTF-8 (a byte-order mark
// at its start is skipped).
#pragma once
#include <cstddef>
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

// Long enough for hours of scripted play; a bigger "script" is a mistake (a log, a device, a disk image).
constexpr size_t kMaxInputScriptBytes = 1 << 20;

// A line holding a NUL byte or invalid UTF-8 is malformed, like any other bad line.
ScriptParse ParseInputScript(std::string_view text, const std::function<bool(std::string_view)>& isKnownKey);

// Reads the file at `path` into `text`. Only a regular file (after symlinks) up to
// kMaxInputScriptBytes is read; otherwise returns false and says why in `error`.
bool ReadInputScriptFile(const std::string& path, std::string& text, std::string& error);

}  // namespace eng
