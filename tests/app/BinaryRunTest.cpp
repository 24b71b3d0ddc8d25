// Runs the real stickduel binary headless: exit codes and messages of bad input, the dump,
// recovery from a corrupt save, read-only and out-of-range saves, the log, scripted clicks.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace {
namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string err;
};

class BinaryRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("stickduel-run-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  RunResult Start(const std::string& args) {
    const std::string errPath = (dir / "stderr.txt").string();
    const std::string cmd = std::string(STICKDUEL_BINARY) + " " + args + " 2>" + errPath + " >/dev/null";
    RunResult r;
    int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream f(errPath);
    std::stringstream s;
    s << f.rdbuf();
    r.err = s.str();
    return r;
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  nlohmann::json ReadDump(const std::string& name) const {
    std::ifstream f(Path(name));
    return nlohmann::json::parse(f);
  }
  void Write(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir;
};

TEST_F(BinaryRunTest, BadArgumentsExitTwoWithOneLineAndTheUsage) {
  for (const std::string args : {"--bogus", "--seed x", "--scene moon", "--frames 0", "--capture a.png"}) {
    RunResult r = Start("--headless " + args);
    EXPECT_EQ(r.exitCode, 2) << args;
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.rfind("stickduel: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("\nusage: stickduel"), std::string::npos) << r.err;
  }
}

TEST_F(BinaryRunTest, MalformedInputScriptIsReportedWithItsLineBeforeStarting) {
  Write("script.txt", "# fine\n0.5 key down Space\n0.6 key down Spcae\n");
  RunResult r = Start("--headless --frames 5 --save " + Path("s.sqlite") + " --input " + Path("script.txt"));
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("line 3: unknown key name \"Spcae\""), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(Path("s.sqlite"))) << "nothing ran";
}

TEST_F(BinaryRunTest, ScriptFilesThatAreNotSmallTextExitTwoBeforeStarting) {
  Write("nul.txt", std::string("0.5 key down Spa\0ce\n", 21));
  Write("latin1.txt", "0.5 click UI/Men\xfc\n");
  const struct {
    std::string script, message;
  } cases[] = {
      {Path("nul.txt"), "line 1: NUL byte"},
      {Path("latin1.txt"), "line 1: invalid UTF-8"},
      {dir.string(), "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
  };
  for (const auto& c : cases) {
    RunResult r = Start("--headless --frames 5 --save " + Path("s.sqlite") + " --input " + c.script);
    EXPECT_EQ(r.exitCode, 2) << c.script;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(Path("s.sqlite"))) << "nothing ran";
  }
}

TEST_F(BinaryRunTest, AReadOnlySaveIsPlayedFromAndLeftInPlace) {
  {
    eng::KeyValueStore save(Path("s.sqlite"));
    save.SetInt("金币", 777);
    save.Flush();
  }
  fs::permissions(Path("s.sqlite"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string bytes = Read("s.sqlite");
  RunResult r = Start("--headless --seconds 4.5 --save " + Path("s.sqlite") + " --log " + Path("l.txt") + " --dump " +
                      Path("d.json"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  bool sawGold = false;
  const auto d = ReadDump("d.json");
  for (auto& w : d["widgets"]) {
    if (w["path"] != "UI/CoinUi/Currency/GoldText") continue;
    sawGold = true;
    EXPECT_EQ(w["text"], "777") << "the player's gold, not the defaults";
  }
  EXPECT_TRUE(sawGold);
  EXPECT_NE(Read("l.txt").find("progress will not be saved"), std::string::npos) << Read("l.txt");
  EXPECT_EQ(Read("s.sqlite"), bytes);
  for (auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().string().find(".corrupt-"), std::string::npos);
}

TEST_F(BinaryRunTest, EachRunWritesAFreshLogAndKeepsThePreviousOne) {
  for (const char* seed : {"3", "4"}) {
    RunResult r = Start("--headless --frames 2 --seed " + std::string(seed) + " --save " + Path("s.sqlite") +
                        " --log " + Path("l.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }
  EXPECT_NE(Read("l.txt").find("Random seed 4"), std::string::npos);
  EXPECT_EQ(Read("l.txt").find("Random seed 3"), std::string::npos);
  EXPECT_NE(Read("l.txt.1").find("Random seed 3"), std::string::npos);
}

TEST_F(BinaryRunTest, SavedLevelsBeyondTheirRangeStartAMatchAtTheTopLevels) {
  {
    eng::KeyValueStore save(Path("s.sqlite"));
    save.SetInt("PlayerLevel", 2147483647);  // the match set-up draws levels around it
    save.SetInt("MatchLevel", 2147483647);
  }
  RunResult r = Start("--headless --scene game --seconds 3 --save " + Path("s.sqlite") + " --dump " + Path("d.json"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto d = ReadDump("d.json");
  EXPECT_EQ(d["match"]["MatchLevel"], 1000);
  ASSERT_FALSE(d["match"]["fighters"].empty());
  for (auto& f : d["match"]["fighters"]) EXPECT_TRUE(f["maxHealth"].is_number()) << f.dump();  // inf dumps as null
  EXPECT_NE(r.err.find("saved \"PlayerLevel\" is 2147483647"), std::string::npos) << r.err;
}

TEST_F(BinaryRunTest, FiveSecondsHeadlessEndInTheMenuWithTheLoaderFlagStored) {
  RunResult r = Start("--headless --seconds 5 --save " + Path("s.sqlite") + " --dump " + Path("d.json"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto d = ReadDump("d.json");
  EXPECT_EQ(d["scene"], "menu");
  EXPECT_NEAR(d["time"].get<double>(), 5.0, 0.02);
  EXPECT_EQ(d["store"]["ShopWarning"]["value"], 1);
  EXPECT_EQ(d["store"]["ShopWarning"]["type"], "int");
  bool sawCamera = false, sawPlay = false;
  for (auto& o : d["objects"]) sawCamera |= o["path"] == "Main Camera";
  for (auto& w : d["widgets"]) sawPlay |= w["path"] == "UI/Panels/PanelMenu/PlayButton";
  EXPECT_TRUE(sawCamera);
  EXPECT_TRUE(sawPlay);
}

TEST_F(BinaryRunTest, AGarbageSaveIsSetAsideAndTheGameStartsFromDefaults) {
  Write("s.sqlite", std::string(4096, '\x5a') + "not a database");
  RunResult r = Start("--headless --seconds 4.5 --save " + Path("s.sqlite") + " --dump " + Path("d.json"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  int aside = 0;
  for (auto& e : fs::directory_iterator(dir)) aside += e.path().filename().string().find("s.sqlite.corrupt-") == 0;
  EXPECT_GE(aside, 1);
  auto d = ReadDump("d.json");
  EXPECT_EQ(d["scene"], "menu");
  EXPECT_EQ(d["store"]["ShopWarning"]["value"], 1);
  for (auto& w : d["widgets"]) {
    if (w["path"] == "UI/CoinUi/Currency/GoldText") {
      EXPECT_EQ(w["text"], "100");
    }
  }
}

TEST_F(BinaryRunTest, ScriptedClicksGoFromTheMenuToTheLoadout) {
  Write("script.txt",
        "4.5 click UI/Panels/PanelMenu/PlayButton\n"
        "5.0 touch down 10 10\n"
        "5.1 touch up 10 10\n");
  RunResult r = Start("--headless --seconds 5.5 --save " + Path("s.sqlite") + " --dump " + Path("d.json") +
                      " --input " + Path("script.txt"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto d = ReadDump("d.json");
  bool loadout = false;
  for (auto& w : d["widgets"]) loadout |= w["path"] == "UI/Panels/PanelCharacter/PlayButton";
  EXPECT_TRUE(loadout) << d["widgets"].dump();
  EXPECT_EQ(d["store"]["IsPanelCharacter"]["value"], 0);
}

TEST_F(BinaryRunTest, CapturesAreWrittenAtTheirTime) {
  RunResult r = Start("--headless --scene sandbox --seconds 1 --save " + Path("s.sqlite") + " --capture " +
                      Path("a.png") + "@0.5 --capture " + Path("b.jpg") + "@0.9");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_GT(fs::file_size(Path("a.png")), 10000u);
  EXPECT_GT(fs::file_size(Path("b.jpg")), 10000u);
}

}  // namespace
