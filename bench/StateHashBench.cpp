// What recording costs in a live match: the state hash taken once per second of play, timed on its
// own, and a minute of the match stepped with the recorder taking it, as game seconds per wall
// second (the speed a replay or the match runner plays at on one core).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/BenchMatch.h"
#include "match/StateHash.h"
#include "platform/app/ReplaySession.h"

namespace {

void BM_RecordedMatch(benchmark::State& state) {
  BenchMatch m("stickduel-bench-hash.sqlite", 3);
  if (!m.LoadError().empty()) {
    state.SkipWithError("game data did not load");
    return;
  }
  m.Open();
  eng::ReplaySession recorder(m.world, eng::ReplaySession::Mode::Record, {}, game::StateHash::Compute);
  m.world.AddSystem(&recorder);
  const auto step = [&] { m.Frame(BenchMatch::Human::RunsAndFires); };
  m.StartFight(BenchMatch::Human::RunsAndFires);
  double hashSeconds = 0, playSeconds = 0;
  long hashes = 0;
  const long framesPerRun = 60 * 60;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(game::StateHash::Compute(m.world));
    hashSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++hashes;
    start = std::chrono::steady_clock::now();
    for (long i = 0; i < framesPerRun; ++i) step();
    playSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["hash_us"] = hashes ? hashSeconds / static_cast<double>(hashes) * 1e6 : 0;
  state.counters["game_s_per_wall_s"] =
      playSeconds > 0 ? static_cast<double>(hashes * framesPerRun) / 60.0 / playSeconds : 0;
  state.counters["hashes_recorded"] = static_cast<double>(recorder.File().hashes.size());
  m.world.RemoveSystem(&recorder);
}
BENCHMARK(BM_RecordedMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
