// Private to the store: decides, without writing a byte to it, whether an existing file is a save of
// ours, and moves a file that is not out of the way together with its journal files.
#pragma once
#include <sqlite3.h>

#include <string>
#include <string_view>

namespace eng::detail {

inline std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
              : std::string_view();
}

struct SaveCheck {
  enum class Verdict {
    Ours,        // a save of ours, or an empty database
    NotOurs,     // damaged, not a database, or another program's database
    CannotTell,  // locked, unreadable for want of permission, out of memory: says nothing about the file
  };
  Verdict verdict = Verdict::CannotTell;
  std::string reason;
  bool hasPrefsTable = false;  // false for an empty database, which becomes ours by creating the table
  bool needsWriter = false;    // a hot rollback journal: only a writable connection can read the file
};

class SaveFile {
 public:
  // Inspects the file through a read-only connection of its own, which leaves the main file as it was.
  static SaveCheck Inspect(const std::string& path);
  // The same checks on a connection already open.
  static SaveCheck Inspect(sqlite3* db);
  // Opens a file that is not Writable. A read-only connection to a WAL file would make its -wal and
  // -shm with the file's own read-only permissions, and left behind they would keep the save
  // read-only after the player makes it writable again; with no log content to read, the main file
  // is the whole save, so it is opened as immutable and nothing is made beside it.
  static int OpenReadOnly(const std::string& path, sqlite3** db);
  // Shared: an ordinary read-only connection, which reads through another program's write lock.
  // Immutable: the file as it stands, with no locks and nothing made beside it.
  enum class ReadMode { Shared, Immutable };
  static int OpenReadOnly(const std::string& path, ReadMode mode, sqlite3** db);
  // A file this process may write and whose permissions ask for writes: a save marked read-only is
  // kept read-only even for a user who could override that.
  static bool Writable(const std::string& path);
  // Renames the file and its -wal and -shm to a fresh `.corrupt-<timestamp>` name; empty when it can't.
  static std::string SetAside(const std::string& path);
  // Whether an SQLite result code blames the file's contents (as opposed to locks, permissions, memory).
  static bool BlamesTheFile(int rc);
};

}  // namespace eng::detail
