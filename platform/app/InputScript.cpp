// Parser of the scripted-input format.
#include "platform/app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace eng {
namespace {

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

template <class T>
bool Number(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

ScriptParse ParseInputScript(std::string_view text, const std::function<bool(std::string_view)>& isKnownKey) {
  ScriptParse r;
  int lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    auto w = Words(line);
    if (w.empty()) continue;
    auto fail = [&](const std::string& msg) {
      r.error = "line " + std::to_string(lineNo) + ": " + msg;
      r.events.clear();
      return r;
    };
    ScriptEvent e;
    e.line = lineNo;
    if (!Number(w[0], e.time) || !std::isfinite(e.time) || e.time < 0) return fail("bad time \"" + w[0] + "\"");
    if (w.size() < 2) return fail("missing event kind (key, touch or click)");
    const std::string& kind = w[1];
    if (kind == "key") {
      if (w.size() != 4 || (w[2] != "down" && w[2] != "up")) return fail("expected: <seconds> key down|up <Name>");
      if (isKnownKey && !isKnownKey(w[3])) return fail("unknown key name \"" + w[3] + "\"");
      e.kind = ScriptEvent::Kind::Key;
      e.down = w[2] == "down";
      e.name = w[3];
    } else if (kind == "touch") {
      if ((w.size() != 5 && w.size() != 6) || (w[2] != "down" && w[2] != "up"))
        return fail("expected: <seconds> touch down|up <x> <y> [finger]");
      e.kind = ScriptEvent::Kind::Touch;
      e.down = w[2] == "down";
      if (!Number(w[3], e.x) || !Number(w[4], e.y) || !std::isfinite(e.x) || !std::isfinite(e.y))
        return fail("bad touch position \"" + w[3] + " " + w[4] + "\"");
      if (w.size() == 6 && (!Number(w[5], e.finger) || e.finger < 0 || e.finger > 9))
        return fail("bad finger \"" + w[5] + "\" (0..9)");
    } else if (kind == "click") {
      if (w.size() != 3) return fail("expected: <seconds> click <name/path>");
      e.kind = ScriptEvent::Kind::Click;
      e.name = w[2];
    } else {
      return fail("unknown event kind \"" + kind + "\" (key, touch or click)");
    }
    r.events.push_back(std::move(e));
  }
  std::stable_sort(r.events.begin(), r.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return r;
}

}  // namespace eng
