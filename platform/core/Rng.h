// The one seedable random source (PCG32), with draws that give the same numbers on every platform.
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
