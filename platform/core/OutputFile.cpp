// Writing a named output file: through a fresh temporary file and a rename, or directly to a
// device or FIFO.
#include "platform/core/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace eng {
namespace {

std::string Reason(int error) { return std::strerror(error); }

// Every byte, through short writes and signals; 0 or the errno that stopped it.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

bool WriteDirectly(const std::string& path, std::string_view bytes, std::string& error) {
  // Non-blocking, so a FIFO nobody reads fails at once instead of hanging the run's end.
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno == ENXIO ? "it is a pipe nobody reads" : Reason(errno);
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  int failed = WriteAll(fd, bytes);
  if (::close(fd) != 0 && failed == 0) failed = errno;
  if (failed != 0) error = Reason(failed);
  return failed == 0;
}

bool WriteAndRename(const std::string& path, const struct stat* existing, std::string_view bytes, std::string& error) {
  std::string name = path + ".tmp-XXXXXX";
  std::vector<char> pattern(name.begin(), name.end());
  pattern.push_back('\0');
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    error = Reason(errno);
    return false;
  }
  name = pattern.data();
  // mkostemp makes the file for its owner only; the result gets the mode the file had, or the
  // mode any new file of ours gets.
  mode_t mode = 0;
  if (existing) {
    mode = existing->st_mode & 07777;
  } else {
    mode = ::umask(0);
    ::umask(mode);
    mode = 0666 & ~mode;
  }
  int failed = ::fchmod(fd, mode) != 0 ? errno : 0;
  if (failed == 0) failed = WriteAll(fd, bytes);
  if (failed == 0 && ::fsync(fd) != 0) failed = errno;
  if (::close(fd) != 0 && failed == 0) failed = errno;
  // Renamed only onto what was checked: a regular file, or nothing.
  struct stat now {};
  if (failed == 0 && ::lstat(path.c_str(), &now) == 0 && !S_ISREG(now.st_mode)) failed = EEXIST;
  if (failed == 0 && ::rename(name.c_str(), path.c_str()) != 0) failed = errno;
  if (failed != 0) {
    ::unlink(name.c_str());
    error = Reason(failed);
  }
  return failed == 0;
}

}  // namespace

bool OutputFile::Write(const std::string& path, std::string_view bytes, std::string& error) {
  std::string target = path;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    std::error_code ec;
    target = std::filesystem::canonical(path, ec).string();
    if (ec) {
      error = "it is a link to nothing";
      return false;
    }
  }
  if (::lstat(target.c_str(), &st) != 0) {
    if (errno != ENOENT) {
      error = Reason(errno);
      return false;
    }
    return WriteAndRename(target, nullptr, bytes, error);
  }
  if (S_ISREG(st.st_mode)) return WriteAndRename(target, &st, bytes, error);
  if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) return WriteDirectly(target, bytes, error);
  error = S_ISDIR(st.st_mode)   ? "it is a folder"
          : S_ISBLK(st.st_mode) ? "it is a block device"
                                : "it is not a file that can be written";
  return false;
}

}  // namespace eng
