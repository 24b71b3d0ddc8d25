// Runs the real binary on a machine that gets in the way: a save it may not write (its file or its
// folder read-only, or locked by another program), output paths that are devices, pipes, folders or
// links planted beside them, a full disk, and SIGINT or SIGTERM in the middle of a run.
#include <fcntl.h>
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
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What one finished run left behind: Wait fills it from the process status and from the stderr
// file that Spawn redirected the run into.
struct Outcome {
  int exitCode = -1;  // -1: ended by a signal, or still running when given up on
  std::string err;
};

// Gives each test its own folder and the means to run the binary inside it. Spawn forks and
// returns at once, Wait polls until the process ends, and Run joins the two for cases that need
// not touch the process midway.
class FaultyMachineRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep test processes running side by side out of
    // each other's folders.
    dir = fs::temp_directory_path() / ("stickduel-faults-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    // Open to everyone: one case runs the game as another user.
    for (const char* sub : {"", "/tmp", "/home"}) {
      fs::create_directories(dir.string() + sub);
      // Set explicitly because the mode given by create_directories is cut down by the umask.
      fs::permissions(dir.string() + sub, fs::perms::all);
    }
  }
  void TearDown() override {
    std::error_code ec;
    // A test may leave "ro" without write permission, and then its entries could not be deleted.
    // The error_code form keeps this quiet for tests that never make the folder.
    fs::permissions(dir / "ro", fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir);
  }

  std::string Path(const std::string& name) const { return (dir / name).string(); }
  std::string Read(const std::string& name) const {
    // A file that cannot be opened reads as an empty string, so a missing file and an empty one
    // look the same to callers.
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Names in the run's temporary folder (where scratch saves go) once it has ended.
  std::vector<std::string> TempNames() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir / "tmp")) names.push_back(e.path().filename().string());
    return names;
  }

  // Starts the binary with `args` (after `prefix`, a command that runs it, such as setpriv) and its
  // data folder, temporary folder and stderr inside the test's folder.
  pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& prefix = {}) const {
    std::vector<std::string> words = prefix;
    words.push_back(STICKDUEL_BINARY);
    words.insert(words.end(), args.begin(), args.end());
    const std::string err = Path("stderr.txt");
    const pid_t child = fork();
    // The parent leaves here with the child's id; everything below runs in the child, so the
    // environment and descriptor changes do not reach the test process.
    if (child != 0) return child;
    setenv("HOME", Path("home").c_str(), 1);
    setenv("XDG_DATA_HOME", Path("home").c_str(), 1);
    setenv("TMPDIR", Path("tmp").c_str(), 1);
    // Truncated on each start, so Wait reads the messages of this run alone. It is opened before
    // the exec, so a prefix that switches user passes on a descriptor that is already open.
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int nullFd = open("/dev/null", O_WRONLY);
    dup2(errFd, 2);
    dup2(nullFd, 1);
    std::vector<char*> argv;
    // The pointers lead into the strings of `words`, which must stay unchanged until execvp. With
    // a prefix, argv[0] is that command and the binary is one of its arguments.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails; the test then sees exit code 127. _exit skips the exit
    // handlers and buffered output the child copied from the test process.
    _exit(127);
  }
  // Waits for the run to end by itself; one that has not after `patience` is killed and fails.
  Outcome Wait(pid_t child, std::chrono::seconds patience = 120s) const {
    Outcome o;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // With WNOHANG, waitpid gives 0 while the child is still running, so the loop can watch the
    // deadline as well.
    while (waitpid(child, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(child, SIGKILL);
        // Collects the killed child so it does not linger as a zombie. Its status now says it was
        // ended by SIGKILL, which becomes exitCode -1 below.
        waitpid(child, &status, 0);
        ADD_FAILURE() << "the run did not end within " << patience.count() << " s";
        break;
      }
      std::this_thread::sleep_for(20ms);
    }
    // A run that catches SIGINT and exits with 130 gives 130 here, while one that dies of the
    // signal gives -1. That is how a clean stop is told from a plain kill.
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.err = Read("stderr.txt");
    return o;
  }
  Outcome Run(const std::vector<std::string>& args, const std::vector<std::string>& prefix = {}) const {
    return Wait(Spawn(args, prefix));
  }
  // The stderr lines that are not the log's.
  static std::vector<std::string> Messages(const std::string& err) {
    // A line counts as the log's when its first character is "["; rfind with position 0 looks at
    // the start of the line and nowhere else.
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("[", 0) != 0) lines.push_back(line);
    return lines;
  }
  // Gives the text of the first widget with this path. The fallback differs from an empty text, so
  // a widget that is absent is not mistaken for one that is blank.
  static std::string WidgetText(const nlohmann::json& dump, const std::string& path) {
    for (const auto& w : dump["widgets"])
      if (w["path"] == path) return w["text"];
    return "(not shown)";
  }

  fs::path dir;
};

constexpr const char* kNotice = "UI/ProgressNotice/Text";
constexpr const char* kGold = "UI/CoinUi/Currency/GoldText";

// A save in the old journal mode with 777 gold, as a backup tool or an older build leaves it.
void MakeRollbackSave(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db,
                         "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                         "INSERT INTO prefs VALUES('金币', 'int', 777)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

// Rows committed to the save so far, read the way another program would; 0 while there is none.
long SavedRows(const std::string& path) {
  // Used as a poll while the game is writing, so each failure on the way (no file, no table yet, a
  // busy database) counts as 0 and the caller simply asks again.
  if (!fs::exists(path)) return 0;
  sqlite3* db = nullptr;
  long rows = 0;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    rows = sqlite3_column_int64(statement, 0);
  // The statement must go before the connection, which sqlite3_close would otherwise refuse to
  // close. Both calls accept the null pointers left by an early failure.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

TEST_F(FaultyMachineRunTest, ASaveThatCannotBeWrittenIsPlayedFromAndThePlayerIsToldOnce) {
  fs::create_directories(dir / "ro");
  const std::string save = Path("ro/s.sqlite");
  // Another program holds the write lock until `release` is closed.
  int release[2] = {-1, -1};
  pid_t holder = -1;
  // One way to make the save unwritable. `make` runs just before the game and puts both the save
  // and the obstacle in place.
  const struct Way {
    const char* name;
    std::function<std::vector<std::string>()> make;  // returns the command to run the game under
  } ways[] = {
      {"the file is read-only",
       [&] {
         eng::KeyValueStore s(save);
         s.SetInt("金币", 777);
         s.Flush();
         fs::permissions(save, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return std::vector<std::string>{};
       }},
      {"the folder is read-only, the file is not",
       [&] {
         {
           // The inner block closes the store before the permissions change, so its closing work
           // still finds a writable folder.
           eng::KeyValueStore s(save);
           s.SetInt("金币", 777);
           s.Flush();
         }
         fs::permissions(save, fs::perms::all);
         // Read and execute without write: the save can be found, opened and even written in
         // place, but SQLite cannot create a journal file beside it.
         fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
         // Permission bits do not stop root: the game runs as nobody then.
         return geteuid() == 0 ? std::vector<std::string>{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"}
                               : std::vector<std::string>{};
       }},
      {"another program holds it locked through the start",
       [&] {
         MakeRollbackSave(save);
         EXPECT_EQ(pipe(release), 0);
         int held[2];
         EXPECT_EQ(pipe(held), 0);
         // The lock has to belong to another process. SQLite's POSIX file locks are dropped when
         // the owning process closes any descriptor of the file, and the test itself opens and
         // closes the save in Read.
         holder = fork();
         if (holder == 0) {
           sqlite3* db = nullptr;
           char byte = 1;
           if (sqlite3_open(save.c_str(), &db) != SQLITE_OK ||
               sqlite3_exec(db, "BEGIN IMMEDIATE; UPDATE prefs SET value = 1", 0, 0, 0) != SQLITE_OK ||
               write(held[1], &byte, 1) != 1)
             _exit(3);
           // The holder must drop its own copy of the write end, or the read below would never see
           // the end of the pipe.
           close(release[1]);
           // Blocks until the test closes its write end; read then returns 0. The game inherits a
           // copy of that end too, but Run has waited for it to finish by then.
           while (read(release[0], &byte, 1) > 0) {
           }
           // Undoes the uncommitted value 1, so the save still holds 777 when its bytes are
           // compared.
           sqlite3_exec(db, "ROLLBACK", 0, 0, 0);
           sqlite3_close(db);
           _exit(0);
         }
         char byte = 0;
         // Waits for the holder's byte, which is sent after BEGIN IMMEDIATE and the UPDATE
         // succeed, so the game starts with the lock already taken.
         EXPECT_EQ(read(held[0], &byte, 1), 1) << "the lock was taken";
         close(held[0]);
         close(held[1]);
         close(release[0]);
         return std::vector<std::string>{};
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // The previous way may have left the folder read-only, which would stop remove_all from
    // emptying it.
    fs::permissions(dir / "ro", fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir / "ro");
    fs::create_directories(dir / "ro");
    fs::permissions(dir / "ro", fs::perms::all);
    const std::vector<std::string> prefix = way.make();
    // The snapshot of bytes and names is taken after make(), so it includes whatever the setup
    // itself put in the folder, such as the lock holder's journal.
    const std::string bytes = Read("ro/s.sqlite");
    const std::vector<std::string> entries = [&] {
      std::vector<std::string> names;
      for (const auto& e : fs::directory_iterator(dir / "ro")) names.push_back(e.path().filename().string());
      std::sort(names.begin(), names.end());
      return names;
    }();
    const Outcome o = Run(
        {"--headless", "--seconds", "4.5", "--save", save, "--log", Path("home/l.txt"), "--dump", Path("home/d.json")},
        prefix);
    std::vector<std::string> after;
    for (const auto& e : fs::directory_iterator(dir / "ro")) after.push_back(e.path().filename().string());
    std::sort(after.begin(), after.end());
    // Compared while the holder still has its transaction open, since its rollback may remove a
    // journal file that is in the first list.
    EXPECT_EQ(after, entries) << "nothing set aside or made beside it";
    // The holder is released before the first ASSERT, because a failed ASSERT leaves the test at
    // once and would skip this.
    if (holder > 0) {
      close(release[1]);
      waitpid(holder, nullptr, 0);
      holder = -1;
    }
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const nlohmann::json d = nlohmann::json::parse(Read("home/d.json"));
    EXPECT_EQ(WidgetText(d, kGold), "777") << "the player's gold, not a new player's";
    EXPECT_EQ(WidgetText(d, kNotice), "这次游戏的进度不能留下");
    EXPECT_NE(Read("home/l.txt").find("progress will not be saved"), std::string::npos) << Read("home/l.txt");
    EXPECT_EQ(Read("ro/s.sqlite"), bytes);
  }

  // Shown once, for a few seconds: a later dump of the same run no longer has it.
  fs::permissions(save, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The dump shows the state at the end of the run: at 4.5 seconds the notice was still up, at 9
  // it must be gone. The save is the one left by the last way, now read-only.
  ASSERT_EQ(Run({"--headless", "--seconds", "9", "--save", save, "--dump", Path("home/d.json")}).exitCode, 0);
  EXPECT_EQ(WidgetText(nlohmann::json::parse(Read("home/d.json")), kNotice), "(not shown)");
  // A save that is written never shows it.
  ASSERT_EQ(
      Run({"--headless", "--seconds", "4.5", "--save", Path("home/w.sqlite"), "--dump", Path("home/d.json")}).exitCode,
      0);
  EXPECT_EQ(WidgetText(nlohmann::json::parse(Read("home/d.json")), kNotice), "(not shown)");
}

TEST_F(FaultyMachineRunTest, OutputsNeverReplaceADeviceOrAPipeOrFollowALinkPlantedBesideThem) {
  std::ofstream(Path("victim")) << "precious";
  // The links sit at the output name plus ".tmp". A program that opened such a name for writing
  // would overwrite "victim" through the link.
  fs::create_symlink(Path("victim"), Path("d.json.tmp"));
  fs::create_symlink(Path("victim"), Path("r.txt.tmp"));
  fs::create_symlink("/dev/null", Path("null.json"));
  // Writes to /dev/full fail with "No space left on device", which stands in for a full disk
  // without filling one.
  fs::create_symlink("/dev/full", Path("full.json"));
  fs::create_symlink("/dev/full", Path("full.png"));
  // Opening a pipe for writing normally blocks until somebody reads it. A game that did so would
  // hang here until Wait gives up.
  ASSERT_EQ(mkfifo(Path("pipe.json").c_str(), 0600), 0);
  fs::create_directories(dir / "folder.json");

  const Outcome good = Run(
      {"--headless", "--frames", "5", "--save", Path("s.sqlite"), "--dump", Path("d.json"), "--record", Path("r.txt")});
  ASSERT_EQ(good.exitCode, 0) << good.err;
  EXPECT_EQ(Read("victim"), "precious") << "the links waiting at the old temporary names were not followed";
  EXPECT_EQ(Read("d.json").rfind("{", 0), 0u);
  EXPECT_EQ(Read("r.txt").rfind("stickduel-replay 1\n", 0), 0u);

  ASSERT_EQ(Run({"--headless", "--frames", "5", "--save", Path("s.sqlite"), "--dump", Path("null.json")}).exitCode, 0);
  // is_symlink looks at the link itself, so this fails if the output was renamed over it. The next
  // check does the same for the device behind it.
  EXPECT_TRUE(fs::is_symlink(Path("null.json")));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));

  // Each case pairs one output option with a piece of the message expected on stderr; it is
  // searched for as a substring, so log lines around it do not matter.
  const struct {
    std::vector<std::string> output;
    std::string says;
  } refused[] = {
      {{"--dump", Path("pipe.json")},
       "Could not write the dump to " + Path("pipe.json") + ": it is a pipe nobody reads"},
      {{"--dump", Path("folder.json")}, "Could not write the dump to " + Path("folder.json") + ": it is a folder"},
      {{"--dump", Path("full.json")}, "Could not write the dump to " + Path("full.json") + ": No space left on device"},
      {{"--capture", Path("full.png") + "@0.05"}, "capture '" + Path("full.png") + "' could not be written: No space"},
      {{"--record", Path("folder.json")}, "cannot write replay \"" + Path("folder.json") + "\": it is a folder"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.output[1]);
    std::vector<std::string> args = {"--headless", "--frames", "5", "--save", Path("s.sqlite")};
    args.insert(args.end(), r.output.begin(), r.output.end());
    const Outcome o = Run(args);
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.err.find(r.says), std::string::npos) << o.err;
  }
  EXPECT_TRUE(fs::is_fifo(Path("pipe.json")));
  EXPECT_TRUE(fs::is_empty(dir / "folder.json"));
  // Comparing the whole folder catches leftovers under whatever name. The two ".tmp" entries are
  // the links planted above, and stderr.txt comes from Spawn.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"d.json", "d.json.tmp", "folder.json", "full.json", "full.png", "home",
                                             "null.json", "pipe.json", "r.txt", "r.txt.tmp", "s.sqlite", "stderr.txt",
                                             "tmp", "victim"}))
      << "no temporary file left behind";
}

TEST_F(FaultyMachineRunTest, SigintAndSigtermEndARunCleanlyWithTheSaveKeptAndTheScratchSaveGone) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    // Each case needs its own sign of progress: committed rows for the named save, a file in the
    // temporary folder for the scratch save.
    std::function<bool()> running;  // true once the run is in its frames
    bool onSave;
  } runs[] = {
      {"a long autoplay run on a save",
       {"--headless", "--autoplay", "--seconds", "100000", "--save", Path("s.sqlite"), "--dump", Path("d.json")},
       [&] { return SavedRows(Path("s.sqlite")) > 0; },
       true},
      {"whole matches on a scratch save",
       {"--matches", "1000", "--dump", Path("d.json")},
       [&] { return !TempNames().empty(); },
       false},
  };
  for (const auto& run : runs) {
    // The codes follow the shell convention of 128 plus the signal number: 128 + 2 = 130 for
    // SIGINT, 128 + 15 = 143 for SIGTERM.
    for (const auto& [signal, code, named] : {std::tuple{SIGINT, 130, "SIGINT"}, std::tuple{SIGTERM, 143, "SIGTERM"}}) {
      SCOPED_TRACE(std::string(run.name) + ", " + named);
      // Without this, rows saved by the previous round would make running() true before the new
      // process has done anything.
      fs::remove(Path("s.sqlite"));
      const pid_t child = Spawn(run.args);
      // Waits up to 3000 × 10 ms, about 30 seconds, for the sign of progress.
      for (int i = 0; i < 3000 && !run.running(); ++i) std::this_thread::sleep_for(10ms);
      ASSERT_TRUE(run.running());
      std::this_thread::sleep_for(300ms);
      kill(child, signal);
      const Outcome o = Wait(child, 20s);
      EXPECT_EQ(o.exitCode, code) << o.err;
      // The whole list is compared, so a second message outside the log fails the test just as a
      // missing one does.
      EXPECT_EQ(Messages(o.err), std::vector<std::string>{std::string("stickduel: interrupted by ") + named +
                                                          "; the save is flushed, nothing else was written"});
      EXPECT_TRUE(TempNames().empty()) << "the scratch save is removed";
      EXPECT_FALSE(fs::exists(Path("d.json"))) << "no dump of half a run";
      if (run.onSave) {
        // Reopens the save with the game's own store class, after the process has gone, to show
        // that stopping midway left a readable file.
        eng::KeyValueStore kept(Path("s.sqlite"));
        EXPECT_TRUE(kept.CheckIntegrity());
        EXPECT_FALSE(kept.All().empty()) << "what the run saved is still in the file";
      }
    }
  }
}

}  // namespace
