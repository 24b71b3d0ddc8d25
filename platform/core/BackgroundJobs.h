// Work handed off so that frames keep coming while it runs (a scene's preparation): each job on a
// thread of its own where the platform has threads; where it has none (the page), in the next
// frame on the main thread, one job a frame.
#pragma once
#include <functional>
#include <thread>
#include <vector>

namespace eng {

class BackgroundJobs {
 public:
  BackgroundJobs() = default;
  BackgroundJobs(const BackgroundJobs&) = delete;
  BackgroundJobs& operator=(const BackgroundJobs&) = delete;
  ~BackgroundJobs();  // waits for the jobs still running; queued ones are dropped

  void Start(std::function<void()> job);
  // Once a frame on the main thread: runs the next queued job where jobs are not threads.
  void RunDue();

 private:
  std::vector<std::thread> threads;
  std::vector<std::function<void()>> queued;
};

}  // namespace eng
