// The seedable random source (PCG32), with draws that give the same numbers on every platform: one
// stream for the game and one for what is only seen or heard.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math/Vector.h"

namespace eng {

class Rng {
 public:
  explicit Rng(uint64_t seed = 0x853c49e6748fea9bULL, uint64_t seq = 0xda3e39cb94b95bdbULL);
  // The reference seeding: `seq` picks one of 2^63 independent streams.
  void Seed(uint64_t seed, uint64_t seq = 54);
  uint32_t NextU32();
  // Uniform in [lo, hiExclusive) with no modulo bias; lo when the range is empty.
  int Range(int lo, int hiExclusive);
  // Uniform in [lo, hiInclusive], both ends reachable; lo when hi <= lo.
  float Range(float lo, float hiInclusive);
  float Value();  // [0, 1] inclusive
  Vec3 OnUnitSphere();
  Vec2 InsideUnitCircle();
  Vec2 OnUnitCircle();
  template <class T>
  void Shuffle(std::vector<T>& items);
  // The process-wide instance the game draws from; the command line's --seed seeds it.
  static Rng& Global();
  // Draws that change only what is drawn or heard (particles, number jitter, taunts, music, the
  // loading bar) come from this second stream, so adding or removing an effect never shifts a
  // match: replays and the state hash depend on Global alone.
  static Rng& Cosmetic();
  // Seeds both streams from one run seed; they never share a sequence.
  static void SeedRun(uint64_t seed);
  // The generator's position in its stream, for the state hash (the stream itself is fixed by
  // the seeding).
  uint64_t State() const { return state; }

 private:
  uint64_t state = 0;
  uint64_t increment = 1;  // must stay odd, it selects the stream
};

template <class T>
void Rng::Shuffle(std::vector<T>& items) {
  using std::swap;
  for (std::size_t i = items.size(); i > 1; --i) {
    std::size_t j = static_cast<std::size_t>(Range(0, static_cast<int>(i)));
    swap(items[i - 1], items[j]);
  }
}

}  // namespace eng
