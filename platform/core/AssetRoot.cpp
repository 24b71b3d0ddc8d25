// The asset folder lookup: environment, next to the executable, installed share folder.
#include "platform/core/AssetRoot.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace eng {

namespace fs = std::filesystem;

std::vector<std::string> AssetRoot::Candidates(const std::string& binaryDir) {
  const fs::path bin(binaryDir);
  return {(bin / "assets").lexically_normal().string(), (bin / kInstalledFromBinary).lexically_normal().string()};
}

std::string AssetRoot::Find(const std::string& binaryDir) {
  if (binaryDir.empty()) return {};
  for (const std::string& dir : Candidates(binaryDir)) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return dir;
  }
  return {};
}

std::string AssetRoot::Dir() {
  if (const char* env = std::getenv(kEnvironment); env && *env) return env;
  // The executable does not move while it runs: look once.
  static const std::string found = [] {
    std::string binaryDir;
    if (char* base = SDL_GetBasePath()) {
      binaryDir = base;
      SDL_free(base);
    }
    std::string dir = Find(binaryDir);
    return dir.empty() ? std::string("assets") : dir;
  }();
  return found;
}

std::string AssetRoot::Resolve(std::string_view relative) {
  const fs::path p{std::string(relative)};
  if (p.is_absolute()) return p.string();
  return (fs::path(Dir()) / p).string();
}

}  // namespace eng
