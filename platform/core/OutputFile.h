// Writing a file the player named on the command line (a dump, a replay, a picture) without ever
// leaving half a file, following a link planted beside it, or turning a device into a file.
#pragma once
#include <string>
#include <string_view>

namespace eng {

class OutputFile {
 public:
  // A regular file or a missing one gets `bytes` all at once: they go to a new temporary file
  // beside it (a unique name, created exclusively, so nothing waiting under that name is followed
  // or overwritten) that is then renamed over it; on failure nothing is left behind. A character
  // device or a FIFO (/dev/null, a pipe with a reader) is written directly, never replaced. A
  // folder, a block device, a socket or a FIFO nobody reads is refused. A link named as the path
  // is followed to the file it names. False with the reason (one line) in `error`.
  static bool Write(const std::string& path, std::string_view bytes, std::string& error);
};

}  // namespace eng
