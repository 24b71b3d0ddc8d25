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
      // The shop's figures come from these fields.
      {[](json& d) { d[0]["gun"]["magazine"]["maxAmmo"] = -1; },
       "[0].gun.magazine.maxAmmo: expected an integer from 1 to 90"},
      {[](json& d) { d[0]["gun"]["numberOfProjectiles"] = 0; },
       "[0].gun.numberOfProjectiles: expected an integer from 1 to 20"},
      {[](json& d) { d[0]["gun"]["numberOfProjectiles"] = 1.5; },
       "[0].gun.numberOfProjectiles: expected an integer from 1 to 20"},
      {[](json& d) { d[4]["gun"]["damage"] = -1e308; }, "[4].gun.damage: expected a number from 0 to 10000"},
      // Counts that multiply into the projectiles of one trigger pull are capped.
      {[](json& d) { d[2]["gun"]["bursts"] = 1000000; }, "[2].gun.bursts: expected an integer from 0 to 5"},
      {[](json& d) { d[2]["gun"]["chargeNumberOfProjectilesTo"] = 1e9; },
       "[2].gun.chargeNumberOfProjectilesTo: expected a number from 0 to 20"},
      {[](json& d) { d[2]["gun"]["reflects"] = 1e20; }, "[2].gun.reflects: expected an integer from 0 to 10"},
      // Divisors and what reaches the sweep and the physics.
      {[](json& d) { d[5]["gun"]["attackSpeed"] = 0; }, "[5].gun.attackSpeed: expected a number from 0.05 to 10"},
      {[](json& d) { d[5]["gun"]["timeBetweenBullets"] = 1e308; },
       "[5].gun.timeBetweenBullets: expected a number from 0 to 1"},
      {[](json& d) { d[4]["gun"]["projectileSpeed"] = 1e30; },
       "[4].gun.projectileSpeed: expected a number from 0.1 to 5"},
      {[](json& d) { d[8]["gun"]["projectile"]["size"] = 1e20; },
       "[8].gun.projectile.size: expected a number from 0 to 1"},
      {[](json& d) { d[8]["gun"]["projectile"]["gravity"] = -1e308; },
       "[8].gun.projectile.gravity: expected a number from -200 to 200"},
      {[](json& d) { d[0]["gun"]["projectile"]["lifetime"] = 1e9; },
       "[0].gun.projectile.lifetime: expected a number above 0 and at most 10"},
      {[](json& d) {
         d[1]["gun"]["look"]["body"] = {0.1, 1e20};
       },
       "[1].gun.look.body: expected [x, y] with x from 0.01 to 2 and y from 0.01 to 2"},
      {[](json& d) { d[1]["gun"]["projectile"]["trail"] = -1; },
       "[1].gun.projectile.trail: expected a number from 0 to 1"},
      {[](json& d) { d[1]["gun"]["projectile"]["shine"] = 1; }, "[1].gun.projectile.shine: unknown field"},
      {[](json& d) { d[3].erase("gun"); }, "[3].gun: missing"},
      {[](json& d) { d[3]["gun"] = 7; }, "[3].gun: expected an object"},
  };
  for (const Case& c : cases) {
    const std::string file = Write(c.edit);
    WeaponTemplates::LoadResult r = WeaponTemplates::Load(file);
    EXPECT_EQ(r.error.rfind(file + ": " + c.expected, 0), 0u) << r.error;
    EXPECT_TRUE(r.records.empty());
  }
  // A number past a double is a fault of the text, with its line.
  const fs::path overflow = fs::temp_directory_path() / ("weapons-" + std::to_string(::getpid()) + "-text.json");
  files.push_back(overflow);
  std::ofstream(overflow) << "[\n{\"itemName\": \"x\",\n \"gun\": {\"damage\": 1e400}}]";
  EXPECT_EQ(WeaponTemplates::Load(overflow.string()).error,
            overflow.string() + ":3: malformed JSON: number overflow parsing '1e400'");
}

}  // namespace
}  // namespace game::testing
