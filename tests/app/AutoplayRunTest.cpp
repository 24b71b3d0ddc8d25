// The real binary under --autoplay: whole matches play out headless with nobody at the controls
// (rounds won by kills, a match ended and paid, fighters kept inside the arena), and with videos
// that complete, a lost round's revive brings the human back and spends the match's offer.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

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

  fs::path dir;
};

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
