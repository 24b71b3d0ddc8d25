// The store against files it does not control: another connection or process holding the write lock,
// a save marked read-only, and databases of other programs. Real files, real SQLite connections.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

namespace eng {
namespace {
namespace fs = std::filesystem;

// A plain SQLite connection of the test's own, standing for another program on the same file.
class Connection {
 public:
  explicit Connection(const std::string& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 2000);
  }
  ~Connection() { sqlite3_close(db); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void Exec(const std::string& sql) {
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << sql << ": " << (error ? error : "");
    sqlite3_free(error);
  }
  // The int stored under `key` in prefs, or nullopt.
  std::optional<long long> Stored(const std::string& key) {
    sqlite3_stmt* statement = nullptr;
    std::optional<long long> value;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    return value;
  }

 private:
  sqlite3* db = nullptr;
};

class KeyValueStoreFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("stickduel-kvsf-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "prefs.db").string();
    Log::SetQuiet(true);
    Log::SetSink([this](std::string_view level, std::string_view line) {
      lines.emplace_back(std::string(level), std::string(line));
    });
  }
  void TearDown() override {
    Log::SetSink({});
    Log::SetQuiet(false);
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir);
  }

  static std::string ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  int Count(std::string_view level, std::string_view part) const {
    int n = 0;
    for (const auto& [l, line] : lines) n += l == level && line.find(part) != std::string::npos;
    return n;
  }
  std::vector<std::string> DirEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Another process takes the write lock, runs `sql` in it, keeps it `ms` milliseconds, then ends
  // with `end`; returns once the lock is held (its pid), or -1.
  pid_t HoldWriteLock(const std::string& sql, int ms, const char* end) const {
    int locked[2];
    if (pipe(locked) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
      close(locked[0]);
      sqlite3* db = nullptr;
      if (sqlite3_open(path.c_str(), &db) != SQLITE_OK || sqlite3_exec(db, "BEGIN IMMEDIATE", 0, 0, 0) != SQLITE_OK ||
          (!sql.empty() && sqlite3_exec(db, sql.c_str(), 0, 0, 0) != SQLITE_OK))
        _exit(3);
      const char byte = 1;
      if (write(locked[1], &byte, 1) != 1) _exit(4);
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      sqlite3_exec(db, end, 0, 0, 0);
      sqlite3_close(db);
      _exit(0);
    }
    close(locked[1]);
    char byte = 0;
    const bool held = child > 0 && read(locked[0], &byte, 1) == 1;
    close(locked[0]);
    return held ? child : -1;
  }
  void MakeSave(int gold) {
    KeyValueStore store(path);
    store.SetInt("gold", gold);
    store.Flush();
  }

  fs::path dir;
  std::string path;
  std::vector<std::pair<std::string, std::string>> lines;
};

TEST_F(KeyValueStoreFaultsTest, WritesWaitOutAnotherConnectionsLockAndLandAfterIt) {
  MakeSave(100);
  KeyValueStore store(path);
  Connection other(path);
  other.Exec("BEGIN IMMEDIATE");
  other.Exec("INSERT OR REPLACE INTO prefs VALUES('theirs', 'int', 7)");

  store.SetInt("gold", 150);
  store.SetInt("Music", 0);
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < 30; ++frame) {
    store.Commit();
    if (frame == 10) store.SetInt("gold", 175);  // a later change to a waiting key: the last value wins
  }
  // Thirty frames under the lock; a commit that waited out the busy timeout would take seconds each.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(store.PendingWrites(), 2u);
  EXPECT_EQ(store.GetInt("gold"), 175) << "a waiting change is visible to reads at once";
  EXPECT_EQ(Count("warn", "is locked"), 1) << "one line for the whole lock";
  EXPECT_EQ(Count("error", ""), 0);

  other.Exec("COMMIT");
  store.Commit();
  EXPECT_EQ(store.PendingWrites(), 0u);
  EXPECT_EQ(Count("info", "wrote the 2 waiting change(s)"), 1);
  EXPECT_EQ(other.Stored("gold"), 175);
  EXPECT_EQ(other.Stored("Music"), 0);
  EXPECT_EQ(other.Stored("theirs"), 7) << "the other program's commit is kept too";
}

TEST_F(KeyValueStoreFaultsTest, QuittingWaitsForALockAnotherProcessReleasesSoon) {
  MakeSave(100);
  const pid_t child = HoldWriteLock("", 700, "COMMIT");
  ASSERT_GT(child, 0) << "the other process could not take the lock";
  {
    KeyValueStore store(path);
    EXPECT_TRUE(store.SavesToDisk());
    EXPECT_EQ(store.GetInt("gold"), 100);
    store.SetInt("gold", 260);
    store.Commit();
    EXPECT_EQ(store.PendingWrites(), 1u);
  }  // quitting: the change must wait for the lock, not be dropped
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Count("error", ""), 0);
  KeyValueStore reopened(path);
  EXPECT_EQ(reopened.GetInt("gold"), 260);
}

// A save in the old journal mode (restored from a backup, or made by a tool), held by another program
// through the whole start-up wait: switching it to WAL needs the lock, but reading it does not.
TEST_F(KeyValueStoreFaultsTest, ASaveLockedThroughTheStartIsReadAndPlayedFromWithoutSaving) {
  {
    Connection tool(path);
    tool.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)");
    tool.Exec("INSERT INTO prefs VALUES('gold', 'int', 640)");
  }
  // Held past the store's start-up wait.
  const pid_t child = HoldWriteLock("UPDATE prefs SET value = 1 WHERE key = 'gold'", 3500, "ROLLBACK");
  ASSERT_GT(child, 0) << "the other process could not take the lock";
  {
    KeyValueStore store(path);
    EXPECT_EQ(store.GetInt("gold"), 640) << "the player's gold as last committed, not a new player's";
    EXPECT_FALSE(store.SavesToDisk());
    EXPECT_FALSE(store.RecoveredFromCorruption());
    EXPECT_EQ(Count("warn", "progress will not be saved"), 1);
    EXPECT_EQ(Count("error", ""), 0);
    store.SetInt("gold", 700);
    EXPECT_EQ(store.GetInt("gold"), 700);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  KeyValueStore reopened(path);
  EXPECT_EQ(reopened.GetInt("gold"), 640);
  EXPECT_TRUE(reopened.SavesToDisk());
}

// Rows another tool wrote that the game would not: each is skipped with one line for them all, and
// the rest of the save is read. Keys and strings must be UTF-8, as everything they reach (the dump, a
// replay file) is.
TEST_F(KeyValueStoreFaultsTest, RowsThatDoNotFitTheirTypeAreSkippedAndTheRestIsRead) {
  MakeSave(5);
  {
    Connection tool(path);
    for (const char* row : {"('big', 'int', 2147483648)", "('word', 'int', 'five')", "('name', 'string', X'ff41')",
                            "(CAST(X'c0af' AS TEXT), 'string', 'overlong key')", "('half', 'string', X'e5bc')"})
      tool.Exec(std::string("INSERT INTO prefs VALUES") + row);
    tool.Exec("INSERT INTO prefs VALUES('名字', 'string', '小明')");
  }
  KeyValueStore store(path);
  EXPECT_EQ(store.GetInt("gold"), 5);
  EXPECT_EQ(store.GetString("名字"), "小明");
  std::vector<std::string> keys;
  for (const KeyValueStore::Entry& e : store.All()) keys.push_back(e.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"gold", "名字"}));
  EXPECT_EQ(Count("warn", "skipped 5 malformed row(s)"), 1);
}

TEST_F(KeyValueStoreFaultsTest, AReadOnlySaveIsPlayedFromAndLeftAsItWas) {
  MakeSave(500);
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string bytes = ReadBytes(path);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    lines.clear();
    KeyValueStore store(path);
    EXPECT_FALSE(store.SavesToDisk());
    EXPECT_FALSE(store.RecoveredFromCorruption());
    EXPECT_EQ(store.GetInt("gold"), 500) << "the player's gold is still there";
    EXPECT_EQ(Count("warn", "progress will not be saved"), 1);
    EXPECT_EQ(Count("error", ""), 0);
    store.SetInt("gold", 900);  // the run goes on with its changes in memory
    store.Commit();
    store.Flush();
    EXPECT_EQ(store.GetInt("gold"), 900);
    EXPECT_EQ(store.PendingWrites(), 0u);
  }
  EXPECT_EQ(ReadBytes(path), bytes);
  // Nothing set aside, and no -wal or -shm made beside it: made with the save's read-only permissions,
  // they would keep it read-only once the player makes it writable again.
  EXPECT_EQ(DirEntries(), std::vector<std::string>{"prefs.db"});

  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
  {
    KeyValueStore store(path);
    EXPECT_TRUE(store.SavesToDisk());
    store.SetInt("gold", 901);
  }
  KeyValueStore reopened(path);
  EXPECT_EQ(reopened.GetInt("gold"), 901);
}

// Files SQLite reads fine that are not saves of ours; made by another program in its own journal
// mode, so a WAL switch or an added table would show in the bytes.
struct ForeignFile {
  const char* name;
  std::vector<std::string> sql;
};

TEST_F(KeyValueStoreFaultsTest, AnotherProgramsDatabaseIsSetAsideByteForByte) {
  const ForeignFile cases[] = {
      {"another program's tables", {"CREATE TABLE scores(name TEXT, points INT)", "INSERT INTO scores VALUES('a', 3)"}},
      {"our table beside another program's",
       {"CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)", "CREATE TABLE settings(k, v)"}},
      {"a prefs table of another layout",
       {"CREATE TABLE prefs(key TEXT PRIMARY KEY, value)", "INSERT INTO prefs VALUES('gold', 5)"}},
      {"a view named prefs",
       {"CREATE TABLE t(x)", "CREATE VIEW prefs AS SELECT x AS key, x AS type, x AS value FROM t"}},
  };
  for (const ForeignFile& foreign : cases) {
    SCOPED_TRACE(foreign.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      Connection other(path);
      for (const std::string& sql : foreign.sql) other.Exec(sql);
    }
    const std::string bytes = ReadBytes(path);
    ASSERT_EQ(DirEntries(), std::vector<std::string>{"prefs.db"});
    lines.clear();
    {
      KeyValueStore store(path);
      EXPECT_TRUE(store.RecoveredFromCorruption());
      EXPECT_TRUE(store.All().empty());
      store.SetInt("gold", 1);
    }
    EXPECT_EQ(Count("error", "moved it to"), 1);
    const std::vector<std::string> names = DirEntries();
    ASSERT_EQ(names.size(), 2u) << "the save and the one file set aside, nothing beside it";
    ASSERT_EQ(names[0], "prefs.db");
    EXPECT_TRUE(names[1].starts_with("prefs.db.corrupt-")) << names[1];
    EXPECT_EQ(ReadBytes((dir / names[1]).string()), bytes);
    KeyValueStore fresh(path);
    EXPECT_EQ(fresh.GetInt("gold"), 1);
  }
}

TEST_F(KeyValueStoreFaultsTest, AnEmptyFileOrDatabaseBecomesTheSave) {
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"a zero-byte file", [&] { std::ofstream(path, std::ios::binary); }},
      {"a database with no tables", [&] { Connection(path).Exec("PRAGMA user_version=0"); }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    make();
    ASSERT_TRUE(fs::exists(path));
    {
      KeyValueStore store(path);
      EXPECT_FALSE(store.RecoveredFromCorruption());
      EXPECT_TRUE(store.SavesToDisk());
      store.SetInt("gold", 42);
    }
    KeyValueStore reopened(path);
    EXPECT_EQ(reopened.GetInt("gold"), 42);
    EXPECT_EQ(DirEntries().front(), "prefs.db");
    EXPECT_EQ(Count("error", ""), 0);
  }
}

TEST_F(KeyValueStoreFaultsTest, AFolderInThePlaceOfTheSaveIsLeftAloneAndTheRunDoesNotSave) {
  fs::create_directories(path);
  std::ofstream(path + "/keep.txt") << "mine";
  {
    KeyValueStore store(path);
    EXPECT_FALSE(store.SavesToDisk());
    EXPECT_FALSE(store.RecoveredFromCorruption());
    store.SetInt("gold", 3);
    EXPECT_EQ(store.GetInt("gold"), 3);
  }
  EXPECT_EQ(Count("error", "running without saving"), 1);
  EXPECT_EQ(DirEntries(), std::vector<std::string>{"prefs.db"});
  EXPECT_EQ(ReadBytes(path + "/keep.txt"), "mine");
}

// A pipe (or a device) named as the save would block the start for ever on its first read, or get
// a journal made beside it; such a file is not a save: the run leaves it alone and does not save.
TEST_F(KeyValueStoreFaultsTest, APipeInThePlaceOfTheSaveIsLeftAloneAndTheStartDoesNotHang) {
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    KeyValueStore store(path);
    store.SetInt("gold", 3);
    _exit(!store.SavesToDisk() && !store.RecoveredFromCorruption() && store.GetInt("gold") == 3 ? 0 : 1);
  }
  int status = 0;
  pid_t done = 0;
  for (int waited = 0; waited < 100 && (done = waitpid(child, &status, WNOHANG)) == 0; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (done == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    FAIL() << "opening the store hung on the pipe";
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "it should run without saving, untouched";
  EXPECT_EQ(DirEntries(), std::vector<std::string>{"prefs.db"});
  EXPECT_TRUE(fs::is_fifo(path));
}

}  // namespace
}  // namespace eng
