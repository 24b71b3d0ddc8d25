// Drives the real SQLite-backed store in temporary folders: round trips, recovery from bad files, kills.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

namespace eng {
namespace {
namespace fs = std::filesystem;
using Type = KeyValueStore::Type;

// Runs the SQLite-backed store on real files, giving each test its own temporary folder and
// collecting log lines in memory. Tests write through one store, let it go out of scope or flush
// it, then open another on the same path or a copy to see what reached the disk. Table-driven
// helpers supply typed rows for the round trip and damaged files for recovery. The last test kills
// a forked writer and checks what its commits left behind.
class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep runs in parallel from sharing a folder; the removal below
    // clears leftovers should an id come round again.
    dir = fs::temp_directory_path() / ("stickduel-kvs-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    Log::SetQuiet(true);
    Log::SetSink([this](std::string_view level, std::string_view line) {
      lines.emplace_back(std::string(level), std::string(line));
    });
  }
  // The sink captures this fixture, so it must be replaced before the fixture is destroyed. The
  // folder goes last, after logging has been pointed away from it.
  void TearDown() override {
    Log::SetSink({});
    Log::SetFile("");
    Log::SetQuiet(false);
    fs::remove_all(dir);
  }

  std::string PathOf(const std::string& name) const { return (dir / name).string(); }

  // A file that cannot be opened reads as an empty string, the same as an empty file, so callers
  // that care must check existence themselves.
  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  std::vector<std::string> ErrorLines() const {
    std::vector<std::string> errors;
    for (const auto& [level, line] : lines)
      if (level == "error") errors.push_back(line);
    return errors;
  }

  fs::path dir;
  std::vector<std::pair<std::string, std::string>> lines;
};

// Only the field matching type counts; the others keep their defaults and are not compared.
struct Row {
  std::string key;
  Type type;
  int i = 0;
  float f = 0;
  std::string s;
};

void Write(KeyValueStore& store, const Row& row) {
  switch (row.type) {
    case Type::Int:
      store.SetInt(row.key, row.i);
      break;
    case Type::Float:
      store.SetFloat(row.key, row.f);
      break;
    case Type::String:
      store.SetString(row.key, row.s);
      break;
  }
}

// The fallbacks -7 and "default" appear in no sample row, so a lost key cannot pass as a stored 0
// or empty string. A type mismatch ends only this helper, and the caller goes on to its next row.
void ExpectHolds(const KeyValueStore& store, const Row& row) {
  SCOPED_TRACE("key '" + row.key + "'");
  ASSERT_EQ(store.TypeOf(row.key), row.type);
  switch (row.type) {
    case Type::Int:
      EXPECT_EQ(store.GetInt(row.key, -7), row.i);
      break;
    case Type::Float:
      // Bitwise: -0 must come back as -0.
      EXPECT_EQ(std::signbit(store.GetFloat(row.key, -7)), std::signbit(row.f));
      // Since -0.f == 0.f is true, this comparison alone would accept a lost sign.
      EXPECT_EQ(store.GetFloat(row.key, -7), row.f);
      break;
    case Type::String:
      EXPECT_EQ(store.GetString(row.key, "default"), row.s);
      break;
  }
}

// Used as both key and value: pasted into SQL text it would close the literal and drop the table,
// so it survives only if it is handled as plain data.
const std::string kInjection = "x'); DROP TABLE prefs;--";

Row IntRow(std::string key, int v) { return {std::move(key), Type::Int, v, 0, {}}; }
Row FloatRow(std::string key, float v) { return {std::move(key), Type::Float, 0, v, {}}; }
Row StringRow(std::string key, std::string v) { return {std::move(key), Type::String, 0, 0, std::move(v)}; }

// Covers the ends of the int range, a subnormal float, an empty key, non-ASCII text and an
// embedded nul. That last string passes its length 3, because construction from a bare literal
// would stop after "a". Keys must stay distinct, since the round trip counts entries.
std::vector<Row> SampleRows() {
  return {
      IntRow("金币", 12500),
      IntRow("12_3_level", 3),
      IntRow("min", INT_MIN),
      IntRow("max", INT_MAX),
      IntRow("zero", 0),
      IntRow("", 42),
      FloatRow("volume", 0.1f),
      FloatRow("negative zero", -0.f),
      FloatRow("tiny", FLT_TRUE_MIN),
      FloatRow("huge", -FLT_MAX),
      StringRow("玩家名字", "火柴人🥊"),
      StringRow("empty", ""),
      StringRow("with nul", std::string("a\0b", 3)),
      StringRow("quotes", "it's \"quoted\" ?1 %s"),
      StringRow(kInjection, kInjection),
  };
}

TEST_F(KeyValueStoreTest, EveryTypeRoundTripsThroughTheFile) {
  const std::string path = PathOf("saves/slot 1/prefs.db");  // folders don't exist yet
  const std::vector<Row> rows = SampleRows();
  {
    KeyValueStore store(path);
    EXPECT_FALSE(store.RecoveredFromCorruption());
    // Committed as an int first, so the later string has to replace both the value and the type of
    // a row already in the database.
    store.SetInt("morph", 5);
    store.Commit();
    store.SetString("morph", "now a string");
    for (const Row& row : rows) Write(store, row);
    for (const Row& row : rows) ExpectHolds(store, row);  // visible before any commit
    // No Commit: destruction must commit what the last frame wrote.
  }
  ASSERT_TRUE(fs::exists(path));

  KeyValueStore reopened(path);
  EXPECT_FALSE(reopened.RecoveredFromCorruption());
  EXPECT_TRUE(reopened.CheckIntegrity());
  for (const Row& row : rows) ExpectHolds(reopened, row);
  EXPECT_EQ(reopened.TypeOf("morph"), Type::String);
  EXPECT_EQ(reopened.GetString("morph"), "now a string");

  const std::vector<KeyValueStore::Entry> all = reopened.All();
  // The 15 sample rows plus "morph" make 16; changing its type must not leave a second entry.
  ASSERT_EQ(all.size(), rows.size() + 1);
  // Strictly increasing keys prove both the order and the absence of duplicates.
  for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].key, all[i].key);
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(KeyValueStoreTest, WrongTypeReadsReturnTheDefault) {
  KeyValueStore store(PathOf("prefs.db"));
  store.SetInt("an int", 9);
  store.SetFloat("a float", 2.5f);
  store.SetString("a string", "text");
  store.SetString("numeric string", "17");

  EXPECT_EQ(store.GetInt("a float", -1), -1);
  EXPECT_EQ(store.GetInt("a string", -1), -1);
  // Text that looks like a number is not converted: "17" read as an int gives the fallback, not
  // 17.
  EXPECT_EQ(store.GetInt("numeric string", -1), -1);
  EXPECT_EQ(store.GetFloat("an int", -1.f), -1.f);
  EXPECT_EQ(store.GetFloat("a string", -1.f), -1.f);
  EXPECT_EQ(store.GetString("an int", "def"), "def");
  EXPECT_EQ(store.GetString("a float", "def"), "def");
  // A wrong-type read leaves the stored value alone.
  EXPECT_EQ(store.GetInt("an int"), 9);
  EXPECT_EQ(store.TypeOf("a float"), Type::Float);
}

// Asking with a fallback must not create the key, neither in this store nor in the file after a
// flush.
TEST_F(KeyValueStoreTest, AbsentReadsReturnDefaultsAndWriteNothing) {
  const std::string path = PathOf("prefs.db");
  {
    KeyValueStore store(path);
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.TypeOf("missing"), std::nullopt);
    store.Flush();
  }
  KeyValueStore reopened(path);
  EXPECT_FALSE(reopened.HasKey("missing"));
  EXPECT_TRUE(reopened.All().empty());
}

TEST_F(KeyValueStoreTest, FlushLeavesEverythingInTheMainFile) {
  // After a flush the main file alone is a complete save: nothing waits in the write-ahead log.
  const std::string path = PathOf("prefs.db");
  KeyValueStore store(path);
  store.SetInt("coins", 300);
  store.SetString("name", "stick");
  store.Flush();
  const std::string copy = PathOf("copy.db");
  // Copied while the store is still open and without its -wal file, so a change left only in the
  // log would be absent from the copy.
  fs::copy_file(path, copy);

  KeyValueStore fromCopy(copy);
  EXPECT_FALSE(fromCopy.RecoveredFromCorruption());
  EXPECT_EQ(fromCopy.GetInt("coins"), 300);
  EXPECT_EQ(fromCopy.GetString("name"), "stick");
}

// A real save damaged in the given way; the store must set it aside and start over.
struct BadFile {
  const char* name;
  std::function<void(const std::string& path)> make;
};

// The lambdas capture makeSave and replaceOnce by value because the returned cases outlive this
// function's locals.
std::vector<BadFile> BadFiles() {
  // The store is closed when this returns, so the damage that follows is done to a file no
  // connection holds. Values repeat one letter, cycling every 26 keys: key 27 is 200 times 'b'.
  auto makeSave = [](const std::string& path, int keys) {
    KeyValueStore store(path);
    for (int i = 0; i < keys; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    store.Flush();
  };
  // Changes the first match only. The replacement must be as long as the original, or every later
  // byte shifts and the file is damaged in a different way than intended.
  auto replaceOnce = [](const std::string& path, const std::string& from, const std::string& to) {
    std::string bytes;
    {
      std::ifstream in(path, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, from.size(), to);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  };
  return {
      {"garbage bytes with a garbage log",
       [](const std::string& path) {
         std::ofstream(path, std::ios::binary) << std::string(5000, '\x5a');
         std::ofstream(path + "-wal", std::ios::binary) << std::string(3000, '\x17');
       }},
      {"a text file", [](const std::string& path) { std::ofstream(path) << "coins=100\nlevel=3\n"; }},
      {"a truncated save",
       [makeSave](const std::string& path) {
         makeSave(path, 200);
         fs::resize_file(path, fs::file_size(path) / 2);
       }},
      {"a save with a smashed page",
       [makeSave](const std::string& path) {
         makeSave(path, 200);
         // Opening for both in and out keeps the existing content; out alone would truncate the
         // save.
         std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
         // With 4096-byte pages this lands 8 bytes into the second page, leaving the file header
         // on the first page intact.
         file.seekp(4096 + 8);
         file << std::string(600, '\xff');
       }},
      {"a prefs table with other columns",
       [makeSave, replaceOnce](const std::string& path) {
         // No keys are needed: SQLite keeps the CREATE TABLE text in the file, and that is where
         // "value)" is found.
         makeSave(path, 0);
         replaceOnce(path, "value)", "valux)");  // same length, so the file stays well-formed
       }},
  };
}

TEST_F(KeyValueStoreTest, UnusableFilesAreSetAsideAndTheStoreStartsEmpty) {
  const std::string path = PathOf("prefs.db");
  const std::string logFile = PathOf("logs/debug/game.log");
  Log::SetFile(logFile);
  const std::vector<BadFile> cases = BadFiles();
  // The cases share one path, so from the second on each starts from the healthy save the previous
  // case left there.
  for (const BadFile& bad : cases) {
    SCOPED_TRACE(bad.name);
    bad.make(path);
    // Taken before the store opens, because afterwards this path holds the fresh database.
    const std::string badBytes = ReadBytes(path);
    const std::string badWal = fs::exists(path + "-wal") ? ReadBytes(path + "-wal") : "";
    // Drops lines from earlier cases so that exactly one error can be demanded for this one.
    lines.clear();

    {
      KeyValueStore store(path);
      EXPECT_TRUE(store.RecoveredFromCorruption());
      EXPECT_TRUE(store.All().empty());
      const std::vector<std::string> errors = ErrorLines();
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(errors[0].find('\n'), std::string::npos) << errors[0];
      // The logged line names the original path and where it went; that file holds the old bytes.
      const size_t asideAt = errors[0].find(path + ".corrupt-");
      ASSERT_NE(asideAt, std::string::npos) << errors[0];
      // The name is cut at the next space, so this relies on the temporary path having none.
      const std::string aside = errors[0].substr(asideAt, errors[0].find(' ', asideAt) - asideAt);
      EXPECT_EQ(ReadBytes(aside), badBytes);
      // A leftover log must travel with its file: SQLite would replay it into the fresh one.
      if (!badWal.empty()) {
        EXPECT_EQ(ReadBytes(aside + "-wal"), badWal);
      }
      // When there was no log before, badWal is empty, and this then requires the fresh store to
      // have a non-empty log of its own.
      EXPECT_NE(ReadBytes(path + "-wal"), badWal);
      // The trailing space tells the original path from the aside name, where the same text is
      // followed by ".corrupt-".
      EXPECT_NE(errors[0].find(path + " "), std::string::npos) << errors[0];

      store.SetInt("fresh", 1);
      store.Commit();
      EXPECT_TRUE(store.CheckIntegrity());
    }
    KeyValueStore reopened(path);
    EXPECT_FALSE(reopened.RecoveredFromCorruption());
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
  }

  // Each bad file got its own aside name, even when several were set aside within one second.
  int asides = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // Skips -wal and -shm companions, so the case that comes with a log still counts once.
    asides += name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm");
  }
  EXPECT_EQ(asides, static_cast<int>(cases.size()));
  EXPECT_NE(ReadBytes(logFile).find("[error] KeyValueStore: " + path), std::string::npos);
}

// The child commits k0, k1, k2 and so on, one key per commit, until it is killed. Whatever
// survives must be an unbroken run from k0.
TEST_F(KeyValueStoreTest, KilledWriterLeavesACommittedPrefix) {
  const std::string path = PathOf("prefs.db");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child leaves only through _exit or the kill. Returning would run the fixture's teardown in
  // the child too and delete the folder the parent is about to inspect.
  if (child == 0) {
    close(ready[0]);
    try {
      KeyValueStore store(path);
      for (int i = 0;; ++i) {
        // Appended rather than "k" + …, which GCC 12 misreads as an overlapping copy (-Wrestrict).
        std::string key = "k";
        key += std::to_string(i);
        store.SetInt(key, i);
        store.Commit();
        if (i == 0) {
          const char byte = 1;
          if (write(ready[1], &byte, 1) != 1) _exit(3);
          close(ready[1]);
        }
      }
    } catch (...) {
    }
    _exit(2);
  }

  // Without this the parent would hold a write end itself, and if the child died early the read
  // below would block instead of seeing end of file.
  close(ready[1]);
  char byte = 0;
  // Wait for the first commit so the kill always lands mid-stream, however loaded the machine is.
  const bool started = read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  if (started) std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // Sent even when the writer never started, and the child is reaped before any check on started,
  // so a failure leaves no process behind.
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(started) << "the writer died before its first commit";
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";

  KeyValueStore store(path);
  EXPECT_FALSE(store.RecoveredFromCorruption());
  EXPECT_TRUE(store.CheckIntegrity());
  // The surviving count is not known in advance, so it sets the range to check. With 3 entries k0,
  // k1 and k3, the loop would read -1 for k2 and report the gap.
  const size_t n = store.All().size();
  EXPECT_GT(n, 0u);
  for (size_t i = 0; i < n; ++i)
    ASSERT_EQ(store.GetInt("k" + std::to_string(i), -1), static_cast<int>(i)) << "gap at k" << i;
  EXPECT_TRUE(ErrorLines().empty());
}

}  // namespace
}  // namespace eng
