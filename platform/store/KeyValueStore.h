// The player's saved state: typed values under UTF-8 keys in one SQLite file that survives kills.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Reads come from an in-memory copy; writes land there at once and join the frame's transaction.
// Used from the main thread only.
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

  // Opens (creating if missing) the database at `path`. A file that cannot be used is set aside as
  // `<path>.corrupt-<timestamp>` and the store starts empty; it never throws for a bad file.
  explicit KeyValueStore(std::string path);
  ~KeyValueStore();  // commits and closes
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

  // Ends the frame's transaction, if any write opened one.
  void Commit();
  // Commit, then fold the write-ahead log into the main file and sync it (quit, app to background).
  void Flush();
  // Runs SQLite's full integrity check on the open file; false when no file is open.
  bool CheckIntegrity();

  std::vector<Entry> All() const;  // sorted by key (byte order), for debug dumps
  const std::string& Path() const;
  bool RecoveredFromCorruption() const;  // true when the file was set aside at open

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace eng
