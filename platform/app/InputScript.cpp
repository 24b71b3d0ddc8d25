// Parser of the scripted-input format.
#include "platform/app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/app/ReadLimitedFile.h"
#include "platform/core/NumberText.h"
#include "platform/core/Utf8.h"

namespace eng {
namespace {

// The whole word must be used up: "1.5" passes, while "1.5x" stops at the x and fails.
template <class T>
bool Number(const std::string& s, T& out) {
  auto [p, ec] = FromChars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

ScriptParse ParseInputScript(std::string_view text, const std::function<bool(std::string_view)>& isKnownKey) {
  ScriptParse r;
  int lineNo = 0;
  // Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of the first line.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  size_t pos = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  // The bound is inclusive because a last line without a newline sets pos to size + 1, which ends
  // the loop. A text ending in a newline gets one more pass over an empty line, which is skipped
  // as blank.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    // Checked before comments are cut off: a NUL would otherwise end a key name early in some readers,
    // and a line that is not text is not a script line wherever it sits.
    if (size_t at = line.find('\0'); at != std::string_view::npos) {
      r.error = "line " + std::to_string(lineNo) + ": NUL byte at column " + std::to_string(at + 1);
      r.events.clear();
      return r;
    }
    // Columns in these messages are 1-based byte offsets, not character counts.
    if (size_t at = FirstInvalidUtf8(line); at != std::string_view::npos) {
      r.error = "line " + std::to_string(lineNo) + ": invalid UTF-8 at column " + std::to_string(at + 1);
      r.events.clear();
      return r;
    }
    // A # starts a comment anywhere in the line, so no key name or widget path can hold one.
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    auto w = SplitWords(line);
    if (w.empty()) continue;
    // Events are cleared on failure, so a caller sees either the whole script or none of it, plus
    // the error.
    auto fail = [&](const std::string& msg) {
      r.error = "line " + std::to_string(lineNo) + ": " + msg;
      r.events.clear();
      return r;
    };
    ScriptEvent e;
    e.line = lineNo;
    // NaN passes the test for negative values and would break the ordering the sort below relies
    // on, so finiteness is tested separately.
    if (!Number(w[0], e.time) || !std::isfinite(e.time) || e.time < 0) return fail("bad time \"" + w[0] + "\"");
    if (w.size() < 2) return fail("missing event kind (key, touch or click)");
    const std::string& kind = w[1];
    if (kind == "key") {
      if (w.size() < 4 || (w[2] != "down" && w[2] != "up")) return fail("expected: <seconds> key down|up <Name>");
      // In "0.5 key down Left Shift" the words from index 3 on become "Left Shift"; a run of
      // blanks inside the name shrinks to one.
      e.name = JoinWords(w, 3);  // "Left Shift", "Keypad 1"
      // An empty isKnownKey accepts every name.
      if (isKnownKey && !isKnownKey(e.name)) return fail("unknown key name \"" + e.name + "\"");
      e.kind = ScriptEvent::Kind::Key;
      e.down = w[2] == "down";
    } else if (kind == "touch") {
      if ((w.size() != 5 && w.size() != 6) || (w[2] != "down" && w[2] != "up"))
        return fail("expected: <seconds> touch down|up <x> <y> [finger]");
      e.kind = ScriptEvent::Kind::Touch;
      e.down = w[2] == "down";
      if (!Number(w[3], e.x) || !Number(w[4], e.y) || !std::isfinite(e.x) || !std::isfinite(e.y))
        return fail("bad touch position \"" + w[3] + " " + w[4] + "\"");
      // Without the sixth word the finger stays 0.
      if (w.size() == 6 && (!Number(w[5], e.finger) || e.finger < 0 || e.finger > 9))
        return fail("bad finger \"" + w[5] + "\" (0..9)");
    } else if (kind == "click") {
      // The path must be a single word, so a widget whose path holds a blank cannot be clicked
      // from a script.
      if (w.size() != 3) return fail("expected: <seconds> click <name/path>");
      e.kind = ScriptEvent::Kind::Click;
      e.name = w[2];
    } else {
      return fail("unknown event kind \"" + kind + "\" (key, touch or click)");
    }
    r.events.push_back(std::move(e));
  }
  // Lines may stand in any time order; those with equal times keep the file's order, so a down
  // written before an up at the same second stays before it.
  std::stable_sort(r.events.begin(), r.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return r;
}

bool ReadInputScriptFile(const std::string& path, std::string& text, std::string& error) {
  return ReadLimitedFile(path, "input script", kMaxInputScriptBytes, text, error);
}

}  // namespace eng
