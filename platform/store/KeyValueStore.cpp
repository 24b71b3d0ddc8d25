// SQLite behind KeyValueStore: opening with recovery, loading into the cache, and per-frame transactions.
#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>

#include "platform/core/Log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
    "CHECK(type IN ('int','float','string')), value)";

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

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
              : std::string_view();
}

// SQLite's integrity report spans lines; the log gets one line per event, and a short one.
std::string OneLine(std::string text) {
  if (text.size() > 160) text.resize(160);
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

std::string LocalTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  char buffer[32] = "00000000-000000";
  if (localtime_r(&now, &local)) std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
  return buffer;
}

// Moves the unusable file and its journal files to a fresh `.corrupt-` name; empty when it can't.
// The -wal must never stay behind: SQLite would replay it into the new database.
std::string SetAside(const std::string& path) {
  const std::string base = path + ".corrupt-" + LocalTimestamp();
  std::string aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n) aside = base + "-" + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec && fs::exists(path, ec)) return {};
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string journal = path + suffix;
    if (!fs::exists(journal, ec)) continue;
    fs::rename(journal, aside + suffix, ec);
    if (ec) fs::remove(journal, ec);
    if (fs::exists(journal, ec)) return {};
  }
  return aside;
}

}  // namespace

struct KeyValueStore::Impl {
  struct Value {
    Type type = Type::Int;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
  };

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
  // Transparent comparator: lookups by string_view allocate nothing, so per-frame reads are free.
  std::map<std::string, Value, std::less<>> cache;
  bool recovered = false;
  // A full disk would otherwise log on every write of every frame.
  bool writeErrorLogged = false;

  const Value* Find(std::string_view key) const {
    auto it = cache.find(key);
    return it == cache.end() ? nullptr : &it->second;
  }

  OpenResult Failure(int rc) const {
    // Busy or out of memory says nothing about the file; only a file that exists can be at fault.
    std::error_code ec;
    const bool fileAtFault = rc != SQLITE_BUSY && rc != SQLITE_LOCKED && rc != SQLITE_NOMEM && fs::exists(path, ec);
    return {fileAtFault ? Outcome::BadFile : Outcome::Unavailable, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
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

  OpenResult Open() {
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Failure(rc);
    // A sqlite3 shell left open on the file should delay us, not get the file set aside.
    sqlite3_busy_timeout(db, 2000);
    if (sqlite3_db_readonly(db, "main") == 1) return {Outcome::BadFile, "the file is read-only"};

    std::string answer;
    if ((rc = QueryText("PRAGMA integrity_check", answer)) != SQLITE_OK) return Failure(rc);
    if (answer != "ok") return {Outcome::BadFile, "integrity check: " + OneLine(answer)};
    // WAL keeps each commit atomic under a kill; NORMAL sync skips the per-commit fsync (a commit per
    // frame) and only risks the last commits on power loss, never consistency.
    if ((rc = QueryText("PRAGMA journal_mode=WAL", answer)) != SQLITE_OK) return Failure(rc);
    if (answer != "wal") Log::Warn("KeyValueStore: " + path + " uses journal mode " + answer + ", not wal");
    if ((rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
      return Failure(rc);
    if ((rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) return Failure(rc);
    if (OpenResult schema = CheckSchema(); schema.outcome != Outcome::Ok) return schema;

    if ((rc = Prepare("INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", upsert)) != SQLITE_OK ||
        (rc = Prepare("BEGIN", begin)) != SQLITE_OK || (rc = Prepare("COMMIT", commit)) != SQLITE_OK)
      return Failure(rc);
    return Load();
  }

  int Prepare(const char* sql, sqlite3_stmt*& statement) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  }

  // A prefs table made by something else (an old build, a hand edit) must have our three columns.
  OpenResult CheckSchema() {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &statement, nullptr);
    std::string columns;
    bool keyIsPrimary = false;
    while (rc == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
      const std::string_view name = ColumnText(statement, 1);
      columns.append(columns.empty() ? "" : ",").append(name);
      if (name == "key") keyIsPrimary = sqlite3_column_int(statement, 5) == 1;
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_OK) return Failure(rc);
    if (columns != "key,type,value" || !keyIsPrimary)
      return {Outcome::BadFile, "unexpected prefs table layout (" + columns + ")"};
    return {Outcome::Ok, {}};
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
      if (sqlite3_column_type(statement, 0) != SQLITE_NULL && type) value = ReadValue(statement, *type);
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
        if (storage != SQLITE_TEXT) return std::nullopt;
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
    for (sqlite3_stmt** statement : {&upsert, &begin, &commit}) {
      sqlite3_finalize(*statement);
      *statement = nullptr;
    }
    if (db) sqlite3_close(db);
    db = nullptr;
  }

  bool Run(sqlite3_stmt* statement, const char* what) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc == SQLITE_DONE) return true;
    if (!writeErrorLogged)
      Log::Error("KeyValueStore: " + std::string(what) + " failed on " + path + ": " + sqlite3_errmsg(db));
    writeErrorLogged = true;
    return false;
  }

  static bool SameValue(const Value& v, Type type, int i, float f, std::string_view s) {
    if (v.type != type) return false;
    switch (type) {
      case Type::Int:
        return v.intValue == i;
      // Bitwise, so that writing -0 over 0 (or one NaN over another) still reaches the file.
      case Type::Float:
        return std::bit_cast<uint32_t>(v.floatValue) == std::bit_cast<uint32_t>(f);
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
    WriteRow(it->first, value);
  }

  // Binds from the cache's own strings, which outlive the statement step and are never null.
  void WriteRow(const std::string& key, const Value& value) {
    if (!db) return;
    if (sqlite3_get_autocommit(db) && !Run(begin, "BEGIN")) return;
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
    Run(upsert, "write");
    sqlite3_clear_bindings(upsert);
  }

  void Commit() {
    if (db && !sqlite3_get_autocommit(db) && Run(commit, "COMMIT")) writeErrorLogged = false;
  }
};

KeyValueStore::KeyValueStore(std::string path) : impl(std::make_unique<Impl>()) {
  impl->path = std::move(path);
  const std::string& file = impl->path;
  Impl::OpenResult result = impl->Open();
  if (result.outcome == Impl::Outcome::BadFile) {
    impl->CloseUntouched();
    impl->cache.clear();
    const std::string aside = SetAside(file);
    if (aside.empty()) {
      Log::Error("KeyValueStore: " + file + " is unusable (" + result.reason +
                 ") and could not be moved aside; running without saving");
      return;
    }
    Log::Error("KeyValueStore: " + file + " is unusable (" + result.reason + "); moved it to " + aside +
               " and started empty");
    impl->recovered = true;
    result = impl->Open();
  }
  if (result.outcome != Impl::Outcome::Ok) {
    impl->Close();
    impl->cache.clear();
    Log::Error("KeyValueStore: cannot open " + file + " (" + result.reason + "); running without saving");
  }
}

KeyValueStore::~KeyValueStore() {
  impl->Commit();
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

void KeyValueStore::Commit() { impl->Commit(); }

void KeyValueStore::Flush() {
  impl->Commit();
  if (!impl->db) return;
  // TRUNCATE folds the log into the main file, syncs it, and leaves no log to replay on next start.
  if (sqlite3_exec(impl->db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) != SQLITE_OK)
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

}  // namespace eng
