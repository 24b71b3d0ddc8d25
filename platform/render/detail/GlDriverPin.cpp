// Pinning Mesa's libraries with RTLD_NODELETE in sanitizer builds.
#include "platform/render/detail/GlDriverPin.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <string_view>
#include <vector>
#endif

namespace eng::detail {

#if defined(__SANITIZE_ADDRESS__)
namespace {

// The same names as tools/lsan.supp: the driver's own libraries, never SDL's or ours.
bool IsDriverLibrary(std::string_view path) {
  for (std::string_view part : {"libEGL_mesa", "libGLX_mesa", "libgallium", "_dri.so", "libglapi", "libLLVM"})
    if (path.find(part) != std::string_view::npos) return true;
  return false;
}

}  // namespace

void GlDriverPin::KeepLoaded() {
  std::vector<std::string> paths;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && IsDriverLibrary(info->dlpi_name))
          static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
        return 0;
      },
      &paths);
  // Outside the iteration, which holds the loader's lock. The handles are never closed on purpose.
  for (const std::string& path : paths) dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void GlDriverPin::KeepLoaded() {}
#endif

}  // namespace eng::detail
