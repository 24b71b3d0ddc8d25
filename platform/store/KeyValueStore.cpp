// SQLite behind KeyValueStore: opening with recovery, loading into the cache, and per-frame commits
// that outlast a locked file.
#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>

#include "platform/core/BitCast.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/store/detail/SaveFile.h"

namespace eng {
namespace fs = std::filesystem;
using detail::ColumnText;
using detail::SaveCheck;
using detail::SaveFile;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN ('int','float','string')), value)";

// Start-up may wait for a lock (a sqlite3 shell reading the save); a frame may not.
constexpr int kOpenWaitMs = 2000;
constexpr int kFrameWaitMs = 2;
// Quitting and going to the background are the last chances to write; a phone gives a few seconds.
constexpr int kFlushWaitMs = 4000;
// Folding the log into the main file waits for readers; it is only tidying, so it gives up soon.
constexpr int kCheckpointWaitMs = 100;

const char* TypeName(KeyValueStore::Type type) {
  switch (type) {
    case KeyValueStore::Type::Int:
      return "int";
    case KeyValueStore::Type::Float:
      return "float";
    case KeyValueStore::Type::String:
      return "string";
  }
  return "string";
}

std::optional<KeyValueStore::Type> TypeFromName(std::string_view name) {
  if (name == "int") return KeyValueStore::Type::Int;
  if (name == "float") return KeyValueStore::Type::Float;
  if (name == "string") return KeyValueStore::Type::String;
  return std::nullopt;
}

bool IsLock(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

}  // namespace

struct KeyValueStore::Impl {
  struct Value {
    Type type = Type::Int;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    bool pending = false;  // changed since the last commit that reached the file
  };
  using Cache = std::map<std::string, Value, std::less<>>;

  enum class Outcome { Ok, BadFile, Unavailable };
  struct OpenResult {
    Outcome outcome;
    std::string reason;
  };

  std::string path;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  // Transparent comparator: lookups by string_view allocate nothing, so per-frame reads are free.
  Cache cache;
  // Map nodes never move, so the queue of changed keys holds them directly and allocates nothing
  // once it has grown to the busiest frame's size.
  std::vector<Cache::value_type*> pending;
  bool recovered = false;
  bool readOnly = false;
  // A lock or a full disk would otherwise log on every frame for as long as it lasts.
  bool stallLogged = false;
  std::string lastFailure;
  bool flushTimedOut = false;

  const Value* Find(std::string_view key) const {
    auto it = cache.find(key);
    return it == cache.end() ? nullptr : &it->second;
  }

  OpenResult Failure(int rc) const {
    return {SaveFile::BlamesTheFile(rc) ? Outcome::BadFile : Outcome::Unavailable,
            db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
  }

  static OpenResult FromCheck(const SaveCheck& check) {
    switch (check.verdict) {
      case SaveCheck::Verdict::Ours:
        return {Outcome::Ok, {}};
      case SaveCheck::Verdict::NotOurs:
        return {Outcome::BadFile, check.reason};
      case SaveCheck::Verdict::CannotTell:
        break;
    }
    return {Outcome::Unavailable, check.reason};
  }

  // Nothing is written to an existing file until it has been read as a save of ours: a foreign or
  // damaged file must be set aside exactly as it was found.
  OpenResult Open() {
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    const bool existed = fs::exists(path, ec);
    // A pipe would block the first read for ever, and a device would get a journal made beside it;
    // neither is a save to open or to set aside. A folder is left to SQLite, which refuses it.
    if (existed && !fs::is_regular_file(path, ec) && !fs::is_directory(path, ec))
      return {Outcome::Unavailable, "not a regular file"};
    SaveCheck check;
    check.verdict = SaveCheck::Verdict::Ours;
    if (existed) {
      check = SaveFile::Inspect(path);
      if (check.verdict != SaveCheck::Verdict::Ours && !check.needsWriter) return FromCheck(check);
    }
    const bool writable = !existed || SaveFile::Writable(path);
    int rc = writable ? sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
                      : SaveFile::OpenReadOnly(path, &db);
    if (rc != SQLITE_OK) return Failure(rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenWaitMs);
    if (check.needsWriter) {
      // Only a writer could roll back the journal a crashed writer left; that restores the file's
      // own last commit, and then it can be read.
      check = SaveFile::Inspect(db);
      if (check.verdict != SaveCheck::Verdict::Ours) return FromCheck(check);
    }
    readOnly = sqlite3_db_readonly(db, "main") == 1;
    if (!readOnly) {
      // WAL keeps each commit atomic under a kill; NORMAL sync skips the per-commit fsync (a commit
      // per frame) and only risks the last commits on power loss, never consistency.
      std::string mode;
      if ((rc = QueryText("PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return Failure(rc);
      if (mode != "wal") Log::Warn("KeyValueStore: " + path + " uses journal mode " + mode + ", not wal");
      if ((rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return Failure(rc);
      if (!check.hasPrefsTable && (rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return Failure(rc);
      if ((rc = Prepare("INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", upsert)) != SQLITE_OK ||
          (rc = Prepare("BEGIN IMMEDIATE", begin)) != SQLITE_OK || (rc = Prepare("COMMIT", commit)) != SQLITE_OK ||
          (rc = Prepare("ROLLBACK", rollback)) != SQLITE_OK)
        return Failure(rc);
    } else if (!check.hasPrefsTable) {
      return {Outcome::Ok, {}};  // an empty read-only database: nothing to load
    }
    return Load();
  }

  // The save could not be opened for writing: its folder is read-only (no journal can be made
  // beside it) or another program held it locked through the whole wait. It is still the player's
  // save, so it is read through a read-only connection, which needs neither, and played from.
  OpenResult OpenForReading() {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return {Outcome::Unavailable, "not a regular file"};
    OpenResult result = ReadWith(SaveFile::ReadMode::Shared);
    // A read-only connection to a WAL file needs its -shm; in a folder nobody may write, no writer
    // can be changing the file either, so it is read as it stands.
    if (result.outcome != Outcome::Ok) result = ReadWith(SaveFile::ReadMode::Immutable);
    return result;
  }

  OpenResult ReadWith(SaveFile::ReadMode mode) {
    Close();
    cache.clear();
    readOnly = true;
    const int rc = SaveFile::OpenReadOnly(path, mode, &db);
    if (rc != SQLITE_OK) return Failure(rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenWaitMs);
    const SaveCheck check = SaveFile::Inspect(db);
    if (check.verdict != SaveCheck::Verdict::Ours) return FromCheck(check);
    return check.hasPrefsTable ? Load() : OpenResult{Outcome::Ok, {}};
  }

  // First column of the first row (empty when there is none), or the SQLite error code.
  int QueryText(const char* sql, std::string& out) const {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(statement);
      out = rc == SQLITE_ROW ? std::string(ColumnText(statement, 0)) : std::string();
      rc = rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    sqlite3_finalize(statement);
    return rc;
  }

  int Prepare(const char* sql, sqlite3_stmt*& statement) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  }

  // Rows a tool wrote with a value that doesn't fit their type are skipped, not fatal: the rest of
  // the save is still good.
  OpenResult Load() {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &statement, nullptr);
    int skipped = 0;
    std::string firstSkipped;
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
      rc = SQLITE_OK;
      const std::optional<Type> type = TypeFromName(ColumnText(statement, 1));
      std::optional<Value> value;
      // Keys and strings are UTF-8 everywhere they go (the dump, a replay); a tool's other bytes are
      // malformed like a value of the wrong type.
      if (sqlite3_column_type(statement, 0) != SQLITE_NULL && type && IsValidUtf8(ColumnText(statement, 0)))
        value = ReadValue(statement, *type);
      if (value) {
        cache.insert_or_assign(std::string(ColumnText(statement, 0)), std::move(*value));
      } else if (skipped++ == 0) {
        firstSkipped = ColumnText(statement, 0);
      }
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return Failure(rc);
    if (skipped > 0)
      Log::Warn("KeyValueStore: skipped " + std::to_string(skipped) + " malformed row(s) in " + path +
                " (first key: '" + firstSkipped + "')");
    return {Outcome::Ok, {}};
  }

  static std::optional<Value> ReadValue(sqlite3_stmt* statement, Type type) {
    Value value;
    value.type = type;
    const int storage = sqlite3_column_type(statement, 2);
    switch (type) {
      case Type::Int: {
        const sqlite3_int64 v = sqlite3_column_int64(statement, 2);
        if (storage != SQLITE_INTEGER || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        value.intValue = static_cast<int>(v);
        break;
      }
      case Type::Float: {
        const double v = sqlite3_column_double(statement, 2);
        if ((storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) || v < -FLT_MAX || v > FLT_MAX) return std::nullopt;
        value.floatValue = static_cast<float>(v);
        break;
      }
      case Type::String:
        if (storage != SQLITE_TEXT || !IsValidUtf8(ColumnText(statement, 2))) return std::nullopt;
        value.stringValue = ColumnText(statement, 2);
        break;
    }
    return value;
  }

  // On a file we are about to set aside, closing must not checkpoint into it or delete its log:
  // the aside copy should be exactly what was found.
  void CloseUntouched() {
    if (db) {
      int on = 1;
      sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &on);
    }
    Close();
  }

  void Close() {
    for (sqlite3_stmt** statement : {&upsert, &begin, &commit, &rollback}) {
      sqlite3_finalize(*statement);
      *statement = nullptr;
    }
    if (db) sqlite3_close(db);
    db = nullptr;
  }

  bool Saves() const { return db && !readOnly; }

  static bool SameValue(const Value& v, Type type, int i, float f, std::string_view s) {
    if (v.type != type) return false;
    switch (type) {
      case Type::Int:
        return v.intValue == i;
      // Bitwise, so that writing -0 over 0 (or one NaN over another) still reaches the file.
      case Type::Float:
        return BitCast<uint32_t>(v.floatValue) == BitCast<uint32_t>(f);
      case Type::String:
        return v.stringValue == s;
    }
    return false;
  }

  void Put(std::string_view key, Type type, int i, float f, std::string_view s) {
    auto it = cache.find(key);
    if (it == cache.end()) {
      it = cache.emplace(std::string(key), Value{}).first;
    } else if (SameValue(it->second, type, i, f, s)) {
      return;  // game code re-saves unchanged values every frame; don't churn the file for them
    }
    Value& value = it->second;
    value.type = type;
    value.intValue = type == Type::Int ? i : 0;
    value.floatValue = type == Type::Float ? f : 0;
    if (type == Type::String)
      value.stringValue.assign(s);
    else
      value.stringValue.clear();
    if (Saves() && !value.pending) {
      value.pending = true;
      pending.push_back(&*it);
    }
  }

  // Binds from the cache's own strings, which outlive the statement step and are never null.
  int WriteRow(const std::string& key, const Value& value) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, TypeName(value.type), -1, SQLITE_STATIC);
    switch (value.type) {
      case Type::Int:
        sqlite3_bind_int(upsert, 3, value.intValue);
        break;
      case Type::Float:
        sqlite3_bind_double(upsert, 3, value.floatValue);
        break;
      case Type::String:
        sqlite3_bind_text(upsert, 3, value.stringValue.data(), static_cast<int>(value.stringValue.size()),
                          SQLITE_STATIC);
        break;
    }
    const int rc = Step(upsert);
    sqlite3_clear_bindings(upsert);
    return rc;
  }

  int Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc;
  }

  // Writes every pending change in one transaction, or none of them. On a lock (or any other failure)
  // the changes stay queued, still visible to reads, for the next attempt.
  bool CommitPending(int waitMs) {
    if (pending.empty() || !Saves()) return true;
    sqlite3_busy_timeout(db, waitMs);
    int rc = Step(begin);
    for (size_t i = 0; rc == SQLITE_DONE && i < pending.size(); ++i)
      rc = WriteRow(pending[i]->first, pending[i]->second);
    if (rc == SQLITE_DONE) rc = Step(commit);
    if (rc != SQLITE_DONE) {
      lastFailure = sqlite3_errmsg(db);
      if (!sqlite3_get_autocommit(db)) Step(rollback);
      ReportStall(rc);
      return false;
    }
    for (Cache::value_type* entry : pending) entry->second.pending = false;
    if (stallLogged)
      Log::Info("KeyValueStore: wrote the " + std::to_string(pending.size()) + " waiting change(s) to " + path);
    pending.clear();
    stallLogged = false;
    flushTimedOut = false;
    return true;
  }

  void ReportStall(int rc) {
    if (stallLogged) return;
    stallLogged = true;
    const std::string waiting = std::to_string(pending.size()) + " change(s) wait";
    if (IsLock(rc))
      Log::Warn("KeyValueStore: " + path + " is locked by another program; " + waiting + " and are retried each frame");
    else
      Log::Error("KeyValueStore: write failed on " + path + ": " + lastFailure + "; " + waiting);
  }

  // Quitting or going to the background: the process may end after this. A lock that already outlasted
  // one long wait is not waited for again (quitting flushes, then closes).
  void FinalCommit(bool closing) {
    if (CommitPending(flushTimedOut ? kFrameWaitMs : kFlushWaitMs)) return;
    flushTimedOut = true;
    Log::Error("KeyValueStore: " + std::to_string(pending.size()) + " change(s) could not be written to " + path +
               " (" + lastFailure + ")" + (closing ? "; they are lost" : "; still trying"));
  }
};

KeyValueStore::KeyValueStore(std::string path) : impl(std::make_unique<Impl>()) {
  impl->path = std::move(path);
  const std::string& file = impl->path;
  Impl::OpenResult result = impl->Open();
  if (result.outcome == Impl::Outcome::BadFile) {
    impl->CloseUntouched();
    impl->cache.clear();
    const std::string aside = SaveFile::SetAside(file);
    if (aside.empty()) {
      Log::Error("KeyValueStore: " + file + " is unusable (" + result.reason +
                 ") and could not be moved aside; running without saving");
      return;
    }
    Log::Error("KeyValueStore: " + file + " is unusable (" + result.reason + "); moved it to " + aside +
               " and started empty");
    impl->recovered = true;
    impl->readOnly = false;
    result = impl->Open();
  }
  if (result.outcome == Impl::Outcome::Unavailable) {
    const std::string why = result.reason;
    result = impl->OpenForReading();
    if (result.outcome == Impl::Outcome::Ok) {
      Log::Warn("KeyValueStore: " + file + " cannot be written (" + why +
                "); playing on from it, but progress will not be saved");
      return;
    }
    result.reason = why;
  }
  if (result.outcome != Impl::Outcome::Ok) {
    impl->Close();
    impl->cache.clear();
    impl->readOnly = false;
    Log::Error("KeyValueStore: cannot open " + file + " (" + result.reason + "); running without saving");
  } else if (impl->readOnly) {
    Log::Warn("KeyValueStore: " + file + " cannot be written; playing on from it, but progress will not be saved");
  }
}

KeyValueStore::~KeyValueStore() {
  impl->FinalCommit(true);
  impl->Close();
}

int KeyValueStore::GetInt(std::string_view key, int def) const {
  const Impl::Value* value = impl->Find(key);
  return value && value->type == Type::Int ? value->intValue : def;
}

float KeyValueStore::GetFloat(std::string_view key, float def) const {
  const Impl::Value* value = impl->Find(key);
  return value && value->type == Type::Float ? value->floatValue : def;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view def) const {
  const Impl::Value* value = impl->Find(key);
  return value && value->type == Type::String ? value->stringValue : std::string(def);
}

bool KeyValueStore::HasKey(std::string_view key) const { return impl->Find(key) != nullptr; }

std::optional<KeyValueStore::Type> KeyValueStore::TypeOf(std::string_view key) const {
  const Impl::Value* value = impl->Find(key);
  return value ? std::optional<Type>(value->type) : std::nullopt;
}

void KeyValueStore::SetInt(std::string_view key, int v) { impl->Put(key, Type::Int, v, 0, {}); }
void KeyValueStore::SetFloat(std::string_view key, float v) { impl->Put(key, Type::Float, 0, v, {}); }
void KeyValueStore::SetString(std::string_view key, std::string_view v) { impl->Put(key, Type::String, 0, 0, v); }

bool KeyValueStore::Commit() {
  const bool changes = !impl->pending.empty() && impl->Saves();
  return impl->CommitPending(kFrameWaitMs) && changes;
}

void KeyValueStore::Flush() {
  impl->FinalCommit(false);
  if (!impl->Saves()) return;
  // TRUNCATE folds the log into the main file, syncs it, and leaves no log to replay on next start.
  // A reader holding an old snapshot keeps it from finishing; the log is then folded in next time.
  sqlite3_busy_timeout(impl->db, kCheckpointWaitMs);
  const int rc = sqlite3_exec(impl->db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK && !IsLock(rc))
    Log::Error("KeyValueStore: checkpoint failed on " + impl->path + ": " + sqlite3_errmsg(impl->db));
}

bool KeyValueStore::CheckIntegrity() {
  std::string answer;
  return impl->db && impl->QueryText("PRAGMA integrity_check", answer) == SQLITE_OK && answer == "ok";
}

std::vector<KeyValueStore::Entry> KeyValueStore::All() const {
  std::vector<Entry> entries;
  entries.reserve(impl->cache.size());
  for (const auto& [key, value] : impl->cache)
    entries.push_back({key, value.type, value.intValue, value.floatValue, value.stringValue});
  return entries;
}

const std::string& KeyValueStore::Path() const { return impl->path; }

bool KeyValueStore::RecoveredFromCorruption() const { return impl->recovered; }

bool KeyValueStore::SavesToDisk() const { return impl->Saves(); }

size_t KeyValueStore::PendingWrites() const { return impl->pending.size(); }

}  // namespace eng
