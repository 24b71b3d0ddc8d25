// The page's frame loop: the browser calls a frame each animation frame. The start-up's stack
// is gone by then; the two functions live on the heap.
#include <emscripten.h>

#include <functional>
#include <memory>

#include "platform/app/FrameLoop.h"

namespace eng {
namespace {

struct Frames {
  std::function<bool()> frame;
  std::function<int()> finish;
};

void OneFrame(void* arg) {
  auto* frames = static_cast<Frames*>(arg);
  // Browsers stop animation frames in a hidden page, but not all of them and not at once: the
  // game stands still while hidden whatever the browser does (its clock skips the gap on return,
  // a frame's step being capped).
  if (EM_ASM_INT({ return document.hidden ? 1 : 0; })) return;
  if (frames->frame()) return;
  emscripten_cancel_main_loop();
  const int code = frames->finish();
  delete frames;
  EM_ASM(
      {
        if (Module.stickduelPage) Module.stickduelPage.ended($0);
      },
      code);
}

}  // namespace

int FrameLoop::Run(std::function<bool()> frame, std::function<int()> finish, bool) {
  auto* frames = new Frames{std::move(frame), std::move(finish)};
  // 0: every animation frame; 1: leave the start-up here instead of returning into it.
  emscripten_set_main_loop_arg(OneFrame, frames, 0, 1);
  return 0;
}

}  // namespace eng
