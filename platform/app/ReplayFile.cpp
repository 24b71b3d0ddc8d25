// Writing and reading the replay format: one record per line, a keyword first.
#include "platform/app/ReplayFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/app/ReadLimitedFile.h"
#include "platform/core/NumberText.h"
#include "platform/core/OutputFile.h"

namespace eng {
namespace {

// The base matters only for integers; hashes are read with base 16. Trailing characters make the
// word fail, as does an empty one.
template <class T>
bool Number(const std::string& s, T& out, int base = 10) {
  std::from_chars_result r{};
  if constexpr (std::is_integral_v<T>)
    r = FromChars(s.data(), s.data() + s.size(), out, base);
  else
    r = FromChars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Floats as the shortest text that reads back to the same bits.
std::string FloatText(float v) {
  char buf[32];
  auto [end, ec] = ToChars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : "0";
}

// Writes the line that ParseEvent reads back, so the word order of the two must change together. A
// key name goes last because it may span several words.
std::string EventText(const ReplayEvent& e) {
  std::string s = "input " + std::to_string(e.frame) + " ";
  auto pointer = [&](const char* what) {
    return s + "pointer " + what + " " + std::to_string(e.finger) + " " + FloatText(e.x) + " " + FloatText(e.y);
  };
  switch (e.kind) {
    case ReplayEvent::Kind::Key:
      return s + "key " + (e.down ? "down " : "up ") + e.name;
    case ReplayEvent::Kind::PointerDown:
      return pointer("down");
    case ReplayEvent::Kind::PointerUp:
      return pointer("up");
    case ReplayEvent::Kind::PointerMove:
      return pointer("move");
    case ReplayEvent::Kind::Click:
      return s + "click " + e.name;
    case ReplayEvent::Kind::Release:
      return s + "release";
  }
  return s;
}

// Ordered, so the key reads first.
nlohmann::ordered_json EntryJson(const KeyValueStore::Entry& e) {
  // The value's type is carried by the name of its member, as in {"key":"coins","int":3}, so an
  // int and a float of equal value stay distinct when read back.
  nlohmann::ordered_json j{{"key", e.key}};
  switch (e.type) {
    case KeyValueStore::Type::Int:
      j["int"] = e.intValue;
      break;
    case KeyValueStore::Type::Float:
      j["float"] = e.floatValue;
      break;
    case KeyValueStore::Type::String:
      j["string"] = e.stringValue;
      break;
  }
  return j;
}

bool ParseEntry(std::string_view text, KeyValueStore::Entry& e) {
  // With exceptions off, malformed JSON comes back as a discarded value, which is not an object
  // and so fails the next test.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  // Exactly two members are allowed, the key and one typed value, so an entry with both "int" and
  // "float" is refused.
  if (!j.is_object() || j.size() != 2 || !j.contains("key") || !j["key"].is_string()) return false;
  e.key = j["key"].get<std::string>();
  if (j.contains("int") && j["int"].is_number_integer()) {
    // Read as 64 bits first, so that 2147483648 is refused instead of being narrowed to another
    // value.
    const auto v = j["int"].get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return false;
    e.type = KeyValueStore::Type::Int;
    e.intValue = static_cast<int>(v);
  } else if (j.contains("float") && j["float"].is_number()) {
    // A whole number is accepted too: {"key":"v","float":2} reads as 2.0.
    e.type = KeyValueStore::Type::Float;
    e.floatValue = j["float"].get<float>();
  } else if (j.contains("string") && j["string"].is_string()) {
    e.type = KeyValueStore::Type::String;
    e.stringValue = j["string"].get<std::string>();
  } else {
    return false;
  }
  return true;
}

// "input <frame> ..." after the keyword and the frame; empty on success.
std::string ParseEvent(const std::vector<std::string>& w, ReplayEvent& e) {
  // The returned text carries no line number; Parse adds it. The frame's upper bound is also left
  // to Parse, which knows the run's length.
  if (w.size() < 3) return "expected: input <frame> <event>";
  if (!Number(w[1], e.frame) || e.frame < 1) return "bad frame \"" + w[1] + "\"";
  const std::string& kind = w[2];
  if (kind == "key") {
    if (w.size() < 5 || (w[3] != "down" && w[3] != "up")) return "expected: input <frame> key down|up <Name>";
    e.kind = ReplayEvent::Kind::Key;
    e.down = w[3] == "down";
    // In "input 12 key down Left Shift" the name starts at word 4.
    e.name = JoinWords(w, 4);
  } else if (kind == "pointer") {
    if (w.size() != 7) return "expected: input <frame> pointer down|up|move <finger> <x> <y>";
    if (w[3] == "down")
      e.kind = ReplayEvent::Kind::PointerDown;
    else if (w[3] == "up")
      e.kind = ReplayEvent::Kind::PointerUp;
    else if (w[3] == "move")
      e.kind = ReplayEvent::Kind::PointerMove;
    else
      return "expected: input <frame> pointer down|up|move <finger> <x> <y>";
    // Finger -1 is the mouse, so the range starts one below that of the touch fingers.
    if (!Number(w[4], e.finger) || e.finger < -1 || e.finger > 9) return "bad finger \"" + w[4] + "\" (-1..9)";
    if (!Number(w[5], e.x) || !Number(w[6], e.y) || !std::isfinite(e.x) || !std::isfinite(e.y))
      return "bad pointer position \"" + w[5] + " " + w[6] + "\"";
  } else if (kind == "click") {
    if (w.size() != 4) return "expected: input <frame> click <name/path>";
    e.kind = ReplayEvent::Kind::Click;
    e.name = w[3];
  } else if (kind == "release") {
    if (w.size() != 3) return "expected: input <frame> release";
    e.kind = ReplayEvent::Kind::Release;
  } else {
    return "unknown input \"" + kind + "\" (key, pointer, click or release)";
  }
  return {};
}

}  // namespace

std::string HashText(uint64_t hash) {
  // Sixteen digits and the terminating NUL. Zero padding keeps the width fixed, which Parse
  // insists on: 255 becomes 00000000000000ff.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
  return buf;
}

// Parse enforces this order of lines: the magic, the five header lines, saves, inputs, hashes,
// then "end". Moving a line here makes the result unreadable there.
std::string ReplayFile::Format() const {
  std::string s;
  s += std::string(kMagic) + " " + std::to_string(kFormat) + "\n";
  s += "version " + version + "\n";
  s += "seed " + std::to_string(seed) + "\n";
  s += "date " + date.ToString() + "\n";
  // Never throws: the store reads only UTF-8, and anything else would show as U+FFFD and desync.
  constexpr auto kReplace = nlohmann::json::error_handler_t::replace;
  // JSON keeps options with blanks or quotes intact, and an indent of -1 puts the list on a single
  // line. Line breaks inside a string are escaped, so they cannot split the record.
  s += "options " + nlohmann::json(options).dump(-1, ' ', false, kReplace) + "\n";
  s += "frames " + std::to_string(frames) + "\n";
  for (const KeyValueStore::Entry& e : save) s += "save " + EntryJson(e).dump(-1, ' ', false, kReplace) + "\n";
  for (const ReplayEvent& e : events) s += EventText(e) + "\n";
  for (const ReplayHash& h : hashes) s += "hash " + std::to_string(h.second) + " " + HashText(h.hash) + "\n";
  s += "end\n";
  return s;
}

// Reads line by line in three stages: the magic line, the fixed header, then body records until
// "end". The first problem stops the parse with nullopt and a message; nothing partly read is
// returned.
std::optional<ReplayFile> ReplayFile::Parse(std::string_view text, std::string& error, int* format) {
  ReplayFile r;
  int lineNo = 0;
  size_t pos = 0;
  bool ended = false;
  // Every header line once, in this order, before the body.
  const char* header[] = {"version", "seed", "date", "options", "frames"};
  // Both the number of header lines read and the index of the one expected next; the body starts
  // once it reaches five.
  size_t headerSeen = 0;
  auto fail = [&](const std::string& msg) {
    error = "line " + std::to_string(lineNo) + ": " + msg;
    return std::nullopt;
  };
  // Unlike a script, the text gets no extra pass after its final newline, which matters because an
  // empty line is an error here.
  while (pos < text.size()) {
    const size_t nl = text.find('\n', pos);
    const std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    ++lineNo;
    if (line.find('\0') != std::string_view::npos) return fail("NUL byte");
    // Even a blank line after "end" is refused.
    if (ended) return fail("text after \"end\"");
    const std::vector<std::string> w = SplitWords(line);
    if (lineNo == 1) {
      int f = 0;
      if (w.size() != 2 || w[0] != kMagic || !Number(w[1], f)) return fail("not a stickduel replay");
      // Handed out before the format is compared, so the caller learns the number even when the
      // parse fails because of it.
      if (format) *format = f;
      if (f != kFormat) return fail("replay format " + w[1] + ", this build reads format " + std::to_string(kFormat));
      continue;
    }
    if (w.empty()) return fail("empty line");
    const std::string& key = w[0];
    // What follows the keyword and the one blank after it; the keyword may stand after blanks.
    const size_t afterKey = line.find(key) + key.size();
    // The JSON records are parsed from this raw remainder, not from the split words, which would
    // lose repeated blanks inside strings.
    const std::string_view rest = afterKey < line.size() ? line.substr(afterKey + 1) : std::string_view{};
    if (headerSeen < std::size(header)) {
      if (key != header[headerSeen]) return fail(std::string("expected \"") + header[headerSeen] + "\"");
      ++headerSeen;
      if (key == "version") {
        if (w.size() != 2) return fail("expected: version <build version>");
        r.version = w[1];
      } else if (key == "seed") {
        if (w.size() != 2 || !Number(w[1], r.seed)) return fail("bad seed");
      } else if (key == "date") {
        const auto d = w.size() == 2 ? LocalDate::Parse(w[1]) : std::nullopt;
        if (!d) return fail("bad date (YYYY-MM-DD)");
        r.date = *d;
      } else if (key == "options") {
        const nlohmann::json j = nlohmann::json::parse(rest, nullptr, false);
        // Covers malformed JSON as well, since a discarded value is not an array.
        if (!j.is_array()) return fail("options must be a JSON list of words");
        for (const auto& word : j) {
          if (!word.is_string()) return fail("options must be a JSON list of words");
          r.options.push_back(word.get<std::string>());
        }
      } else if (key == "frames") {
        if (w.size() != 2 || !Number(w[1], r.frames) || r.frames < 1) return fail("bad frame count");
        // Any larger count would need more hash lines than fit in a file of the maximum size.
        if (r.frames > kMaxFrames)
          return fail("frame count " + w[1] + " is more than a replay can hold (" + std::to_string(kMaxFrames) + ")");
      }
      continue;
    }
    if (key == "save") {
      KeyValueStore::Entry e{};
      // Together with the check on input lines, this keeps the body in the order save, input,
      // hash.
      if (!r.events.empty() || !r.hashes.empty()) return fail("save lines come before the input");
      if (!ParseEntry(rest, e)) return fail("bad save entry");
      r.save.push_back(std::move(e));
    } else if (key == "input") {
      ReplayEvent e;
      if (std::string why = ParseEvent(w, e); !why.empty()) return fail(why);
      if (!r.hashes.empty()) return fail("input lines come before the hashes");
      // Relies on the header having been read in full, so r.frames is already set. An input in the
      // last frame itself is allowed.
      if (e.frame > r.frames) return fail("input after the last frame");
      r.events.push_back(std::move(e));
    } else if (key == "hash") {
      ReplayHash h;
      if (w.size() != 3 || !Number(w[1], h.second) || w[2].size() != 16 || !Number(w[2], h.hash, 16))
        return fail("expected: hash <second> <16 hex digits>");
      // The first hash must be for second 1 and each later one for the second after its
      // predecessor, so a gap, a repeat or a swapped pair is caught on its own line.
      if (!r.hashes.empty() ? h.second != r.hashes.back().second + 1 : h.second != 1)
        return fail("hash seconds must run 1, 2, 3, ...");
      r.hashes.push_back(h);
    } else if (key == "end") {
      if (w.size() != 1) return fail("expected: end");
      ended = true;
    } else {
      return fail("unknown record \"" + key + "\"");
    }
  }
  if (lineNo == 0) return fail("empty file");
  // Catches a file cut off between lines, where every line that remains is well formed.
  if (headerSeen < std::size(header) || !ended) return fail("the file ends early (no \"end\" line)");
  // A recording writes a hash for every whole second it ran; a frame count the hashes do not
  // cover would play on unchecked.
  const long seconds = r.frames / kFramesPerSecond;
  // One hash either way is tolerated: 150 frames give 150 / 60 = 2 seconds, so 1 to 3 hashes pass.
  // A run shorter than a second may have none.
  if (static_cast<long>(r.hashes.size()) < seconds - 1 || static_cast<long>(r.hashes.size()) > seconds + 1)
    return fail(std::to_string(r.frames) + " frames need about " + std::to_string(seconds) + " hashes, the file has " +
                std::to_string(r.hashes.size()));
  // A line edited by hand may sit out of order; within a frame the file's order stands.
  std::stable_sort(r.events.begin(), r.events.end(),
                   [](const ReplayEvent& a, const ReplayEvent& b) { return a.frame < b.frame; });
  return r;
}

// Only loads the text; its format is checked by ReplayFile::Parse.
bool ReadReplayText(const std::string& path, std::string& text, std::string& error) {
  return ReadLimitedFile(path, "replay", ReplayFile::kMaxBytes, text, error);
}

// On failure, error names the file as well as the reason given by OutputFile; on success it is
// left untouched.
bool WriteReplayText(const std::string& path, const std::string& text, std::string& error) {
  std::string why;
  if (OutputFile::Write(path, text, why)) return true;
  error = "cannot write replay \"" + path + "\": " + why;
  return false;
}

}  // namespace eng
