// Private to the renderer: in sanitizer builds, keeps the GL driver's libraries loaded to the end of
// the process. SDL unloads the driver when its window goes; the driver keeps caches in its own
// globals and does not free them on unload, so LeakSanitizer (which checks at exit) would see them
// as leaks with no library to name. Pinned, that memory stays reachable and any real driver leak
// carries the library's name, which tools/lsan.supp can match. Does nothing in other builds.
#pragma once

namespace eng::detail {

class GlDriverPin {
 public:
  // Pins the driver libraries loaded so far; call once a renderer exists.
  static void KeepLoaded();
};

}  // namespace eng::detail
