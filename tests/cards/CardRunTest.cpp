// The real binary, headless: picking a card changes the human's dump entry as the card's
// record says, and raises the card-pick mission in the saved state.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace {
namespace fs = std::filesystem;

// Runs the binary twice, once without input and once with a click on the first card, and compares
// the human's entry in the two dumps. The expected difference is not written into the test: the
// picked card's name leads to its record in the card catalogue, which supplies the factors and
// addends. Each run's script, save and dump share one base name, so the two runs must use
// different names or the second would start from the first one's save.
class CardRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("stickduel-cards-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // The human's dump entry after `seconds` of the game scene, with the input script given.
  nlohmann::json Human(const std::string& name, const std::string& script) {
    // The stream is a temporary, so the script is flushed and closed before the binary starts.
    std::ofstream(Path(name + ".txt")) << script;
    const std::string cmd = std::string(STICKDUEL_BINARY) + " --headless --scene game --seconds 1 --save " +
                            Path(name + ".sqlite") + " --input " + Path(name + ".txt") + " --dump " +
                            Path(name + ".json") + " 2>/dev/null >/dev/null";
    const int status = std::system(cmd.c_str());
    // Not a fatal assertion, because gtest allows those only in functions that return void.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    nlohmann::json dump = nlohmann::json::parse(std::ifstream(Path(name + ".json")));
    return dump["match"]["fighters"][0];
  }
  fs::path dir;
};

TEST_F(CardRunTest, ThePickedCardShowsInTheDumpAndChangesTheStatsItsRecordNames) {
  const nlohmann::json before = Human("before", "");
  const nlohmann::json after = Human("after", "0.5 click UI/Panels/PanelSelectCard/Cards/Card0/PickButton\n");
  ASSERT_TRUE(before["cards"].empty());
  ASSERT_EQ(after["cards"].size(), 1u) << after.dump();
  {
    // Opened only after the process has ended, and closed again with this block.
    eng::KeyValueStore save(Path("after.sqlite"));
    EXPECT_EQ(save.GetInt("PickCard_Progress"), 1);
  }
  // The same seed offers the same cards in both runs; the card's record says what must change.
  const nlohmann::json cards =
      nlohmann::json::parse(std::ifstream(std::string(STICKDUEL_ASSET_DIR) + "/cards/cards.json"));
  // Stays null when no record matches the picked kind, which the assertion after the loop catches.
  nlohmann::json record;
  for (const auto& c : cards["cards"])
    if (c["kind"] == after["cards"][0]) record = c;
  ASSERT_FALSE(record.is_null());
  // A card without a gun or body part gets an empty object, so the lookups below fall back to
  // factor 1 or addend 0.
  const nlohmann::json gun = record.value("gun", nlohmann::json::object());
  const nlohmann::json body = record.value("stats", nlohmann::json::object());
  const auto& b = before["stats"];
  const auto& a = after["stats"];
  EXPECT_NEAR(a["maxHealth"].get<double>(), b["maxHealth"].get<double>() * body.value("health", 1.0), 1e-3);
  EXPECT_NEAR(a["attackSpeed"].get<double>(), b["attackSpeed"].get<double>() * gun.value("attackSpeed", 1.0), 1e-4);
  EXPECT_EQ(a["numberOfProjectiles"], b["numberOfProjectiles"].get<int>() + gun.value("numberOfProjectiles", 0));
  // The magazine is held between 1 and 90 rounds, so 89 + 3 is expected as 90.
  EXPECT_EQ(a["maxAmmo"], std::clamp(b["maxAmmo"].get<int>() + gun.value("ammo", 0), 1, 90));
  EXPECT_EQ(a["jumps"], b["jumps"].get<int>() + body.value("numberOfJumps", 0));
  EXPECT_NEAR(a["movementSpeed"].get<double>(), b["movementSpeed"].get<double>() * body.value("movementSpeed", 1.0),
              1e-4);
  // Left out when the card adds projectiles to a gun that already fires several, since its damage
  // factor is then only partly applied.
  if (gun.value("numberOfProjectiles", 0) == 0 || b["numberOfProjectiles"] == 1) {
    const double bonus = body.contains("damageMultiplier") ? body["damageMultiplier"].get<double>() : 1;
    // The floor comes before the body's bonus: damage 0.4 with factor 0.5 gives 0.2, is raised to
    // 0.25, and a bonus of 2 makes it 0.5, not 0.4.
    EXPECT_NEAR(a["damage"].get<double>(), std::max(0.25, b["damage"].get<double>() * gun.value("damage", 1.0)) * bonus,
                1e-3);
  }
}

}  // namespace
