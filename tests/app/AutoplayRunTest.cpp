// The real binary under --autoplay: whole matches play out headless with nobody at the controls
// (rounds won by kills, a match ended and paid, fighters kept inside the arena), and with videos
// that complete, a lost round's revive brings the human back and spends the match's offer.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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
  nlohmann::json Play(double seconds, const std::string& extra = "") {
    fs::remove(dir / "s.sqlite");
    fs::remove(dir / "d.json");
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
  nlohmann::json before, after;
  for (int s = 10; s <= 300 && after.is_null(); s += 10) {
    nlohmann::json d = Play(s, "--ads complete");
    ASSERT_FALSE(d.is_discarded()) << s;
    if (Saved(d, "CanWatchRevive", 1) == 0) {
      after = d;
    } else {
      before = d;
    }
  }
  ASSERT_FALSE(after.is_null()) << "the human never lost a round in five minutes";
  ASSERT_FALSE(before.is_null());
  EXPECT_EQ(Saved(before, "CanWatchRevive", 1), 1);
  const auto& human = after["match"]["fighters"][0];
  EXPECT_EQ(human["playerID"], 0);
  EXPECT_FALSE(human["dead"].get<bool>()) << "the revive brought the human back";
  EXPECT_GT(human["health"].get<double>(), 0);
  EXPECT_FALSE(after["match"]["matchOver"].get<bool>()) << "the round goes on after the revive";
  EXPECT_EQ(Saved(after, "MatchLevel", 1), Saved(before, "MatchLevel", 1)) << "in the same match";
}

}  // namespace
