// The debug log: one "[level] text" line per message, to stderr, an optional file and an optional test sink.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// Safe to call from any thread (the background scene loader logs too); lines never interleave.
class Log {
 public:
  static void Info(std::string_view text);
  static void Warn(std::string_view text);
  static void Error(std::string_view text);
  // Also writes every line to this file, creating its folders; an empty path stops file logging.
  // Each call starts the file afresh and keeps what it held as `<path>.1` (the run before), so the log
  // never grows across runs; within a run it stops near maxBytes with one line saying so.
  static constexpr long kMaxFileBytes = 16L << 20;
  static void SetFile(const std::string& path, long maxBytes = kMaxFileBytes);
  // Silences stderr only; the file and the sink keep receiving lines (tests run quiet).
  static void SetQuiet(bool quiet);
  // The sink gets the level ("info", "warn", "error") and the text without the prefix. It runs under
  // the log's lock, so it must not log itself. An empty function removes it.
  static void SetSink(std::function<void(std::string_view level, std::string_view line)> sink);
};

}  // namespace eng
