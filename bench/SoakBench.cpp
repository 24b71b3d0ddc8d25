// The soak: a thousand autoplay matches in a row through the real run (the same entry as the
// game's `--matches`), on every arena the rotation reaches. Every frame each fighter's position and
// velocity and every shot's position must be finite; no match may be stuck; heap allocations per
// frame and the resident memory are taken per block of matches, to show they stay flat, and the
// peak memory at the end. STICKDUEL_SOAK_MATCHES sets the count (default 1000).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/GameSetup.h"
#include "bench/AllocationCount.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "fighter/PlayerVelocity.h"
#include "match/GameController.h"
#include "match/MapController.h"
#include "match/MapTweener.h"
#include "match/MatchRunner.h"
#include "match/StateHash.h"
#include "platform/app/App.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "weapons/ProjectileHit.h"

namespace {

// Plays a long batch of autoplay matches through the application's own entry point and reports
// whether the run stayed finite, unstuck and flat in memory. The benchmark builds a command line
// and hooks. When the world starts, the hooks create the match runner and then a watch over it.
// The watch samples allocations and positions at each frame end and closes a block of totals after
// a set number of finished matches. Once the application returns, the benchmark reads runner and
// watch for the table, counters and verdict, so both must outlive it.
long ResidentKiB() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Linux gives ru_maxrss in KiB already, so no page conversion is needed. It is the high-water mark
// of the whole process, including whatever ran before the soak.
long PeakKiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

bool Finite(eng::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Watches every frame of the run. A frame's allocations are counted from the end of this watch's
// last look to the start of this one, so its own (the shot list it asks for) are left out.
class SoakWatch : public eng::FrameSystem {
 public:
  // Totals for consecutive matches. The match count and resident size are filled in only when the
  // block closes, so zero matches marks a block still open.
  struct Block {
    long matches = 0, frames = 0, allocations = 0, fightFrames = 0, fightAllocations = 0, residentKiB = 0;
  };

  explicit SoakWatch(const game::MatchRunner& r, long blockSize) : runner(r), blockSize(blockSize) {}

  void EndFrame() override {
    // Read before anything else here can allocate; the matching reading at the end of this method
    // starts the next interval.
    const long game = AllocationCount() - lastCount;
    Block& b = Current();
    ++b.frames;
    b.allocations += game;
    const game::GameController* gc = game::GameController::Find();
    // Menus, pauses and finished or pending results are kept out of the fight figures, which would
    // otherwise mix in their allocations.
    const bool fighting = gc && !gc->startGame && !gc->GameTimeStopped() && !gc->MatchOver() && !gc->LossPending();
    // The frame after one in the fight is measured whole only when both are fight frames.
    if (fighting && wasFighting) {
      ++b.fightFrames;
      b.fightAllocations += game;
    }
    wasFighting = fighting;
    Check();
    if (const game::MapController* mc = game::MapController::Find(); mc && mc->CurrentMapTweener())
      ++arenaFrames[mc->CurrentMapTweener()->GetObject().name];
    const long done = static_cast<long>(runner.Outcomes().size());
    // The outcome count stays the same for many frames, so a block closes only on the frame where
    // it changes. With blocks of 100, the 100th outcome stores the resident size and opens the
    // block for match 101.
    if (done != seenMatches) {
      seenMatches = done;
      if (done % blockSize == 0) {
        Current().matches = blockSize;
        Current().residentKiB = ResidentKiB();
        blocks.emplace_back();
      }
    }
    lastCount = AllocationCount();
  }

  // Starts with one open block, because Current() takes the last element and needs the list to be
  // non-empty.
  std::vector<Block> blocks{Block{}};
  std::map<std::string, long> arenaFrames;
  std::string firstFault;
  long faults = 0;

 private:
  Block& Current() { return blocks.back(); }

  // Counts every fault but describes only the first. The match under way is one past the finished
  // ones: with 41 outcomes it is match 42, and its seed has the same number because the seeds
  // start at 1. A value that stays non-finite is counted again on each frame.
  void Fault(const std::string& what) {
    if (faults++ == 0) {
      const long match = static_cast<long>(runner.Outcomes().size()) + 1;
      firstFault = "match " + std::to_string(match) + " (seed " + std::to_string(match) + "): " + what;
    }
  }

  void Check() {
    if (!eng::World::HasCurrent()) return;
    eng::World& world = eng::World::Current();
    if (game::PlayerManager* pm = game::PlayerManager::Instance()) {
      for (const game::Player* p : pm->Live()) {
        if (!Finite(p->GetTransform().Position().xy()))
          Fault("fighter " + std::to_string(p->playerID) + " at a non-finite position");
        if (p->playerVel && !Finite(p->playerVel->velocity))
          Fault("fighter " + std::to_string(p->playerID) + " with a non-finite velocity");
      }
    }
    for (const game::ProjectileHit* shot : world.FindObjectsOfType<game::ProjectileHit>())
      if (!Finite(shot->GetTransform().Position().xy())) Fault("a shot at a non-finite position");
  }

  const game::MatchRunner& runner;
  long blockSize;
  long seenMatches = 0;
  // Taken when the watch is built, so allocations made during start-up before that are not charged
  // to the first frame.
  long lastCount = AllocationCount();
  bool wasFighting = false;
};

void BM_Soak(benchmark::State& state) {
  namespace fs = std::filesystem;
  const char* env = std::getenv("STICKDUEL_SOAK_MATCHES");
  // An unset, non-numeric, zero or negative value falls back to 1000.
  const long matches = env && std::atol(env) > 0 ? std::atol(env) : 1000;
  // Gives about ten table rows: 1000 matches make blocks of 100. Below ten matches the division
  // gives 0, so the floor of 1 keeps the modulo in the watch valid.
  const long blockSize = std::max(1L, matches / 10);
  // The process id keeps simultaneous runs from sharing a log directory.
  const fs::path dir = fs::temp_directory_path() / ("stickduel-soak-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Static so that the openScene hook can reach the runner without a capture, and so that the
  // results remain readable after RunApp returns.
  static std::unique_ptr<game::MatchRunner> runner;
  static std::unique_ptr<SoakWatch> watch;
  std::FILE* lines = std::tmpfile();
  for (auto _ : state) {
    eng::AppConfig config;
    config.version = "soak";
    config.registerGame = game::RegisterGame;
    config.stateHash = game::StateHash::Compute;
    // Captures locals by reference, which holds because RunApp is called within the same loop
    // body. The runner must exist before the watch, which keeps a reference to it.
    config.onStart = [&](eng::World& world) {
      game::MatchRunner::Settings s;
      s.matches = matches;
      s.limitSeconds = eng::RunOptions().matchLimitSeconds;
      s.firstSeed = 1;
      runner = std::make_unique<game::MatchRunner>(
          world, s, [](eng::World& w) { game::OpenScene(w, "game"); }, lines, nullptr);
      world.AddSystem(runner.get());
      watch = std::make_unique<SoakWatch>(*runner, blockSize);
      world.AddSystem(watch.get());
    };
    config.openScene = [](eng::World&, const std::string&) { runner->Begin(); };
    const std::string count = std::to_string(matches), log = (dir / "log.txt").string();
    std::vector<std::string> words = {"stickduel", "--headless", "--autoplay", "--matches", count, "--seed",
                                      "1",         "--date",     "2026-12-24", "--log",     log};
    // These pointers reach into the strings of words, so that vector must stay alive and unchanged
    // until RunApp returns.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    eng::Log::SetQuiet(true);
    const auto start = std::chrono::steady_clock::now();
    const int code = eng::RunApp(static_cast<int>(argv.size()), argv.data(), config);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    double gameSeconds = 0;
    long won = 0;
    for (const auto& o : runner->Outcomes()) {
      gameSeconds += o.seconds;
      won += o.winner == "human";
    }
    std::printf("soak: %zu matches (%ld won by the human, %ld stuck), exit %d, %.0f game s in %.1f wall s\n",
                runner->Outcomes().size(), won, runner->Stuck(), code, gameSeconds, wall);
    std::printf("soak: %ld non-finite positions%s%s\n", watch->faults, watch->faults ? "; first: " : "",
                watch->firstFault.c_str());
    std::printf("%-12s %10s %14s %14s %14s\n", "matches", "frames", "alloc/frame", "alloc/fight fr", "resident MiB");
    long from = 1;
    for (const SoakWatch::Block& b : watch->blocks) {
      // Leaves out the block that never closed. With 1005 matches and blocks of 100, the last five
      // have no row, though their faults and arena frames still count.
      if (!b.matches) continue;
      const std::string range = std::to_string(from) + "-" + std::to_string(from + b.matches - 1);
      // The frame counts guard both divisions: a block without fight frames prints 0. Resident
      // size is the reading at the block's end, not an average.
      std::printf("%-12s %10ld %14.2f %14.3f %14.1f\n", range.c_str(), b.frames,
                  b.frames ? static_cast<double>(b.allocations) / static_cast<double>(b.frames) : 0,
                  b.fightFrames ? static_cast<double>(b.fightAllocations) / static_cast<double>(b.fightFrames) : 0,
                  static_cast<double>(b.residentKiB) / 1024);
      from += b.matches;
    }
    std::printf("soak: frames per arena:");
    for (const auto& [name, frames] : watch->arenaFrames) std::printf(" %s %ld", name.c_str(), frames);
    std::printf("\nsoak: peak resident memory %.1f MiB\n", static_cast<double>(PeakKiB()) / 1024);
    std::fflush(stdout);

    state.counters["matches"] = static_cast<double>(runner->Outcomes().size());
    state.counters["stuck"] = static_cast<double>(runner->Stuck());
    state.counters["nonfinite"] = static_cast<double>(watch->faults);
    state.counters["arenas"] = static_cast<double>(watch->arenaFrames.size());
    state.counters["game_s_per_wall_s"] = wall > 0 ? gameSeconds / wall : 0;
    state.counters["peak_MiB"] = static_cast<double>(PeakKiB()) / 1024;
    // Comes after the table and counters so that a failed run still prints its figures. A non-zero
    // exit code, a stuck match or one non-finite value is enough to fail.
    if (code != 0 || runner->Stuck() || watch->faults) state.SkipWithError("the soak found a fault (see above)");
    // The watch goes first because it refers to the runner.
    watch.reset();
    runner.reset();
  }
  std::fclose(lines);
  fs::remove_all(dir);
}
// One iteration is already the whole soak; without the fixed count the library could choose to
// repeat it.
BENCHMARK(BM_Soak)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
