// Runs the real stickduel binary headless: exit codes and messages of bad input, the dump,
// recovery from a corrupt save, scripted clicks through the menus, captures on GL and on the
// software fallback.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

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

  RunResult Start(const std::string& args) { return StartWith("", args); }
  // `environment`: shell assignments put before the command ("NAME=value ").
  RunResult StartWith(const std::string& environment, const std::string& args) {
    const std::string errPath = (dir / "stderr.txt").string();
    const std::string cmd = environment + STICKDUEL_BINARY + " " + args + " 2>" + errPath + " >/dev/null";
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

TEST_F(BinaryRunTest, CapturesAreWrittenAtTheirTimeOnGlOrTheSoftwareFallback) {
  const std::string fallbackLine = "no GL context for headless frames";
  struct Case {
    const char* name;
    std::string environment;  // prefixed to the command
    bool fallback;            // GL is made impossible: exactly one line says so
  };
  const Case cases[] = {
      {"GL where a context can be made", "", false},
      {"no EGL library: the software renderer", "SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so.1 ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Path("a.png"));
    fs::remove(Path("b.jpg"));
    RunResult r =
        StartWith(c.environment, "--headless --scene sandbox --seconds 1 --save " + Path("s.sqlite") + " --capture " +
                                     Path("a.png") + "@0.5 --capture " + Path("b.jpg") + "@0.9");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_GT(fs::file_size(Path("a.png")), 10000u);
    EXPECT_GT(fs::file_size(Path("b.jpg")), 10000u);
    if (c.fallback) {
      size_t first = r.err.find(fallbackLine);
      ASSERT_NE(first, std::string::npos) << r.err;
      EXPECT_EQ(r.err.find(fallbackLine, first + 1), std::string::npos) << r.err;
    }
  }
}

}  // namespace
