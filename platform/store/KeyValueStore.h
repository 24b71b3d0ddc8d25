// The player's saved state: typed values under UTF-8 keys in one SQLite file that survives kills.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Reads come from an in-memory copy; writes land there at once and reach the file at the end of the
// frame. Used from the main thread only.
class KeyValueStore {
 public:
  enum class Type { Int, Float, String };
  struct Entry {
    std::string key;
    Type type;
    int intValue;
    float floatValue;
    std::string stringValue;
  };

  // Opens (creating if missing) the database at `path`, and never throws for a bad file. Nothing is
  // written to an existing file before it is known to be a save of ours. A file SQLite cannot read as
  // one is set aside, byte for byte, as `<path>.corrupt-<timestamp>` and the store starts empty; a
  // save that cannot be written is used read-only and left where it is.
  explicit KeyValueStore(std::string path);
  ~KeyValueStore();  // writes what is pending (waiting a while for a lock) and closes
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Absent keys and keys holding another type read as `def`; reads never write.
  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0) const;
  std::string GetString(std::string_view key, std::string_view def = {}) const;
  bool HasKey(std::string_view key) const;
  std::optional<Type> TypeOf(std::string_view key) const;

  // A write replaces the key's value and type.
  void SetInt(std::string_view key, int v);
  void SetFloat(std::string_view key, float v);
  void SetString(std::string_view key, std::string_view v);

  // Writes the changes made since the last commit in one transaction. When another program holds the
  // file locked, it waits a millisecond or two at most and keeps the changes pending for the next call.
  // True when this call wrote changes to the file.
  bool Commit();
  // Commit, waiting up to a few seconds for a lock, then fold the write-ahead log into the main file
  // (quit, app to background).
  void Flush();
  // Runs SQLite's full integrity check on the open file; false when no file is open.
  bool CheckIntegrity();

  std::vector<Entry> All() const;  // sorted by key (byte order), for debug dumps
  const std::string& Path() const;
  bool RecoveredFromCorruption() const;  // true when the file was set aside at open
  // False when changes live in this run's memory only: the save is read-only, or no file could be
  // opened. The game tells the player that progress will not be saved.
  bool SavesToDisk() const;
  // Changes not yet in the file (a locked database); zero when the store does not save.
  size_t PendingWrites() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace eng
