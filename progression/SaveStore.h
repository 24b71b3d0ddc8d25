// Access to the run's key-value store with the saved-state conventions, for every class that owns
// saved keys: defaults without a store, booleans as 1 and 0, range-checked reads of counted values.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {
class KeyValueStore;
}

namespace game {

class SaveStore {
 public:
  SaveStore() = delete;

  // Without an installed store reads give the default and writes are dropped, with one error line
  // each time the store goes missing. Booleans are 1 and 0; only a stored 1 reads as true.
  static int ReadInt(std::string_view key, int def);
  static void WriteInt(std::string_view key, int v);
  static float ReadFloat(std::string_view key, float def);
  static void WriteFloat(std::string_view key, float v);
  static std::string ReadString(std::string_view key, std::string_view def);
  static void WriteString(std::string_view key, std::string_view v);
  static bool ReadBool(std::string_view key, bool def);
  static void WriteBool(std::string_view key, bool v);

  // Reads of numbers the game counts, indexes or computes with. A stored value outside lo..hi (a
  // damaged or edited save) reads as the nearest bound, a NaN as the default; each key warns once
  // per store.
  static int ReadIntInRange(std::string_view key, int def, int lo, int hi);
  static float ReadFloatInRange(std::string_view key, float def, float lo, float hi);
  // A stored position of a list of listSize entries; anything else reads as 0, the first entry,
  // with one warning per store.
  static int ReadIndexOrFirst(std::string_view key, size_t listSize);
  // Bound of currencies and counters that have no natural limit: beyond anything play reaches, and
  // far enough below the int limit that adding a reward or a count to it cannot overflow.
  static constexpr int kMaxCount = 1'000'000'000;

  // False when this run's progress stays in memory (a read-only save, or none could be opened): a
  // screen can tell the player so. The store has logged it already.
  static bool ProgressSaved();

 private:
  static eng::KeyValueStore* Store();
  static inline bool missingStoreReported = false;
};

}  // namespace game
