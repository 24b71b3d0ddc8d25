// How the run's frames are driven. On the desktop a loop calls them; in a page the browser calls
// one per animation frame after the start-up has returned to it, so whatever a frame uses must
// live on the heap, never on the start-up's stack.
#pragma once
#include <functional>

namespace eng {

class FrameLoop {
 public:
  // Calls frame() until it returns false, then returns finish(). `paced` keeps the desktop loop
  // to Time::targetFrameRate where vsync does not (the page's frames are paced by the browser).
  // In a page it never returns: the run ends inside the last frame, with finish().
  static int Run(std::function<bool()> frame, std::function<int()> finish, bool paced);
};

}  // namespace eng
