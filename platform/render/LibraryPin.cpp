// Pinning is a dlopen of an already loaded library with RTLD_NODELETE: it loads nothing new,
// and the library's later dlclose calls leave it mapped.
#include "platform/render/detail/LibraryPin.h"

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace eng::detail {

std::set<std::string> LibraryPin::Loaded() {
  std::set<std::string> paths;
#if defined(__linux__)
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && *info->dlpi_name) static_cast<std::set<std::string>*>(out)->insert(info->dlpi_name);
        return 0;
      },
      &paths);
#endif
  return paths;
}

void LibraryPin::PinLoadedSince(const std::set<std::string>& before) {
#if defined(__linux__)
  for (const std::string& path : Loaded()) {
    if (before.count(path)) continue;
    // The handle is dropped on purpose: the reference it holds is the pin.
    dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
#else
  (void)before;
#endif
}

void LibraryPin::Pin(const char* path) {
#if defined(__linux__)
  if (path && *path) dlopen(path, RTLD_NOW | RTLD_NODELETE);
#else
  (void)path;
#endif
}

}  // namespace eng::detail
