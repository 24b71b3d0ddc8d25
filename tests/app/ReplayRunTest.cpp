// Runs the real binary to record a scripted match and play it back: equal hashes with and without
// drawing, the second at which an edited replay desyncs, replays of another version or a damaged
// file refused, and the match runner's stuck-match report.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"
#include "tests/support/WordPattern.h"

namespace {
namespace fs = std::filesystem;

struct RunOutput {
  int exitCode = -1;
  std::string out, err;
};

// Every hash line of a replay, in order.
std::vector<std::string> HashLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("hash ", 0) == 0) lines.push_back(line);
  return lines;
}

// Lines of stderr that are not the log's.
std::vector<std::string> MessageLines(const std::string& err) {
  std::vector<std::string> lines;
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("[", 0) != 0) lines.push_back(line);
  return lines;
}

class ReplayRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("stickduel-replay-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The match waits on the card panel (a card, then continue), then the human runs, jumps, fires and uses the
    // off-hand while the computer fighters come for it.
    Write("script.txt",
          "0.15 click UI/Panels/PanelSelectCard/Cards/Card0/PickButton\n"
          "0.2 click UI/Panels/PanelSelectCard/ContinueButton\n"
          "4.5 key down D\n5.5 key up D\n5.6 key down Space\n5.7 key up Space\n6.0 key down A\n"
          "7.0 key down K\n7.1 key up K\n7.2 key up A\n7.5 key down L\n7.6 key up L\n"
          "8.0 key down D\n8.4 key down K\n8.5 key up K\n9.0 key up D\n");
  }
  void TearDown() override { fs::remove_all(dir); }

  RunOutput Start(const std::string& args) {
    const std::string out = Path("stdout.txt"), err = Path("stderr.txt");
    // The data folder goes to the test's own: nothing of the player's is read or written.
    const std::string cmd = "XDG_DATA_HOME=" + Path("data") + " HOME=" + Path("home") + " " + STICKDUEL_BINARY + " " +
                            args + " --log " + Path("log.txt") + " >" + out + " 2>" + err;
    RunOutput r;
    const int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Read("stdout.txt");
    r.err = Read("stderr.txt");
    return r;
  }
  // A scripted match of `seconds`, recorded to `name`, with a fresh save each time.
  RunOutput Record(const std::string& name, const std::string& extra = "", const std::string& seconds = "10") {
    fs::remove(dir / (name + ".sqlite"));
    return Start("--headless --scene game --seed 5 --date 2026-12-24 --seconds " + seconds + " --input " +
                 Path("script.txt") + " --save " + Path(name + ".sqlite") + " --record " + Path(name) + " " + extra);
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << text;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The file with the first line starting with `prefix` replaced by `line`.
  std::string Edited(const std::string& name, const std::string& prefix, const std::string& line) const {
    std::string text = Read(name);
    const size_t found = text.rfind(prefix, 0) == 0 ? 0 : text.find("\n" + prefix);
    const size_t at = found == 0 || found == std::string::npos ? found : found + 1;
    EXPECT_NE(at, std::string::npos) << "no line starts with " << prefix;
    if (at == std::string::npos) return text;
    return text.replace(at, text.find('\n', at) - at, line);
  }

  fs::path dir;
};

TEST_F(ReplayRunTest, ARecordedMatchReplaysWithTheSameHashesWhateverIsDrawn) {
  ASSERT_EQ(Record("plain.txt").exitCode, 0);
  const std::vector<std::string> hashes = HashLines(Read("plain.txt"));
  ASSERT_EQ(hashes.size(), 10u);
  // The hashes move as the match does: the fighters were released and fought.
  EXPECT_NE(hashes[5], hashes[9]);

  // Recorded again with a picture every second and drawn at the simulated placements: the same run.
  std::string captures = "--no-interpolation";
  for (int s = 1; s <= 10; ++s) {
    const std::string second = std::to_string(s);
    captures += " --capture ";
    captures += Path("r" + second + ".png");
    captures += "@";
    captures += second;
  }
  ASSERT_EQ(Record("drawn.txt", captures).exitCode, 0);
  EXPECT_TRUE(fs::exists(Path("r6.png")));
  EXPECT_EQ(HashLines(Read("drawn.txt")), hashes);

  for (const std::string& extra : {std::string(), captures}) {
    const RunOutput r = Start("--replay " + Path("plain.txt") + " " + extra);
    EXPECT_EQ(r.exitCode, 0) << extra << "\n" << r.err;
    EXPECT_NE(r.out.find("replay matched: 10 hashes"), std::string::npos) << r.out;
  }
}

TEST_F(ReplayRunTest, AReplayEditedByOneInputStopsAtTheSecondItDesyncs) {
  ASSERT_EQ(Record("r.txt").exitCode, 0);
  const std::string text = Read("r.txt");
  const std::vector<std::string> hashes = HashLines(text);
  // The second press of the gun, a second earlier (frame 504 → 444, in second 8).
  ASSERT_NE(text.find("\ninput 504 key down K\n"), std::string::npos) << text;
  Write("moved.txt", Edited("r.txt", "input 504 key down K", "input 444 key down K"));
  const RunOutput r = Start("--replay " + Path("moved.txt"));
  EXPECT_EQ(r.exitCode, 3) << r.err;
  const std::vector<std::string> lines = MessageLines(r.err);
  ASSERT_EQ(lines.size(), 1u) << r.err;
  std::vector<std::string> m;
  ASSERT_TRUE(game::testing::MatchesWords(lines[0], {"desynced", "at", "*", "s", "(expected", "*", "got", "*"}, &m))
      << lines[0];
  const int second = std::stoi(m[0]);
  // Not before the edit, and soon after it: the shot leaves at once.
  EXPECT_GE(second, 8);
  EXPECT_LE(second, 9);
  ASSERT_EQ(m[1].size(), 17u) << lines[0];
  ASSERT_EQ(m[2].size(), 17u) << lines[0];
  EXPECT_EQ(m[1].back(), ',');
  EXPECT_EQ(m[2].back(), ')');
  const std::string expected = m[1].substr(0, 16), got = m[2].substr(0, 16);
  EXPECT_EQ("hash " + std::to_string(second) + " " + expected, hashes[static_cast<size_t>(second - 1)]);
  EXPECT_NE(expected, got);

  // A hash changed by hand is found at its own second, with the hash the run really had.
  const std::string third = hashes[2].substr(7);
  Write("hash.txt", Edited("r.txt", "hash 3 ", "hash 3 00000000000000ff"));
  const RunOutput h = Start("--replay " + Path("hash.txt"));
  EXPECT_EQ(h.exitCode, 3);
  EXPECT_EQ(MessageLines(h.err),
            std::vector<std::string>{"desynced at 3 s (expected 00000000000000ff, got " + third + ")"});
}

TEST_F(ReplayRunTest, AReplayOfAnotherVersionOrADamagedFileIsRefusedWithOneLine) {
  ASSERT_EQ(Record("r.txt", "", "3").exitCode, 0);
  const std::string good = Read("r.txt");
  Write("version.txt", Edited("r.txt", "version ", "version 0.0.0-other"));
  Write("format.txt", Edited("r.txt", "stickduel-replay", "stickduel-replay 9"));
  Write("cut.txt", good.substr(0, good.size() / 2));
  Write("garbage.txt", "\x89PNG\r\n\x1a\n");
  Write("options.txt", Edited("r.txt", "options ", "options [\"--scene\",\"moon\"]"));
  fs::create_directories(dir / "folder.txt");
  Write("stray.txt", "stickduel-replay 1\n x\n");
  Write("frames.txt", Edited("r.txt", "frames ", "frames 99999999999"));
  Write("unchecked.txt", Edited("r.txt", "frames ", "frames 3600"));
  // Options a recording never stores: a file to write, a file to read, the run's own length.
  Write("secret.txt", "hunter2 is the password\n");
  Write("record.txt", Edited("r.txt", "options ", "options [\"--record\",\"" + Path("written.txt") + "\"]"));
  Write("input.txt", Edited("r.txt", "options ", "options [\"--input\",\"" + Path("secret.txt") + "\"]"));
  Write("frames-option.txt", Edited("r.txt", "options ", "options [\"--frames\",\"9\"]"));
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"stray.txt", "line 2: expected \"version\""},
      {"frames.txt", "line 6: frame count 99999999999 is more than a replay can hold"},
      {"unchecked.txt", "3600 frames need about 60 hashes, the file has 3"},
      {"record.txt", "recorded options: a replay carries only options that change the game, not --record"},
      {"input.txt", "recorded options: a replay carries only options that change the game, not --input"},
      {"frames-option.txt", "recorded options: a replay carries only options that change the game, not --frames"},
      {"version.txt", "recorded by version 0.0.0-other; this is version "},
      {"format.txt", "line 1: replay format 9, this build reads format 1"},
      {"cut.txt", "line "},
      {"garbage.txt", "line 1: not a stickduel replay"},
      {"options.txt", "recorded options: unknown scene \"moon\""},
      {"folder.txt", "is not a regular file"},
      {"missing.txt", "cannot read replay"},
  };
  for (const auto& [name, expected] : cases) {
    const RunOutput r = Start("--replay " + Path(name));
    EXPECT_EQ(r.exitCode, 2) << name;
    const std::vector<std::string> lines = MessageLines(r.err);
    ASSERT_EQ(lines.size(), 1u) << name << ": " << r.err;
    EXPECT_EQ(lines[0].rfind("stickduel: " + Path(name) + ": ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(expected), std::string::npos) << name << ": " << lines[0];
    EXPECT_EQ(r.err.find("hunter2"), std::string::npos) << "nothing of another file is read out";
  }
  EXPECT_FALSE(fs::exists(Path("written.txt")));
}

// A save written by another tool may hold strings that are not UTF-8; the recording must still end
// in a replay that plays back.
TEST_F(ReplayRunTest, ASaveHoldingBytesThatAreNotTextStillRecordsAPlayableReplay) {
  {
    eng::KeyValueStore save(Path("r.txt.sqlite"));
    save.SetInt("金币", 40);
    save.Flush();
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(Path("r.txt.sqlite").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('名字', 'string', X'ff41c0af')", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  const RunOutput recorded =
      Start("--headless --scene game --seed 5 --date 2026-12-24 --seconds 3 --input " + Path("script.txt") +
            " --save " + Path("r.txt.sqlite") + " --record " + Path("r.txt"));
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  EXPECT_NE(Read("r.txt").find("save {\"key\":\"金币\",\"int\":40}"), std::string::npos);
  EXPECT_EQ(Read("r.txt").find("名字"), std::string::npos) << "the row that is not text was skipped";
  const RunOutput played = Start("--replay " + Path("r.txt"));
  EXPECT_EQ(played.exitCode, 0) << played.err;
  EXPECT_NE(played.out.find("replay matched: 3 hashes"), std::string::npos) << played.out;
}

TEST_F(ReplayRunTest, MatchesThatCannotEndAreReportedStuckAndFailTheRun) {
  // Nobody picks the card or drives the human, so no match can end.
  const RunOutput r = Start("--headless --matches 3 --match-limit 2.5 --seed 40");
  EXPECT_EQ(r.exitCode, 1) << r.err;
  std::istringstream in(r.out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u) << r.out;
  for (int i = 0; i < 3; ++i) {
    const std::string& line = lines[static_cast<size_t>(i)];
    std::vector<std::string> m;
    ASSERT_TRUE(game::testing::MatchesWords(
        line, {"match",   "*", "seed",  "*",   "winner", "stuck", "rounds", "*", "time",  "*", "s", "weapon", "*",
               "offhand", "*", "dealt", "0.0", "taken",  "0.0",   "fights", "-", "cards", "[]"},
        &m))
        << line;
    EXPECT_EQ(m[0], std::to_string(i + 1));
    EXPECT_EQ(m[1], std::to_string(40 + i)) << "each match has its own seed";
    EXPECT_EQ(m[2].rfind("0/", 0), 0u) << line;
    EXPECT_EQ(m[3].rfind("2.5", 0), 0u) << line;
    EXPECT_EQ(m[4], "手枪") << "a new player's weapon, by its name";
    EXPECT_EQ(m[5], "格挡") << "and off-hand";
  }
  EXPECT_EQ(lines[3], "matches 3: 0 won, 0 lost, 3 stuck");
  // The run played on a scratch save: nothing of it stays in the data folder.
  EXPECT_FALSE(fs::exists(dir / "data" / "StickDuelStudio" / "stickduel" / "prefs.sqlite"));
}

}  // namespace
