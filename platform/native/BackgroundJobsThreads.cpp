// The threaded form (the native builds).
#include "platform/core/BackgroundJobs.h"

namespace eng {

BackgroundJobs::~BackgroundJobs() {
  for (std::thread& t : threads) t.join();
}

void BackgroundJobs::Start(std::function<void()> job) { threads.emplace_back(std::move(job)); }

void BackgroundJobs::RunDue() {}

}  // namespace eng
