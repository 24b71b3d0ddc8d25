// The record of one run, enough to play it again: the seed, the date, the build's version, the
// command-line options that change the game, the save it started from, every input event with the
// frame it was applied in, and the state hash at each second. docs/replay.md gives the format.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Calendar.h"
#include "platform/store/KeyValueStore.h"

namespace eng {

struct ReplayEvent {
  // Pointer positions are logical screen pixels (origin top-left), so a replay does not depend on
  // the window's size; Release is the focus loss that lets go of every key and button.
  enum class Kind { Key, PointerDown, PointerUp, PointerMove, Click, Release };
  long frame = 0;  // 1-based: the frame at whose start the event is applied
  Kind kind = Kind::Key;
  bool down = false;  // keys
  std::string name;   // key name or widget path
  int finger = 0;     // pointers; the mouse is -1
  float x = 0, y = 0;
};

struct ReplayHash {
  long second = 0;
  uint64_t hash = 0;
};

struct ReplayFile {
  static constexpr int kFormat = 1;
  // Big enough for hours of play with a key every few frames; anything larger is not a replay.
  static constexpr size_t kMaxBytes = 16u << 20;
  static constexpr long kFramesPerSecond = 60;
  // A run writes one hash line ("hash <second> <16 hex digits>", 24 bytes at least) per second, so
  // a file of kMaxBytes cannot have recorded more frames than this.
  static constexpr long kMaxFrames = static_cast<long>(kMaxBytes / 24 + 1) * kFramesPerSecond;

  std::string version;
  uint64_t seed = 0;
  LocalDate date;
  std::vector<std::string> options;  // command-line words, as given
  long frames = 0;                   // the run's length; frames are 1/60 s
  std::vector<KeyValueStore::Entry> save;
  std::vector<ReplayEvent> events;  // in frame order (sorted when read)
  std::vector<ReplayHash> hashes;   // in second order

  std::string Format() const;
  // Fails with "line N: ..." for a malformed or truncated file. A file of another format or build
  // version parses (the caller refuses it with the versions named).
  static std::optional<ReplayFile> Parse(std::string_view text, std::string& error, int* format = nullptr);
  // The first line of a replay; what a file of another format starts with too.
  static constexpr std::string_view kMagic = "stickduel-replay";
};

// The text of the file at `path`: a regular file of at most ReplayFile::kMaxBytes; otherwise false
// with the reason in `error`.
bool ReadReplayText(const std::string& path, std::string& text, std::string& error);
// Atomically (a fresh temp file, then a rename), so an interrupted run never leaves half a replay;
// see OutputFile for devices, FIFOs and links.
bool WriteReplayText(const std::string& path, const std::string& text, std::string& error);

// The hash as written in the file: 16 lower-case hex digits.
std::string HashText(uint64_t hash);

}  // namespace eng
