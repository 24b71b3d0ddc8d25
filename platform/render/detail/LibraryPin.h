// Keeps the shared libraries a GL start-up loaded (EGL, its vendor, the Mesa driver, LLVM)
// mapped until the process exits (private to the renderer).
//
// SDL unloads EGL whenever its video subsystem stops, which every renderer does on
// destruction. Mesa's EGL vendor and driver keep a few KB reachable only from their own
// globals and never free them, so each unload orphans that memory. LeakSanitizer then
// reports it from an unloaded ("unknown") module, which no suppression can name; and every
// new renderer would pay the libraries' loading again (LLVM alone is large).
#pragma once
#include <set>
#include <string>

namespace eng::detail {

class LibraryPin {
 public:
  // Paths of the shared objects mapped now.
  static std::set<std::string> Loaded();
  // Marks every library mapped now but not in `before` as never to be unloaded.
  static void PinLoadedSince(const std::set<std::string>& before);
  // Loads `path` (a name the loader searches for, or a path) never to be unloaded; nothing
  // when it does not exist. For a library that a failing start-up would load and drop again
  // before PinLoadedSince could see it.
  static void Pin(const char* path);
};

}  // namespace eng::detail
