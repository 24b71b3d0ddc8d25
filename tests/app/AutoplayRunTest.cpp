// The real binary under --autoplay: whole matches play out headless with nobody at the controls
// (rounds won by kills, a match ended and paid, and paid already when the run stops or retreats
// between the deciding death and the results, fighters kept inside the arena, every one of
// several matches in a row decided), the dump follows each controller's target and path and the
// arena in play, and with videos that complete, a lost round's revive brings the human back and
// spends the match's offer.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace {
namespace fs = std::filesystem;

class AutoplayRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("stickduel-autoplay-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // A fresh save each run, so every run starts from the same state and seed.
  // A run on a fresh save; from `matchLevel` on, when it is given.
  nlohmann::json Play(double seconds, const std::string& extra = "", int matchLevel = 0) {
    fs::remove(dir / "s.sqlite");
    fs::remove(dir / "d.json");
    if (matchLevel > 0) eng::KeyValueStore((dir / "s.sqlite").string()).SetInt("MatchLevel", matchLevel);
    const std::string cmd = std::string(STICKDUEL_BINARY) + " --headless --autoplay --seed 1 --date 2026-12-24" +
                            " --seconds " + std::to_string(seconds) + " --save " + (dir / "s.sqlite").string() +
                            " --dump " + (dir / "d.json").string() + " --log " + (dir / "log.txt").string() + " " +
                            extra + " 2>/dev/null >/dev/null";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream f(dir / "d.json");
    return nlohmann::json::parse(f, nullptr, false);
  }
  static int Saved(const nlohmann::json& d, const char* key, int absent = 0) {
    const auto& store = d["store"];
    return store.contains(key) ? store[key]["value"].get<int>() : absent;
  }
  std::string Log() const {
    std::ifstream in(dir / "log.txt");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // A match run's stdout lines and exit code.
  struct Run {
    std::vector<std::string> lines;
    int exitCode = -1;
  };
  Run Matches(const std::string& extra) {
    fs::remove(dir / "m.sqlite");
    const std::string cmd = std::string(STICKDUEL_BINARY) + " --headless --autoplay --seed 1 --date 2026-12-24" +
                            " --save " + (dir / "m.sqlite").string() + " " + extra + " 2>/dev/null";
    Run r;
    FILE* p = ::popen(cmd.c_str(), "r");
    char buf[1024];
    while (p && std::fgets(buf, sizeof buf, p)) r.lines.emplace_back(buf, std::strcspn(buf, "\n"));
    const int status = p ? ::pclose(p) : -1;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
  // What a command prints on stdout, and its exit code (-1 when it did not exit).
  static std::string Output(const std::string& cmd, int& exitCode) {
    std::string out;
    std::FILE* run = ::popen(cmd.c_str(), "r");
    char buf[512];
    while (run && std::fgets(buf, sizeof buf, run)) out += buf;
    const int status = run ? ::pclose(run) : -1;
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
  }
  // The card list at the end of a match line, as its words.
  static std::vector<std::string> Cards(const std::string& line) {
    const size_t open = line.find("cards [");
    std::vector<std::string> out;
    if (open == std::string::npos) return out;
    std::string list = line.substr(open + 7, line.size() - open - 8);
    for (size_t at = 0; !list.empty() && at != std::string::npos;) {
      const size_t comma = list.find(',', at);
      out.push_back(list.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
      at = comma == std::string::npos ? comma : comma + 1;
    }
    return out;
  }

  fs::path dir;
};

TEST_F(AutoplayRunTest, EveryPickTakesACardAndANamedCardComesFirstInEveryMatch) {
  // Empty: autoplay's own pick, the first card shown.
  for (const std::string wanted : {"", "Giant", "LandMine"}) {
    const Run r = Matches("--matches 6" + (wanted.empty() ? "" : " --autoplay-card " + wanted));
    EXPECT_EQ(r.exitCode, 0) << wanted;
    ASSERT_EQ(r.lines.size(), 7u) << wanted;
    for (size_t i = 0; i < 6; ++i) {
      const std::vector<std::string> cards = Cards(r.lines[i]);
      // At least one round was played in each match, and a round starts only after a pick.
      ASSERT_FALSE(cards.empty()) << r.lines[i];
      if (!wanted.empty()) {
        EXPECT_EQ(cards[0], wanted) << r.lines[i];
      }
    }
  }
  const Run bad = Matches("--matches 1 --autoplay-card Giants");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_TRUE(bad.lines.empty()) << "no match is played with a misspelt card";
}

TEST_F(AutoplayRunTest, TenMinutesWithNobodyAtTheControlsPlayWholeMatches) {
  const nlohmann::json d = Play(600);
  ASSERT_FALSE(d.is_discarded());
  EXPECT_EQ(d["scene"], "game");
  // A won round moves every fighter to the next map's spawn points.
  EXPECT_NE(Log().find("MOVE PLAYERS START"), std::string::npos) << "no round was won";
  EXPECT_GE(Saved(d, "MatchLevel", 1), 2) << "no match was won";
  EXPECT_GT(d["store"]["CurrentExp"]["value"].get<double>(), 0) << "no match reached its results";
  for (const auto& f : d["match"]["fighters"]) {
    const double x = f["position"][0], y = f["position"][1];
    ASSERT_TRUE(std::isfinite(x) && std::isfinite(y));
    if (f["dead"]) continue;
    EXPECT_LT(std::fabs(x), 10.5) << f.dump();
    EXPECT_GT(y, -6.5) << f.dump();
  }
}

TEST_F(AutoplayRunTest, WithCompletedVideosALostRoundsReviveBringsTheHumanBackOncePerMatch) {
  // The runs are the same game cut at later and later moments: the first one past the revive
  // finds the offer spent, the human standing and the match still going.
  // The human stands idle, so it loses a round soon (the autoplayer may win for minutes).
  // Ten seconds at a time to the first cut past the video, then a second at a time from ten
  // before it: the last cut with the offer unspent, and the first with the human standing again
  // (the revive follows the video by a moment; a revived human may fall again later).
  nlohmann::json before, after;
  int found = 0;
  for (int s = 10; s <= 300 && !found; s += 10) {
    nlohmann::json d = Play(s, "--ads complete --autoplay-style idle");
    ASSERT_FALSE(d.is_discarded()) << s;
    if (Saved(d, "CanWatchRevive", 1) == 0) found = s;
  }
  ASSERT_NE(found, 0) << "the human never lost a round in five minutes";
  for (int s = found - 9; s <= found + 10 && after.is_null(); ++s) {
    nlohmann::json d = Play(s, "--ads complete --autoplay-style idle");
    ASSERT_FALSE(d.is_discarded()) << s;
    if (Saved(d, "CanWatchRevive", 1) != 0)
      before = d;
    else if (!d["match"]["fighters"][0]["dead"].get<bool>())
      after = d;
  }
  ASSERT_FALSE(after.is_null()) << "the human was not back within ten seconds of the video";
  ASSERT_FALSE(before.is_null());
  EXPECT_EQ(Saved(before, "CanWatchRevive", 1), 1);
  const auto& human = after["match"]["fighters"][0];
  EXPECT_EQ(human["playerID"], 0);
  EXPECT_FALSE(human["dead"].get<bool>()) << "the revive brought the human back";
  EXPECT_GT(human["health"].get<double>(), 0);
  EXPECT_FALSE(after["match"]["matchOver"].get<bool>()) << "the round goes on after the revive";
  EXPECT_EQ(Saved(after, "MatchLevel", 1), Saved(before, "MatchLevel", 1)) << "in the same match";
}

TEST_F(AutoplayRunTest, AMatchDecidedBeforeItsResultsHasPaidWhenTheRunStopsOrRetreatsThere) {
  // The same run cut later and later, 2.5 s apart, until a cut falls in the 3 s between the
  // deciding death and the results: a run that ends there (a quit, as a kill would) has the
  // raised level and the reward saved together.
  nlohmann::json before, taunt;
  double cut = 0;
  for (double t = 20; t < 240 && taunt.is_null(); t += 2.5) {
    nlohmann::json d = Play(t);
    ASSERT_FALSE(d.is_discarded()) << t;
    // Decided, its taunt still up: the results have not opened yet.
    bool taunting = false;
    for (const auto& w : d["widgets"]) taunting = taunting || w["path"] == "GameUI/EndRoundText";
    if (d.contains("match") && d["match"]["matchOver"].get<bool>() && taunting) {
      taunt = std::move(d);
      cut = t;
    } else {
      before = std::move(d);
    }
  }
  ASSERT_FALSE(taunt.is_null()) << "no cut fell between a match's end and its results";
  ASSERT_FALSE(before.is_null());
  const int gold = Saved(taunt, "金币");
  EXPECT_GT(gold, Saved(before, "金币")) << "stopped at " << cut << " s, before the results";
  EXPECT_GT(taunt["store"]["CurrentExp"]["value"].get<double>(), 0);

  // The same moment with the pause opened and 撤退 pressed: back in the menu, the match paid.
  {
    std::ofstream script(dir / "retreat.txt");
    // The last line confirms where the pause asks first (elsewhere it only warns).
    script << cut << " click GameUI/BackButton\n"
           << cut + 0.2 << " click UI/Panels/PanelPause/RetreatButton\n"
           << cut + 0.4 << " click UI/Panels/PanelPause/RetreatConfirm/ConfirmRetreatButton\n";
  }
  const nlohmann::json retreated = Play(cut + 3, "--input " + (dir / "retreat.txt").string());
  ASSERT_FALSE(retreated.is_discarded());
  ASSERT_EQ(retreated["scene"], "menu") << "the retreat did not happen";
  EXPECT_EQ(Saved(retreated, "MatchLevel", 1), Saved(taunt, "MatchLevel", 1));
  EXPECT_EQ(Saved(retreated, "金币"), gold);
}

TEST_F(AutoplayRunTest, ARunThatNobodyLooksAtPlaysTheSameMatchAsOneThatIsDumped) {
  // Without a dump or a capture the limbs' segments are never placed; a dumped run places them
  // every frame. The recordings carry the state hash each second, so any effect on the match shows.
  auto record = [&](const std::string& name, bool dumped) {
    fs::remove(dir / "s.sqlite");
    const std::string cmd = std::string(STICKDUEL_BINARY) + " --headless --autoplay --seed 5 --date 2026-12-24" +
                            " --seconds 30 --save " + (dir / "s.sqlite").string() + " --record " +
                            (dir / name).string() + (dumped ? " --dump " + (dir / "d.json").string() : "") +
                            " 2>/dev/null >/dev/null";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream f(dir / name);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  };
  const std::string unseen = record("unseen.txt", false);
  const std::string dumped = record("dumped.txt", true);
  ASSERT_NE(unseen.find("seed 5"), std::string::npos) << unseen;
  EXPECT_EQ(unseen, dumped);
}

TEST_F(AutoplayRunTest, SeveralMatchesInARowAreEachDecidedNoneStuck) {
  // A generous limit: a decided match at level 1 takes well under two minutes of play, so only a
  // match that cannot end (a fighter stuck out of reach, a panel nobody answers) reaches it.
  constexpr int kMatches = 6;
  const std::string cmd = std::string(STICKDUEL_BINARY) + " --headless --autoplay --seed 5 --matches " +
                          std::to_string(kMatches) + " --match-limit 300 --save " + (dir / "s.sqlite").string() +
                          " 2>/dev/null";
  int code = -1;
  const std::string out = Output(cmd, code);
  EXPECT_EQ(code, 0) << out;
  std::istringstream lines(out);
  std::string line;
  int matches = 0;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string first, index, seedWord, seed, winnerWord, winner, roundsWord, rounds;
    words >> first;
    if (first != "match") continue;
    words >> index >> seedWord >> seed >> winnerWord >> winner >> roundsWord >> rounds;
    ++matches;
    EXPECT_TRUE(winner == "human" || winner == "computer") << line;
    // A won match has won all its rounds; a lost one stopped short of them.
    const size_t slash = rounds.find('/');
    ASSERT_NE(slash, std::string::npos) << line;
    const int won = std::stoi(rounds.substr(0, slash)), of = std::stoi(rounds.substr(slash + 1));
    EXPECT_EQ(won == of, winner == "human") << line;
  }
  EXPECT_EQ(matches, kMatches) << out;
  EXPECT_NE(out.find("matches " + std::to_string(kMatches) + ": "), std::string::npos) << out;
  EXPECT_NE(out.find(", 0 stuck"), std::string::npos) << out;
}

TEST_F(AutoplayRunTest, TheDumpFollowsEachControllersTargetAndPathAndTheArenaInPlay) {
  std::ifstream mapsFile(std::string(STICKDUEL_ASSET_DIR) + "/maps/maps.json");
  const nlohmann::json maps = nlohmann::json::parse(mapsFile, nullptr, false);
  ASSERT_FALSE(maps.is_discarded());
  // The same game cut at later and later moments.
  // The rounds seen in play, in order. Every match pays gold at its end, so a match is told from
  // the one before it by the balance it is played with, even at the same level after a loss.
  struct Round {
    int gold, matchLevel, round, map;
  };
  std::vector<Round> roundMaps;
  bool sawTarget = false, sawPath = false;
  for (int s = 15; s <= 195; s += 12) {
    const nlohmann::json d = Play(s, "", 5);  // matches of three rounds
    ASSERT_FALSE(d.is_discarded()) << s;
    if (!d.contains("match")) continue;
    const auto& m = d["match"];
    const int mapId = m["CurrentMapId"];
    ASSERT_GE(mapId, 0) << s;
    ASSERT_LT(mapId, static_cast<int>(maps["maps"].size())) << s;
    EXPECT_EQ(m["mapName"], maps["maps"][mapId]["name"]) << s;
    // Only while a round is being fought: from a round won to the next countdown (the taunt,
    // the map change) the saved round and the map in play are not both the new ones yet.
    if (!m["gamePaused"].get<bool>() && !m["roundWon"].get<bool>() && m["timeScale"].get<double>() > 0) {
      const Round now{Saved(d, "金币"), Saved(d, "MatchLevel", 1), m["RoundLevel"].get<int>(), mapId};
      const bool same = !roundMaps.empty() && roundMaps.back().gold == now.gold &&
                        roundMaps.back().matchLevel == now.matchLevel && roundMaps.back().round == now.round;
      if (!same) roundMaps.push_back(now);
    }
    std::set<int> ids;
    for (const auto& f : m["fighters"]) ids.insert(f["playerID"].get<int>());
    for (const auto& f : m["fighters"]) {
      ASSERT_TRUE(f.contains("target") && f.contains("waypoints")) << f.dump();
      EXPECT_GE(f["waypoints"].get<int>(), 0) << f.dump();
      if (f["target"].is_null()) continue;
      const int target = f["target"];
      EXPECT_NE(target, f["playerID"].get<int>()) << "nobody fights itself: " << f.dump();
      EXPECT_EQ(ids.count(target), 1u) << "the target is a fighter of the match: " << f.dump();
      sawTarget = true;
      sawPath |= f["waypoints"].get<int>() > 0;
    }
  }
  EXPECT_TRUE(sawTarget) << "no controller was ever after anyone";
  EXPECT_TRUE(sawPath) << "no controller ever had a path to follow";
  // A round won moves the match to a new arena, never the one just fought on.
  int changes = 0;
  for (size_t i = 1; i < roundMaps.size(); ++i) {
    const Round &a = roundMaps[i - 1], &b = roundMaps[i];
    if (a.gold != b.gold || a.matchLevel != b.matchLevel || b.round != a.round + 1) continue;
    ++changes;
    EXPECT_NE(b.map, a.map) << "match level " << b.matchLevel << ", round " << b.round;
  }
  EXPECT_GE(changes, 1) << "the cuts never saw two rounds of one match";
}

}  // namespace

TEST_F(AutoplayRunTest, TheScriptedHumansNeverFireOrHoldTheTriggerFromWhereTheyLand) {
  // The idle human never takes health from anyone; the standing one does, with its trigger held.
  // Every match ends: the fourth idle one once stalled with a computer fighter standing on the
  // idle human's head in a corner, its aim beside the body missing from straight above.
  for (const char* style : {"idle", "stand"}) {
    const Run r = Matches(std::string("--matches 4 --autoplay-style ") + style);
    EXPECT_EQ(r.exitCode, 0) << style;
    ASSERT_EQ(r.lines.size(), 5u) << style;
    double dealt = 0;
    for (size_t i = 0; i < 4; ++i) {
      const size_t at = r.lines[i].find(" dealt ");
      ASSERT_NE(at, std::string::npos) << r.lines[i];
      dealt += std::stod(r.lines[i].substr(at + 7));
    }
    if (std::string(style) == "idle")
      EXPECT_EQ(dealt, 0) << "an idle human hit someone";
    else
      EXPECT_GT(dealt, 0) << "a standing human with the trigger held hit nobody in four matches";
  }
}

TEST_F(AutoplayRunTest, APlainAutoplayRunStopsARoundUndecidedPastTheLimitAndSaysSo) {
  // A limit shorter than any round: the first round's fight outlasts it.
  const std::string cmd = std::string(STICKDUEL_BINARY) + " --headless --autoplay --seed 1 --date 2026-12-24" +
                          " --seconds 120 --match-limit 1 --save " + (dir / "s.sqlite").string() + " 2>&1";
  int code = -1;
  const std::string out = Output(cmd, code);
  EXPECT_EQ(code, 1) << out;
  EXPECT_NE(out.find("autoplay: round 1 of match level 1 undecided after 1 s of game time; stopping"),
            std::string::npos)
      << out;
}
