// stderr pointed at /dev/null and back, by file descriptor, so C libraries writing with
// fprintf or write(2) are silenced alike.
#include "platform/core/MutedStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace eng {

MutedStderr::MutedStderr() {
  std::fflush(stderr);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return;
  saved = ::dup(STDERR_FILENO);
  if (saved >= 0 && ::dup2(null, STDERR_FILENO) < 0) {
    ::close(saved);
    saved = -1;
  }
  ::close(null);
}

MutedStderr::~MutedStderr() {
  if (saved < 0) return;
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
}

}  // namespace eng
