// Runs the real stickduel binary headless: exit codes and messages of bad input and bad data, the dump,
// recovery from a corrupt save, read-only and out-of-range saves, the log, scripted clicks through the
// menus and a match, captures on GL and on the software fallback.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>

#include "platform/store/KeyValueStore.h"

namespace {
namespace fs = std::filesystem;

// What one run leaves for the checks. `exitCode` stays -1 unless the shell itself exited normally,
// so an abnormal end can never pass for 0, 1 or 2; `err` is the whole of stderr, while stdout is
// thrown away.
struct RunResult {
  int exitCode = -1;
  std::string err;
};

// Each test works in its own temporary directory, named by process id and test name, so tests
// running side by side in several processes do not share saves, logs or dumps. Runs within one
// test do share it: whether a second run continues the first or starts fresh depends on whether it
// is given the same save name.
class BinaryRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("stickduel-run-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process that died before TearDown may have left a directory under a reused process id; an
    // old save there would change what the run starts from.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // `env`: shell assignments put before the command ("NAME=value").
  RunResult Start(const std::string& args, const std::string& env = "") { return StartWith(env, args); }
  // `environment` is pasted in front of the binary's path, so it can be assignments, nothing at
  // all, or a command such as `env -u NAME`. The shell splits `args`, so one string carries
  // several options. stderr.txt is overwritten by every run, hence `err` holds the latest run
  // alone.
  RunResult StartWith(const std::string& environment, const std::string& args) {
    const std::string errPath = (dir / "stderr.txt").string();
    const std::string cmd = environment + " " + STICKDUEL_BINARY + " " + args + " 2>" + errPath + " >/dev/null";
    RunResult r;
    int status = std::system(cmd.c_str());
    // system() returns a wait status, not the exit code; the code has to be unpacked before it can
    // be compared.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream f(errPath);
    std::stringstream s;
    s << f.rdbuf();
    r.err = s.str();
    return r;
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // Throws when the file is missing or is not JSON, which is why tests check the exit code first:
  // a failed run then shows its stderr instead of a parse error.
  nlohmann::json ReadDump(const std::string& name) const {
    std::ifstream f(Path(name));
    return nlohmann::json::parse(f);
  }
  // The temporary stream is closed at the end of the statement, so the text is on disk before a
  // run is started. The string's own length is written, so embedded NUL bytes survive.
  void Write(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }
  // A copy of the shipped assets with one key of one data file set to `value`.
  fs::path AssetsWith(const std::string& file, const std::string& key, const nlohmann::json& value) const {
    const fs::path assets = dir / "assets";
    // A test may call this once per case; starting from a fresh copy keeps one case's altered key
    // out of the next.
    fs::remove_all(assets);
    fs::copy(STICKDUEL_ASSET_DIR, assets, fs::copy_options::recursive);
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(assets / file));
    // The key is taken literally at the top level: "pause.title" is one flat key, not a path into
    // nested objects. An absent key would be added, and nullptr becomes a JSON null.
    doc[key] = value;
    std::ofstream(assets / file, std::ios::trunc) << doc.dump(2);
    return assets;
  }

  // A save whose reward calendar was claimed on the date the run is given, so the run's menu
  // arrival opens the main menu: the options naming both.
  std::string ClaimedToday(const std::string& name) const {
    {
      // The inner block ends the store's life before the game opens the same file. Calling this
      // again on a save in use rewrites the one stamp and leaves the other keys, which the
      // language test relies on to carry its choice from run to run.
      eng::KeyValueStore save(Path(name));
      // The same form the game writes for a first claim: claiming on 2026-12-25 stores
      // "2026:12:25:0".
      save.SetString("DailyReward", "2026:12:24:0");
      save.Flush();
    }
    // Starts with a blank so that it can be appended straight after other options. The date must
    // be the one stamped above, or the calendar would count as unclaimed.
    return " --date 2026-12-24 --save " + Path(name);
  }

  // Binary, so two reads can be compared byte for byte. A file that cannot be opened reads as an
  // empty string.
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir;
};

// The last case works because "--lang" ends the command line: the redirections after it are taken
// by the shell, so the option has no value. "--capture a.png" lacks the "@time" part that the
// capture test gives.
TEST_F(BinaryRunTest, BadArgumentsExitTwoWithOneLineAndTheUsage) {
  for (const std::string args :
       {"--bogus", "--seed x", "--scene moon", "--frames 0", "--capture a.png", "--lang fr", "--lang"}) {
    RunResult r = Start("--headless " + args);
    EXPECT_EQ(r.exitCode, 2) << args;
    ASSERT_FALSE(r.err.empty());
    // rfind with position 0 can match at the very start or not at all, so this is a starts-with
    // test.
    EXPECT_EQ(r.err.rfind("stickduel: ", 0), 0u) << r.err;
    // The newline in the pattern makes the usage begin a line of its own after the message.
    EXPECT_NE(r.err.find("\nusage: stickduel"), std::string::npos) << r.err;
  }
}

// A desktop without a display or a sound card: one line each, not the drivers' own chatter; no
// display stops the start (the game would run unseen until killed), no sound card plays on silent.
TEST_F(BinaryRunTest, NoDisplayOrNoSoundDeviceIsSaidInOneLine) {
  // Run without --headless, so a window is needed. Unsetting SDL_VIDEODRIVER matters as much as
  // the display names: a test machine that sets it to a driver without a screen would let the
  // start succeed.
  RunResult r = Start("--frames 30 --save " + Path("a.sqlite"),
                      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "stickduel: no display to open a window on; run with --headless to play without one\n");

  // An ALSA with no configuration fails the way a machine without a card does, and says so itself.
  Write("empty.conf", "");
  // The offscreen driver gets the start past the window without a display, so the sound device is
  // the one thing that fails here.
  r = Start("--frames 30 --save " + Path("b.sqlite"),
            "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=" + Path("empty.conf"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("ALSA"), std::string::npos) << r.err;
  const std::string line = "[warn] no audio device; running silent\n";
  const size_t silent = r.err.find(line);
  ASSERT_NE(silent, std::string::npos) << r.err;
  // The search begins after the expected line, so a second message about audio, in whatever
  // wording, fails the test.
  EXPECT_EQ(r.err.find("audio", silent + line.size()), std::string::npos) << r.err;
}

TEST_F(BinaryRunTest, FaultyAuthoredDataStopsTheStartNamingTheFileAndTheField) {
  // Each row breaks one key in a way that is still valid JSON: a null for a text, a text for a
  // number, a number or text for an object. The fault is therefore found by the check of the
  // field, not by the parser.
  const struct {
    const char* file;
    const char* key;
    nlohmann::json value;
    const char* error;
  } cases[] = {
      {"text/strings.json", "pause.title", nullptr, "pause.title: expected a non-empty string"},
      {"match/tuning.json", "tauntSeconds", "long", "tauntSeconds: expected a number"},
      {"fighter/tuning.json", "levels", 1.12, "levels: expected an object"},
      {"match/effects.json", "landPuff", "dust", "landPuff: expected an object"},
      {"text/strings.en.json", "pause.title", nullptr, "pause.title: expected a non-empty string"},
      {"text/content.en.json", "card.Bounce.name", nullptr, "card.Bounce.name: expected a non-empty string"},
      // Each language holds the values its Chinese text holds, no fewer and no more.
      {"text/strings.en.json", "calendar.talentLevels", "{0} levels",
       "calendar.talentLevels: expected the placeholders {0}{1} as in the other language, got {0}"},
      {"text/strings.en.json", "pause.title", "Paused {0}",
       "pause.title: expected the placeholders (none) as in the other language, got {0}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path assets = AssetsWith(c.file, c.key, c.value);
    RunResult r = Start("--headless --frames 1", "STICKDUEL_ASSETS=" + assets.string());
    EXPECT_EQ(r.exitCode, 1);
    // The whole of stderr is compared, so extra lines fail too. The path is that of the altered
    // copy, for example ".../assets/match/tuning.json: tauntSeconds: expected a number", which
    // also shows that STICKDUEL_ASSETS was followed.
    EXPECT_EQ(r.err, "stickduel: " + (assets / c.file).string() + ": " + c.error + "\n");
  }
}

TEST_F(BinaryRunTest, TextsAreReadFromTheStringTable) {
  // The new text keeps its {0}: a string whose placeholders differ from the other language's stops
  // the start. A fresh save is at level 1, so "Stage {0}" has to show as "Stage 1".
  const fs::path assets = AssetsWith("text/strings.json", "mainMenu.level", "Stage {0}");
  RunResult r = Start("--headless --seconds 4.5 --dump " + Path("d.json") + ClaimedToday("s.sqlite"),
                      "STICKDUEL_ASSETS=" + assets.string());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const nlohmann::json dump = ReadDump("d.json");
  // Stays empty when the widget is not in the dump, so a missing subtitle fails the comparison
  // below.
  std::string subtitle;
  for (auto& w : dump["widgets"])
    if (w["path"] == "UI/Panels/PanelMenu/Subtitle") subtitle = w["text"];
  EXPECT_EQ(subtitle, "Stage 1");
}

// The language picked in the settings is saved and the next run opens in it; --lang shows one run
// in the other language and leaves the saved choice alone.
TEST_F(BinaryRunTest, TheLanguagePickedInTheSettingsSurvivesARestart) {
  const nlohmann::json zh = nlohmann::json::parse(std::ifstream(fs::path(STICKDUEL_ASSET_DIR) / "text/strings.json"));
  const nlohmann::json en =
      nlohmann::json::parse(std::ifstream(fs::path(STICKDUEL_ASSET_DIR) / "text/strings.en.json"));
  // Runs on the same s.sqlite at every call, so each call is a restart of the one before. Gives
  // the play button's text and the saved keys; the text is a JSON null when the button is not
  // shown, which equals neither language's label.
  auto playLabel = [&](const std::string& args) {
    RunResult r = Start("--headless --seconds 1" + ClaimedToday("s.sqlite") + " --dump " + Path("d.json") + args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json d = ReadDump("d.json");
    for (auto& w : d["widgets"])
      if (w["path"] == "UI/Panels/PanelMenu/PlayButton/Label") return std::make_pair(w["text"], d["store"]);
    return std::make_pair(nlohmann::json(), d["store"]);
  };
  EXPECT_EQ(playLabel(" --scene menu").first, zh["mainMenu.play"]);
  // The clicks end at 0.8 s and the run at 1 s, leaving time for the menu to be shown again before
  // the dump.
  Write("script.txt",
        "0.4 click UI/Panels/PanelMenu/SettingButton\n"
        "0.6 click UI/Panels/PanelMenuSetting/EnglishButton\n"
        "0.8 click UI/Panels/PanelMenuSetting/BackButton\n");
  auto [label, store] = playLabel(" --scene menu --input " + Path("script.txt"));
  EXPECT_EQ(label, en["mainMenu.play"]) << "the switch shows at once";
  EXPECT_EQ(store["Language"]["value"], "en");
  EXPECT_EQ(playLabel(" --scene menu").first, en["mainMenu.play"]) << "and after a restart";
  // The save says "en" by now, so a Chinese label can come from --lang alone, and the unchanged
  // key proves that the option was not stored.
  std::tie(label, store) = playLabel(" --scene menu --lang zh");
  EXPECT_EQ(label, zh["mainMenu.play"]);
  EXPECT_EQ(store["Language"]["value"], "en");
}

TEST_F(BinaryRunTest, MalformedInputScriptIsReportedWithItsLineBeforeStarting) {
  Write("script.txt", "# fine\n0.5 key down Space\n0.6 key down Spcae\n");
  RunResult r = Start("--headless --frames 5 --save " + Path("s.sqlite") + " --input " + Path("script.txt"));
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("line 3: unknown key name \"Spcae\""), std::string::npos) << r.err;
  // The save would be created by a run that got going, so its absence shows the script was read to
  // its end beforehand, not when the faulty moment came.
  EXPECT_FALSE(fs::exists(Path("s.sqlite"))) << "nothing ran";
}

// As editors write them: a byte-order mark first, and SDL's key names, blanks included.
TEST_F(BinaryRunTest, AScriptWithAByteOrderMarkAndSpacedKeyNamesRuns) {
  // The mark is a literal of its own because a hex escape takes every hex digit that follows:
  // joined to "0.5", the last byte would be read as \xBF0.
  Write("script.txt",
        "\xEF\xBB\xBF"
        "0.5 key down Left Shift\n0.6 key up Left Shift\n");
  RunResult r = Start("--headless --frames 60 --save " + Path("s.sqlite") + " --input " + Path("script.txt"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Warnings about options start with the same prefix, so this rules out a warning as well as an
  // error.
  EXPECT_EQ(r.err.find("stickduel:"), std::string::npos) << r.err;
}

TEST_F(BinaryRunTest, AnOptionGivenTwiceRunsWithTheLastAndSaysSoInOneLine) {
  RunResult r =
      Start("--headless --frames 5 --seed 3 --save " + Path("s.sqlite") + " --seed 4 --dump " + Path("d.json"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("stickduel: warning: --seed is given 2 times; the last one counts\n"), std::string::npos)
      << r.err;
  // The warning alone would not show which value won; the seed in the log does.
  EXPECT_NE(r.err.find("Random seed 4"), std::string::npos) << r.err;
}

TEST_F(BinaryRunTest, ScriptFilesThatAreNotSmallTextExitTwoBeforeStarting) {
  Write("nul.txt", std::string("0.5 key down Spa\0ce\n", 21));
  // 0xFC is a "ü" in Latin-1, but no UTF-8 sequence can contain that byte.
  Write("latin1.txt", "0.5 click UI/Men\xfc\n");
  // The last two rows are paths that are not files. /dev/zero never reaches an end, so it has to
  // be refused by its kind and not by reading it.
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
    // The cases share one save path, so a save created by an earlier case would fail here too.
    EXPECT_FALSE(fs::exists(Path("s.sqlite"))) << "nothing ran";
  }
}

TEST_F(BinaryRunTest, AReadOnlySaveIsPlayedFromAndLeftInPlace) {
  {
    eng::KeyValueStore save(Path("s.sqlite"));
    // Any amount but the default of 100 would do: it tells a save that was read from one replaced
    // by defaults.
    save.SetInt("金币", 777);
    save.Flush();
  }
  fs::permissions(Path("s.sqlite"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Taken after the store is closed and the file locked, so the comparison below covers the game's
  // run and nothing earlier.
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
  // Without this, a dump with no gold text would pass, since the check in the loop would never
  // run.
  EXPECT_TRUE(sawGold);
  EXPECT_NE(Read("l.txt").find("progress will not be saved"), std::string::npos) << Read("l.txt");
  EXPECT_EQ(Read("s.sqlite"), bytes);
  // A save that cannot be written must not be treated like a damaged one, which is renamed with
  // ".corrupt-" and replaced.
  for (auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().string().find(".corrupt-"), std::string::npos);
}

TEST_F(BinaryRunTest, EachRunWritesAFreshLogAndKeepsThePreviousOne) {
  // Both runs name the same log, so the second has to move the first to l.txt.1 before writing.
  // The seeds tell the two logs apart.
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
    // The largest int: adding even 1 would overflow, so the value has to be limited before any
    // arithmetic. This block does not call Flush and so depends on the store writing its values
    // when it closes.
    save.SetInt("PlayerLevel", 2147483647);  // the match set-up draws levels around it
    save.SetInt("MatchLevel", 2147483647);
  }
  RunResult r = Start("--headless --scene game --seconds 3 --save " + Path("s.sqlite") + " --dump " + Path("d.json"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto d = ReadDump("d.json");
  // The stored level is brought down to 1000 for play, not rejected or reset to 1.
  EXPECT_EQ(d["match"]["MatchLevel"], 1000);
  ASSERT_FALSE(d["match"]["fighters"].empty());
  // Health grows by a factor of 1.12 per level, so an unlimited level would overflow to infinity.
  for (auto& f : d["match"]["fighters"]) EXPECT_TRUE(f["maxHealth"].is_number()) << f.dump();  // inf dumps as null
  EXPECT_NE(r.err.find("saved \"PlayerLevel\" is 2147483647"), std::string::npos) << r.err;
}

TEST_F(BinaryRunTest, DrawingBetweenStepsLeavesTheMatchDumpUnchanged) {
  nlohmann::json dumps[2];
  for (int i = 0; i < 2; ++i) {
    // Separate saves: on a shared one, the second run would start from what the first had stored,
    // and the dumps could differ for that reason alone.
    const std::string name = i == 0 ? "on" : "off";
    RunResult r = Start("--headless --scene game --seconds 4 --save " + Path(name + ".sqlite") + " --dump " +
                        Path(name + ".json") + (i == 0 ? "" : " --no-interpolation"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    dumps[i] = ReadDump(name + ".json");
  }
  // Two dumps without fighters would be equal as well and prove nothing.
  ASSERT_FALSE(dumps[0]["match"]["fighters"].empty());
  EXPECT_EQ(dumps[0]["match"], dumps[1]["match"]);
  EXPECT_EQ(dumps[0]["objects"], dumps[1]["objects"]);
}

TEST_F(BinaryRunTest, FiveSecondsHeadlessEndInTheMenuWithTheLoaderFlagStored) {
  RunResult r = Start("--headless --seconds 5" + ClaimedToday("s.sqlite") + " --dump " + Path("d.json"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto d = ReadDump("d.json");
  EXPECT_EQ(d["scene"], "menu");
  // The run stops on a whole step, so the time is compared with a small tolerance and not for
  // equality.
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
  // An SQLite file starts with a fixed header text, which this content lacks from its first byte.
  Write("s.sqlite", std::string(4096, '\x5a') + "not a database");
  RunResult r = Start("--headless --seconds 4.5 --save " + Path("s.sqlite") + " --dump " + Path("d.json"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  int aside = 0;
  // find() == 0 accepts names that begin with the save's name and the suffix; what follows the
  // suffix is left open.
  for (auto& e : fs::directory_iterator(dir)) aside += e.path().filename().string().find("s.sqlite.corrupt-") == 0;
  EXPECT_GE(aside, 1);
  auto d = ReadDump("d.json");
  EXPECT_EQ(d["scene"], "menu");
  EXPECT_EQ(d["store"]["ShopWarning"]["value"], 1);
  // A fresh save shows 100 gold, the amount the calendar tests also start from.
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
  RunResult r = Start("--headless --seconds 5.5" + ClaimedToday("s.sqlite") + " --dump " + Path("d.json") +
                      " --input " + Path("script.txt"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto d = ReadDump("d.json");
  bool loadout = false;
  // The main menu has a PlayButton too, so the full path is needed to tell the loadout from the
  // menu.
  for (auto& w : d["widgets"]) loadout |= w["path"] == "UI/Panels/PanelCharacter/PlayButton";
  EXPECT_TRUE(loadout) << d["widgets"].dump();
  EXPECT_EQ(d["store"]["IsPanelCharacter"]["value"], 0);
}

TEST_F(BinaryRunTest, TwoFollowingDatesOfferTwoFollowingCalendarDays) {
  Write("claim.txt", "5.0 click UI/Panels/PanelDailyReward/ClaimButton\n");
  // Finds the tile by its Chinese label for "today", so it works while the run is in the default
  // language. Returns an empty path when no tile carries the label.
  auto todayTile = [](const nlohmann::json& d) {
    std::string path;
    for (auto& w : d["widgets"])
      if (w["text"] == "今天") path = w["path"];
    return path;
  };
  RunResult r = Start("--headless --seconds 5.5 --date 2026-12-25 --save " + Path("s.sqlite") + " --input " +
                      Path("claim.txt") + " --dump " + Path("first.json"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto first = ReadDump("first.json");
  EXPECT_EQ(todayTile(first), "UI/Panels/PanelDailyReward/Days/Day0/Day");
  EXPECT_EQ(first["store"]["DailyReward"]["value"], "2026:12:25:0");
  // The starting 100 plus 200 for the first day.
  EXPECT_EQ(first["store"]["金币"]["value"], 300);

  // Same save, next date, no claim this time: the label moves from Day0 to Day1 because the first
  // run's claim was stored.
  r = Start("--headless --seconds 5 --date 2026-12-26 --save " + Path("s.sqlite") + " --dump " + Path("second.json"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(todayTile(ReadDump("second.json")), "UI/Panels/PanelDailyReward/Days/Day1/Day");
}

// One run with the clock set to the last day there is claimed that day; every later day must still
// get its calendar day, its free spin and its new missions.
TEST_F(BinaryRunTest, AClockOnceSetFarAheadHoldsNoLaterDayBack) {
  Write("claim.txt", "5.0 click UI/Panels/PanelDailyReward/ClaimButton\n");
  RunResult r = Start("--headless --seconds 5.5 --date 9999-12-31 --save " + Path("s.sqlite") + " --input " +
                      Path("claim.txt") + " --dump " + Path("ahead.json"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadDump("ahead.json")["store"]["DailyReward"]["value"], "9999:12:31:0");
  {
    eng::KeyValueStore save(Path("s.sqlite"));
    // Set by hand so that the 1 expected below can come from the change of day alone.
    save.SetInt("FreeSpin", 0);  // spent under the wrong clock
    save.Flush();
  }
  r = Start("--headless --seconds 5 --date 2027-01-04 --save " + Path("s.sqlite") + " --dump " + Path("back.json"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Copied out of the temporary dump; a reference into it would dangle after this statement.
  const auto store = ReadDump("back.json")["store"];
  EXPECT_EQ(store["DailyChangeDate"]["value"], "2027-01-04");
  // The stamp is moved to the day before the run's date, 2027-01-03, with its last number kept at
  // 0. To the calendar it then looks like a claim made yesterday, so the next day is due today.
  EXPECT_EQ(store["DailyReward"]["value"], "2027:1:3:0") << "the claim keeps its day of the cycle";
  EXPECT_EQ(store["FreeSpin"]["value"], 1);
  EXPECT_EQ(store["NewDayOpen"]["value"], 1) << "today's calendar day is offered";
}

TEST_F(BinaryRunTest, EachAdsAnswerDecidesTheDoubledClaim) {
  Write("x2.txt", "5.0 click UI/Panels/PanelDailyReward/ClaimX2Button\n");
  // The first day's 200 doubled is 400, so a completed video gives 100 + 400 = 500. A closed or
  // failed one must leave both the gold and the claim untouched, so the reward can still be had.
  const struct {
    const char* answer;
    int gold;
    const char* stamp;
  } cases[] = {{"complete", 500, "2026:12:25:0"}, {"close", 100, "2017:12:20:-1"}, {"fail", 100, "2017:12:20:-1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // One save per answer, or the claim made under "complete" would already be stored for the next
    // two.
    const std::string save = std::string(c.answer) + ".sqlite";
    RunResult r = Start("--headless --seconds 5.5 --date 2026-12-25 --ads " + std::string(c.answer) + " --save " +
                        Path(save) + " --input " + Path("x2.txt") + " --dump " + Path("d.json"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto d = ReadDump("d.json");
    // A key that was never written is absent from the dump, so the value a fresh player has is
    // used in its place; the same goes for the stamp below.
    EXPECT_EQ(d["store"].contains("金币") ? d["store"]["金币"]["value"].get<int>() : 100, c.gold);
    const std::string stamp =
        d["store"].contains("DailyReward") ? d["store"]["DailyReward"]["value"].get<std::string>() : "2017:12:20:-1";
    EXPECT_EQ(stamp, c.stamp);
  }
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
    // Both cases write the same names, so images left by the first would let the second pass
    // without drawing anything.
    fs::remove(Path("a.png"));
    fs::remove(Path("b.jpg"));
    RunResult r =
        StartWith(c.environment, "--headless --scene sandbox --seconds 1 --save " + Path("s.sqlite") + " --capture " +
                                     Path("a.png") + "@0.5 --capture " + Path("b.jpg") + "@0.9");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // file_size throws when the file is missing, so this covers both that the capture was written
    // and that it has some content.
    EXPECT_GT(fs::file_size(Path("a.png")), 10000u);
    EXPECT_GT(fs::file_size(Path("b.jpg")), 10000u);
    if (c.fallback) {
      size_t first = r.err.find(fallbackLine);
      ASSERT_NE(first, std::string::npos) << r.err;
      // Two captures are taken in the run, yet the message may appear once: it is said per run,
      // not per image.
      EXPECT_EQ(r.err.find(fallbackLine, first + 1), std::string::npos) << r.err;
    }
  }
}

TEST_F(BinaryRunTest, AStoredLevelFiveGivesTheHumanTheScaledHealthOfTheDefaultSkin) {
  {
    eng::KeyValueStore save(Path("s.sqlite"));
    // Level 1 has the base health of 100, so level 5 is four steps up: 100 × 1.12^4 ≈ 157.35. No
    // card is picked in this run, so no round starts and current health must still equal the
    // maximum.
    save.SetInt("PlayerLevel", 5);
    save.Flush();
  }
  RunResult r = Start("--headless --scene game --seconds 1 --save " + Path("s.sqlite") + " --dump " + Path("d.json"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto human = ReadDump("d.json")["match"]["fighters"][0];
  EXPECT_EQ(human["playerID"], 0);
  EXPECT_NEAR(human["maxHealth"].get<double>(), 100 * std::pow(1.12, 4), 0.01);
  EXPECT_NEAR(human["health"].get<double>(), 100 * std::pow(1.12, 4), 0.01);
}

TEST_F(BinaryRunTest, PausesOverTheCardPickAndInTheCountdownHoldTheMatchUntilResume) {
  // Pause over the card pick and resume; Continue; pause again while the countdown shows "2".
  const std::string script =
      "0.5 click GameUI/BackButton\n"
      "1.0 click UI/Panels/PanelPause/ResumeButton\n"
      "1.4 click UI/Panels/PanelSelectCard/Cards/Card0/PickButton\n"
      "1.5 click UI/Panels/PanelSelectCard/ContinueButton\n"
      "3.2 click GameUI/BackButton\n";
  Write("held.txt", script);
  Write("resumed.txt", script + "6.0 click UI/Panels/PanelPause/ResumeButton\n");
  // A hidden countdown is missing from the dump's widgets, so absence is turned into a text that
  // the checks can compare.
  auto countdown = [](const nlohmann::json& d) {
    for (auto& w : d["widgets"]) {
      if (w["path"] == "GameUI/CountDown") return w["text"].get<std::string>();
    }
    return std::string("(hidden)");
  };

  // The dump is taken 2.8 s after the second pause. The resumed run below finishes the rest of the
  // countdown within 1.5 s, so a "2" still showing here means that the pause really stopped it.
  RunResult r = Start("--headless --scene game --seconds 6 --save " + Path("a.sqlite") + " --dump " +
                      Path("held.json") + " --input " + Path("held.txt"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto held = ReadDump("held.json");
  EXPECT_FALSE(held["match"]["startGame"]) << "the card pick survived the first pause and started the round";
  EXPECT_TRUE(held["match"]["pausedByPlayer"]);
  EXPECT_EQ(held["match"]["timeScale"], 0);
  EXPECT_EQ(countdown(held), "2");
  for (auto& f : held["match"]["fighters"]) EXPECT_FALSE(f["isPlaying"]) << f.dump();

  // The same script on a fresh save, with one more click at 6.0 s; the two runs differ in nothing
  // else before that moment.
  r = Start("--headless --scene game --seconds 7.5 --save " + Path("b.sqlite") + " --dump " + Path("resumed.json") +
            " --input " + Path("resumed.txt"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto resumed = ReadDump("resumed.json");
  EXPECT_FALSE(resumed["match"]["gamePaused"]);
  EXPECT_FALSE(resumed["match"]["pausedByPlayer"]);
  EXPECT_GT(resumed["match"]["timeScale"].get<double>(), 0.8);
  EXPECT_EQ(countdown(resumed), "(hidden)");
  for (auto& f : resumed["match"]["fighters"]) EXPECT_TRUE(f["isPlaying"]) << f.dump();
}

}  // namespace

namespace {

TEST_F(BinaryRunTest, TheDumpNamesTheSkinEachFighterWearsAndItsHealth) {
  struct Case {
    // 99 names no skin, so the fighter falls back to skin 0 with its 100 health, while 4 is worn
    // as stored and has 130.
    int stored, worn;
    float health;  // the skin's base health: a fresh player is level 1 with no talents
  };
  for (const Case c : {Case{4, 4, 130}, Case{99, 0, 100}}) {
    SCOPED_TRACE(c.stored);
    {
      eng::KeyValueStore store(Path("s.sqlite"));
      store.SetInt("CurrentSkinId", c.stored);
    }
    RunResult r =
        Start("--headless --scene game --seconds 2 --seed 3 --save " + Path("s.sqlite") + " --dump " + Path("d.json"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto fighters = ReadDump("d.json")["match"]["fighters"];
    // Makes sure there is a computer fighter for the loop below to check.
    ASSERT_GE(fighters.size(), 2u);
    EXPECT_EQ(fighters[0]["skinId"], c.worn);
    EXPECT_FLOAT_EQ(fighters[0]["maxHealth"].get<float>(), c.health);
    // A computer fighter's first draw is never the plain skin.
    for (size_t i = 1; i < fighters.size(); ++i) EXPECT_GT(fighters[i]["skinId"].get<int>(), 0);
  }
}

}  // namespace

TEST_F(BinaryRunTest, KeyLUsesTheOffHandOnceAndRefusesTheNextPressUntilItRecharges) {
  {
    eng::KeyValueStore save(Path("s.sqlite"));
    save.SetInt("CurrentOffHandId", 4);  // medic, 14 s
    save.Flush();
  }
  // The first press comes at 4.0 s, after the countdown, and the second at 5.0 s, far inside the
  // 14 s cooldown.
  Write("l.txt",
        "0.4 click UI/Panels/PanelSelectCard/Cards/Card0/PickButton\n"
        "0.5 click UI/Panels/PanelSelectCard/ContinueButton\n"
        "4.0 key down L\n4.1 key up L\n"
        "5.0 key down L\n5.1 key up L\n");
  // Plays the same script from the start each time and cuts it at a chosen moment: 3.9 s is before
  // the first press, 4.5 s between the two, 5.5 s after the second.
  auto run = [&](const char* seconds, const std::string& dump) {
    RunResult r = Start(std::string("--headless --scene game --seconds ") + seconds + " --save " + Path("s.sqlite") +
                        " --input " + Path("l.txt") + " --dump " + Path(dump));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return ReadDump(dump)["match"]["fighters"][0];
  };
  const auto picked = run("3.9", "before.json");
  auto before = picked["offHand"];
  EXPECT_EQ(before["id"], 4);
  // The card picked before the round may lengthen the cooldown (the echo card adds half a second).
  const bool echo = picked["cards"] == nlohmann::json::array({"Echo"});
  EXPECT_FLOAT_EQ(before["cooldown"].get<float>(), echo ? 14.5f : 14);
  EXPECT_TRUE(before["active"].get<bool>());
  auto used = run("4.5", "used.json")["offHand"];
  EXPECT_FALSE(used["active"].get<bool>());
  // The counter runs upwards from the press, and the cut is 0.5 s after it; one still running from
  // before the press would be higher.
  EXPECT_LT(used["counter"].get<double>(), 0.5) << "the press restarted the counter";
  auto refused = run("5.5", "refused.json")["offHand"];
  EXPECT_FALSE(refused["active"].get<bool>());
  // At 5.5 s the counter is about 1.5 when the first press alone restarted it, and about 0.5 if
  // the second did too, so 1 separates the two.
  EXPECT_GT(refused["counter"].get<double>(), 1) << "the second press, within the cooldown, did not restart it";
}
