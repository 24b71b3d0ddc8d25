// Telling our saves from damaged and foreign files before touching them, and setting files aside.
#include "platform/store/detail/SaveFile.h"

#include <unistd.h>

#include <ctime>
#include <filesystem>

namespace eng::detail {
namespace fs = std::filesystem;

namespace {

constexpr int kInspectWaitMs = 2000;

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

SaveCheck FromCode(int rc, const char* message) {
  SaveCheck check;
  check.verdict = SaveFile::BlamesTheFile(rc) ? SaveCheck::Verdict::NotOurs : SaveCheck::Verdict::CannotTell;
  check.reason = message;
  check.needsWriter = rc == SQLITE_READONLY_ROLLBACK;
  return check;
}

SaveCheck NotOurs(std::string reason) {
  SaveCheck check;
  check.verdict = SaveCheck::Verdict::NotOurs;
  check.reason = std::move(reason);
  return check;
}

// The store only ever makes the prefs table and the index SQLite keeps for its primary key; anything
// else belongs to another program (or to a hand edit that we should not build on).
SaveCheck CheckObjects(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT type, name, tbl_name FROM sqlite_master", -1, &statement, nullptr);
  SaveCheck check;
  check.verdict = SaveCheck::Verdict::Ours;
  while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
    rc = SQLITE_OK;
    const std::string_view type = ColumnText(statement, 0), name = ColumnText(statement, 1),
                           table = ColumnText(statement, 2);
    if (type == "table" && name == "prefs") {
      check.hasPrefsTable = true;
    } else if (type != "index" || table != "prefs") {
      // The message first: the column texts die with the statement.
      SaveCheck foreign = NotOurs("holds " + std::string(type) + " '" + std::string(name) + "' of another program");
      sqlite3_finalize(statement);
      return foreign;
    }
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) return FromCode(rc, sqlite3_errmsg(db));
  return check;
}

// A prefs table made by something else (an old build, a hand edit) must have our three columns.
SaveCheck CheckLayout(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &statement, nullptr);
  std::string columns;
  bool keyIsPrimary = false;
  while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
    rc = SQLITE_OK;
    const std::string_view name = ColumnText(statement, 1);
    columns.append(columns.empty() ? "" : ",").append(name);
    if (name == "key") keyIsPrimary = sqlite3_column_int(statement, 5) == 1;
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) return FromCode(rc, sqlite3_errmsg(db));
  if (columns != "key,type,value" || !keyIsPrimary) return NotOurs("unexpected prefs table layout (" + columns + ")");
  SaveCheck check;
  check.verdict = SaveCheck::Verdict::Ours;
  check.hasPrefsTable = true;
  return check;
}

}  // namespace

bool SaveFile::BlamesTheFile(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

SaveCheck SaveFile::Inspect(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
  std::string answer;
  if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
    answer = ColumnText(statement, 0);
    rc = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_OK) return FromCode(rc, sqlite3_errmsg(db));
  if (answer != "ok") return NotOurs("integrity check: " + OneLine(answer));
  SaveCheck check = CheckObjects(db);
  return check.verdict == SaveCheck::Verdict::Ours && check.hasPrefsTable ? CheckLayout(db) : check;
}

SaveCheck SaveFile::Inspect(const std::string& path) {
  // Reading a database in WAL mode makes its -wal and -shm when they are missing; those are ours to
  // take away again if the file turns out not to be a save.
  std::error_code ec;
  const bool hadWal = fs::exists(path + "-wal", ec), hadShm = fs::exists(path + "-shm", ec);
  sqlite3* db = nullptr;
  // A writable file may be in use by another program, so it is read the ordinary way (an immutable
  // read could catch a checkpoint half done and take the file for damaged).
  const int rc =
      Writable(path) ? sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) : OpenReadOnly(path, &db);
  SaveCheck check;
  if (rc != SQLITE_OK) {
    check = FromCode(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  } else {
    sqlite3_extended_result_codes(db, 1);
    // A sqlite3 shell left open on the file should delay us, not get the file set aside.
    sqlite3_busy_timeout(db, kInspectWaitMs);
    check = Inspect(db);
  }
  sqlite3_close(db);
  if (check.verdict == SaveCheck::Verdict::NotOurs) {
    if (!hadWal) fs::remove(path + "-wal", ec);
    if (!hadShm) fs::remove(path + "-shm", ec);
  }
  return check;
}

int SaveFile::OpenReadOnly(const std::string& path, sqlite3** db) {
  std::error_code ec;
  const std::string wal = path + "-wal";
  const bool logHoldsData = fs::exists(wal, ec) && fs::file_size(wal, ec) > 0;
  return OpenReadOnly(path, logHoldsData ? ReadMode::Shared : ReadMode::Immutable, db);
}

int SaveFile::OpenReadOnly(const std::string& path, ReadMode mode, sqlite3** db) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789abcdef";
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[c & 0xf];
    } else {
      uri += c;
    }
  }
  uri += mode == ReadMode::Shared ? "?mode=ro" : "?immutable=1";
  return sqlite3_open_v2(uri.c_str(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
}

bool SaveFile::Writable(const std::string& path) {
  std::error_code ec;
  const fs::perms perms = fs::status(path, ec).permissions();
  if (ec) return false;
  constexpr fs::perms anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (perms & anyWrite) != fs::perms::none && access(path.c_str(), W_OK) == 0;
}

// The -wal must never stay behind: SQLite would replay it into the new database.
std::string SaveFile::SetAside(const std::string& path) {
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

}  // namespace eng::detail
