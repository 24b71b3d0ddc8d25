// The weapons file: twelve weapons a player tells apart, display figures read from the gun
// record itself, and faulty data refused with the file and the field named.
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "progression/Catalogue.h"
#include "tests/support/TestSave.h"
#include "weapons/WeaponTemplates.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(WeaponDataTest, TwelveWeaponsWithTheirShopRecords) {
  WeaponTemplates::LoadResult r = WeaponTemplates::Load(WeaponTemplates::DefaultPath());
  ASSERT_TRUE(r.Ok()) << r.error;
  ASSERT_EQ(r.records.size(), 12u);
  Catalogue::LoadResult c = Catalogue::Load(Catalogue::AssetDir());
  ASSERT_TRUE(c.Ok()) << c.error;
  ASSERT_EQ(c.catalogue.mainHandList.size(), 12u);
  int diamonds = 0;
  std::set<std::string> names;
  for (size_t i = 0; i < 12; ++i) {
    const WeaponRecord& w = r.records[i];
    const ShopItemInfo& item = c.catalogue.mainHandList[i];
    diamonds += item.currencyType == CurrencyType::Diamond ? 1 : 0;
    names.insert(item.itemName);
    EXPECT_EQ(item.damage, w.DisplayDamage()) << i;
    EXPECT_EQ(item.magSize, static_cast<float>(w.DisplayMagazine())) << i;
    EXPECT_EQ(item.numPerShot, static_cast<float>(w.DisplayPerShot())) << i;
  }
  EXPECT_GE(diamonds, 2);
  EXPECT_EQ(names.size(), 12u);
  EXPECT_EQ(c.catalogue.mainHandList[0].price, 0) << "the pistol is owned at start";
  // The last weapon hits hardest per shot of all but the sniper's single slow round.
  EXPECT_GE(r.records[11].DisplayDamage(), r.records[0].DisplayDamage() * 2);
}

class WeaponFileFaultTest : public ::testing::Test {
 protected:
  std::string Write(const std::function<void(json&)>& edit) {
    json d = json::parse(std::ifstream(WeaponTemplates::DefaultPath()));
    edit(d);
    const fs::path p = fs::temp_directory_path() / ("weapons-" + std::to_string(::getpid()) + ".json");
    std::ofstream(p) << d.dump();
    files.push_back(p);
    return p.string();
  }
  void TearDown() override {
    for (const fs::path& p : files) fs::remove(p);
  }
  std::vector<fs::path> files;
};

TEST_F(WeaponFileFaultTest, FaultsNameTheFieldAndLoadNothing) {
  struct Case {
    std::function<void(json&)> edit;
    std::string expected;
  } cases[] = {
      {[](json& d) { d[2]["gun"]["damage"] = "lots"; }, "[2].gun.damage: expected a number"},
      {[](json& d) { d[1]["gun"]["bursts"] = 1.5; }, "[1].gun.bursts: expected an integer"},
      {[](json& d) { d[0]["gun"]["shootType"] = "Sideways"; }, "[0].gun.shootType: expected \"None\""},
      {[](json& d) { d[0]["gun"]["damgae"] = 3; }, "[0].gun.damgae: unknown field"},
      {[](json& d) { d[4]["gun"]["magazine"]["maxAmmo"] = 0; }, "[4].gun.magazine.maxAmmo: expected an integer from 1"},
      {[](json& d) { d[4]["gun"]["magazine"]["reloadTime"] = 0; },
       "[4].gun.magazine.reloadTime: expected a number above 0"},
      {[](json& d) { d[5]["gun"]["projectile"]["speed"] = -1; }, "[5].gun.projectile.speed: expected a number above 0"},
      {[](json& d) {
         d[5]["gun"]["projectile"]["color"] = {2, 0, 0};
       },
       "[5].gun.projectile.color: expected [r, g, b]"},
      {[](json& d) { d[6]["gun"]["look"]["barrels"] = 9; }, "[6].gun.look.barrels: expected an integer from 1 to 4"},
      {[](json& d) { d[3].erase("gun"); }, "[3].gun: missing"},
      {[](json& d) { d[3]["gun"] = 7; }, "[3].gun: expected an object"},
  };
  for (const Case& c : cases) {
    const std::string file = Write(c.edit);
    WeaponTemplates::LoadResult r = WeaponTemplates::Load(file);
    EXPECT_NE(r.error.find(file + ": " + c.expected), std::string::npos) << r.error;
    EXPECT_TRUE(r.records.empty());
  }
}

}  // namespace
}  // namespace game::testing
