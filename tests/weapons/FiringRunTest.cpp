// The real binary, headless: a script that continues past the card panel and holds K leaves the
// human's shots in the dump while they fly, and its magazine spent; the armory scene starts and its
// shots leave what they spawn.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {
namespace fs = std::filesystem;

class FiringRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("stickduel-firing-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  int Run(const std::string& args) const {
    const std::string cmd = std::string(STICKDUEL_BINARY) + " --headless --save " + Path("s.sqlite") + " " + args +
                            " >/dev/null 2>" + Path("err.txt");
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir;
};

TEST_F(FiringRunTest, HoldingKLeavesShotsInFlightInTheDump) {
  std::ofstream(Path("script.txt")) << "0.4 click UI/Panels/PanelSelectCard/Cards/Card0/PickButton\n"
                                       "0.5 click UI/Panels/PanelSelectCard/ContinueButton\n2.9 key down K\n";
  // The fighters are released about 3.4 s in; a pistol shot then crosses the pit in ~0.15 s. The
  // seed opens on an arena with nothing between the fighters on the ground (no swinging cover).
  ASSERT_EQ(Run("--scene game --seed 2 --seconds 3.45 --input " + Path("script.txt") + " --dump " + Path("d.json")), 0);
  const nlohmann::json d = nlohmann::json::parse(std::ifstream(Path("d.json")));
  const nlohmann::json& m = d["match"];
  ASSERT_FALSE(m["projectiles"].empty()) << m.dump();
  for (const auto& p : m["projectiles"]) {
    EXPECT_EQ(p["ownerID"], 0);
    EXPECT_GT(p["damage"].get<float>(), 0);
    EXPECT_GT(p["velocity"][0].get<float>(), 0) << "toward the computer fighters on the right";
  }
  const nlohmann::json& human = m["fighters"][0];
  EXPECT_EQ(human["weapon"]["id"], 0);
  EXPECT_LT(human["weapon"]["ammo"].get<int>(), human["weapon"]["maxAmmo"].get<int>());
  for (size_t i = 1; i < m["fighters"].size(); ++i) {
    EXPECT_EQ(m["fighters"][i]["weapon"]["ammo"], m["fighters"][i]["weapon"]["maxAmmo"]) << "they do not shoot yet";
  }
}

TEST_F(FiringRunTest, TheArmorySceneCapturesEveryWeapon) {
  ASSERT_EQ(Run("--scene armory --seconds 1 --capture " + Path("rack.png") + "@0.56"), 0);
  EXPECT_GT(fs::file_size(Path("rack.png")), 10000u);
}

// What shots leave behind is registered by the game's start, not only by the tests' own set-up:
// after two seconds of the rack firing, blasts and mines stand in the arena.
TEST_F(FiringRunTest, TheArmorysShotsLeaveTheirSpawnedAttacks) {
  ASSERT_EQ(Run("--scene armory --seconds 2 --dump " + Path("d.json")), 0);
  const nlohmann::json d = nlohmann::json::parse(std::ifstream(Path("d.json")));
  int spawned = 0;
  for (const auto& o : d["objects"]) {
    for (const auto& c : o["components"]) spawned += c == "Explosion" || c == "DamageBox";
  }
  EXPECT_GT(spawned, 0);
}

}  // namespace
