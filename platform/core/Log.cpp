// The debug log's single shared state and the line writer behind Log::Info/Warn/Error.
#include "platform/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace eng {
namespace {

struct LogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  long fileBytes = 0;
  long maxFileBytes = Log::kMaxFileBytes;
  bool quiet = false;
  std::function<void(std::string_view, std::string_view)> sink;
};

// Never destroyed on purpose: static destructors elsewhere may still log during shutdown.
LogState& State() {
  static LogState* state = new LogState;
  return *state;
}

long WriteLine(std::FILE* out, std::string_view level, std::string_view text) {
  std::fputc('[', out);
  std::fwrite(level.data(), 1, level.size(), out);
  std::fputs("] ", out);
  std::fwrite(text.data(), 1, text.size(), out);
  std::fputc('\n', out);
  // Flushed per line so the tail of the log survives a crash.
  std::fflush(out);
  return static_cast<long>(level.size() + text.size() + 4);
}

void Write(std::string_view level, std::string_view text) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.quiet) WriteLine(stderr, level, text);
  if (state.file) {
    state.fileBytes += WriteLine(state.file, level, text);
    // A run stuck logging every frame must not fill the phone; the start of the story is the useful part.
    if (state.fileBytes >= state.maxFileBytes) {
      WriteLine(state.file, "warn", "Log: the file reached its size limit; later lines go to stderr only");
      std::fclose(state.file);
      state.file = nullptr;
    }
  }
  if (state.sink) state.sink(level, text);
}

}  // namespace

void Log::Info(std::string_view text) { Write("info", text); }
void Log::Warn(std::string_view text) { Write("warn", text); }
void Log::Error(std::string_view text) { Write("error", text); }

void Log::SetFile(const std::string& path, long maxBytes) {
  std::FILE* opened = nullptr;
  if (!path.empty()) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  }
  LogState& state = State();
  {
    std::lock_guard lock(state.mutex);
    if (state.file) std::fclose(state.file);
    state.file = nullptr;
    if (!path.empty()) {
      // The run before stays readable beside the new log (a player reporting a crash sends both).
      // Only a file is moved: a folder or a device given as the log path stays where it is.
      std::error_code ec;
      if (std::filesystem::is_regular_file(path, ec)) std::filesystem::rename(path, path + ".1", ec);
      opened = std::fopen(path.c_str(), "w");
    }
    state.file = opened;
    state.fileBytes = 0;
    state.maxFileBytes = maxBytes;
  }
  if (!path.empty() && !opened) Error("Log: cannot open log file " + path);
}

void Log::SetQuiet(bool quiet) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.quiet = quiet;
}

void Log::SetSink(std::function<void(std::string_view, std::string_view)> sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sink = std::move(sink);
}

}  // namespace eng
