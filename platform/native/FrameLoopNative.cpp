// The desktop's frame loop: as fast as asked headless, else paced to the target frame rate.
#include <SDL.h>

#include <chrono>

#include "platform/app/FrameLoop.h"
#include "platform/core/Time.h"

namespace eng {

int FrameLoop::Run(std::function<bool()> frame, std::function<int()> finish, bool paced) {
  for (;;) {
    const auto start = std::chrono::steady_clock::now();
    if (!frame()) break;
    if (paced && Time::targetFrameRate > 0) {
      const auto budget = std::chrono::duration<double>(1.0 / Time::targetFrameRate);
      const auto spent = std::chrono::steady_clock::now() - start;
      if (spent < budget)
        SDL_Delay(static_cast<Uint32>(std::chrono::duration<double, std::milli>(budget - spent).count()));
    }
  }
  return finish();
}

}  // namespace eng
