// The real binary, headless, from a prepared save: a scripted run opens the shop and touches a
// gold weapon. With exactly its price the weapon is bought and the store says so; one gold less
// changes nothing in the store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

class ShopRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("stickduel-shoprun-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The store after a run that opens the shop and touches the revolver (1000 gold).
  nlohmann::json RunWithGold(int gold) {
    const std::string save = (dir / "save.db").string();
    {
      eng::KeyValueStore store(save);
      store.SetInt("金币", gold);
      // The day's calendar reward already taken, so the menu arrival opens the main menu.
      store.SetString("DailyReward", "2026:12:24:0");
      store.SetInt("MainHandWarning", 0);
      store.Flush();
    }
    const std::string script = (dir / "script.txt").string();
    std::ofstream(script) << "5 click UI/Panels/PanelMenu/ShopButton\n"
                             "6 click UI/Panels/PanelShop/Lists/ScrollView/Grid/Item1\n";
    const std::string dump = (dir / "dump.json").string();
    const std::string cmd = std::string(STICKDUEL_BINARY) + " --headless --seconds 7 --date 2026-12-24 --save " + save +
                            " --input " + script + " --dump " + dump + " --log " + (dir / "log.txt").string() +
                            " >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(dump);
    nlohmann::json doc = nlohmann::json::parse(in);
    EXPECT_EQ(doc.value("panel", ""), "PanelShop");
    return doc["store"];
  }
  static int Int(const nlohmann::json& store, const char* key) {
    return store.contains(key) ? store[key]["value"].get<int>() : -1;
  }
  fs::path dir;
};

TEST_F(ShopRunTest, ExactlyThePriceBuysTheWeaponAndRaisesItsBadge) {
  const nlohmann::json store = RunWithGold(1000);
  EXPECT_EQ(Int(store, "金币"), 0);
  EXPECT_EQ(Int(store, "左轮_1_unlocked"), 1);
  EXPECT_EQ(Int(store, "MainHandWarning"), 1);
}

TEST_F(ShopRunTest, OneGoldShortChangesNothing) {
  const nlohmann::json store = RunWithGold(999);
  EXPECT_EQ(Int(store, "金币"), 999);
  EXPECT_EQ(Int(store, "左轮_1_unlocked"), -1);
  EXPECT_EQ(Int(store, "MainHandWarning"), 0);
}

}  // namespace
