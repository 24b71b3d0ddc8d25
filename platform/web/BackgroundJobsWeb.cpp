// The page has no threads: a job runs at the start of a later frame, on the main thread, one a
// frame, so the loading screen keeps drawing between them.
#include "platform/core/BackgroundJobs.h"

namespace eng {

BackgroundJobs::~BackgroundJobs() = default;

void BackgroundJobs::Start(std::function<void()> job) { queued.push_back(std::move(job)); }

void BackgroundJobs::RunDue() {
  if (queued.empty()) return;
  std::function<void()> job = std::move(queued.front());
  queued.erase(queued.begin());
  job();
}

}  // namespace eng
