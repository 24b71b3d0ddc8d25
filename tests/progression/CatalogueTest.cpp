// The catalogue loader: the shipped data loads, and each kind of bad edit is refused with an error
// naming the file and the field.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "progression/Catalogue.h"

namespace game {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// Loads the catalogue from JSON files and checks both outcomes: shipped data that gives filled
// lists, and spoiled data that gives one error and no lists. CatalogueFaultTest keeps a scratch
// directory; CopyWith refills it from the shipped files, applies one edit, and the test then
// points Catalogue::Load at it. Because the copy is rebuilt on each call, a fault from one step
// cannot leak into the next. Expected errors start with the path built by PathOf, so the scratch
// directory must be passed to Load in the same form.
TEST(CatalogueTest, ShippedDataLoadsCleanly) {
  Catalogue::LoadResult r = Catalogue::Load(STICKDUEL_ASSET_DIR);
  ASSERT_TRUE(r.Ok()) << r.error;
  const Catalogue& c = r.catalogue;
  EXPECT_GE(c.mainHandList.size(), 2u);
  // Off-hands and talents are matched exactly because the loader insists on 5 and 10 entries.
  // Weapons and skins have just a lower bound here, so adding one does not break the test.
  EXPECT_EQ(c.offHandList.size(), 5u);
  EXPECT_GE(c.skinList.size(), 2u);
  EXPECT_EQ(c.talentItemList.size(), 10u);
  // The item type has to agree with the list an entry came from, so each of the three lists is
  // checked against its own.
  for (const ShopItemInfo& i : c.mainHandList) EXPECT_EQ(i.shopItemType, ShopItemType::MainHand);
  for (const ShopItemInfo& i : c.offHandList) EXPECT_EQ(i.shopItemType, ShopItemType::OffHand);
  for (const ShopItemInfo& i : c.skinList) EXPECT_EQ(i.shopItemType, ShopItemType::Skin);
  EXPECT_EQ(c.offHandList[4].coolDown, 14.f);  // the medic, read by position
}

TEST(CatalogueTest, AssetDirFollowsTheEnvironment) {
  ASSERT_EQ(setenv("STICKDUEL_ASSETS", "/tmp/other-assets", 1), 0);
  EXPECT_EQ(Catalogue::AssetDir(), "/tmp/other-assets");
  unsetenv("STICKDUEL_ASSETS");
  // Unset, the folder next to the test binary: the build folder's link to the checkout's data.
  EXPECT_TRUE(fs::equivalent(Catalogue::AssetDir(), STICKDUEL_ASSET_DIR)) << Catalogue::AssetDir();
}

class CatalogueFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's directory.
    // Clearing it first removes what an earlier run with the same id may have left.
    dir = fs::temp_directory_path() / ("stickduel-catalogue-" + std::to_string(getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // A fresh copy of the shipped data with one file changed.
  void CopyWith(const std::string& file, const std::function<void(json&)>& edit) {
    fs::remove_all(dir);
    fs::create_directories(dir / "catalogue");
    // Copies the files into the directory just created. The whole set is needed, since Load reads
    // all the catalogue files and a missing one is an error of its own.
    fs::copy(fs::path(STICKDUEL_ASSET_DIR) / "catalogue", dir / "catalogue");
    fs::path path = dir / "catalogue" / file;
    json data = json::parse(std::ifstream(path));
    edit(data);
    // The stream is a temporary, so it is flushed and closed at the end of this statement and Load
    // can read the complete file straight away.
    std::ofstream(path, std::ios::trunc) << data.dump(2);
  }
  std::string PathOf(const std::string& file) const { return (dir / "catalogue" / file).string(); }

  fs::path dir;
};

// Each row breaks one thing and gives the exact text expected after the file's path, so rewording
// a loader message means changing its row. An index in brackets is the entry's position, and
// faults of the whole file have none. Huge values such as 1e308 are still valid doubles, so they
// parse and are refused by the range check. Off-hand roles are tied to positions: with entries 3
// and 4 swapped, the error names 3, the first that does not fit.
TEST_F(CatalogueFaultTest, ErrorNamesTheFileAndTheField) {
  struct Row {
    const char* file;
    std::function<void(json&)> edit;
    const char* expected;  // what follows "<path of file>: "
  };
  const Row rows[] = {
      {"weapons.json", [](json& d) { d[1].erase("price"); }, "[1].price: missing"},
      {"weapons.json", [](json& d) { d[2]["price"] = "cheap"; }, "[2].price: expected a number"},
      {"weapons.json", [](json& d) { d[2]["price"] = -5; }, "[2].price: expected a number from 0 to 1000000000"},
      {"weapons.json", [](json& d) { d[2]["price"] = 1e308; }, "[2].price: expected a number from 0 to 1000000000"},
      {"weapons.json", [](json& d) { d[3]["basePriceToUpgrade"] = 1e20; },
       "[3].basePriceToUpgrade: expected a number from 0 to 1000000"},
      {"weapons.json", [](json& d) { d = json::array(); }, "expected a non-empty array of entries"},
      {"skins.json", [](json& d) { d = json::array(); }, "expected a non-empty array of entries"},
      {"skins.json", [](json& d) { d[1]["health"] = -1; }, "[1].health: expected a number above 0 and at most 1000000"},
      {"skins.json", [](json& d) { d[2]["moveSpeed"] = 1e20; }, "[2].moveSpeed: expected a number from 0 to 10"},
      {"offhands.json", [](json& d) { d[0]["coolDown"] = 1e308; }, "[0].coolDown: expected a number from 0 to 600"},
      {"offhands.json", [](json& d) { d[2]["colour"] = "blue"; }, "[2].colour: unknown field"},
      {"talents.json", [](json& d) { d[5]["baseValue"] = -1; }, "[5].baseValue: expected a number from 0 to 100"},
      {"weapons.json", [](json& d) { d[1]["itemId"] = 5; }, "[1].itemId: expected 1 (its position), found 5"},
      {"weapons.json", [](json& d) { d[1]["itemId"] = 1.5; }, "[1].itemId: expected an integer"},
      {"weapons.json", [](json& d) { d[0]["itemName"] = ""; }, "[0].itemName: expected a non-empty string"},
      {"weapons.json", [](json& d) { d[0]["canUpgrade"] = 1; }, "[0].canUpgrade: expected true or false"},
      {"weapons.json", [](json& d) { d[0]["currencyType"] = "Gems"; },
       "[0].currencyType: expected \"Gold\" or \"Diamond\", found \"Gems\""},
      {"weapons.json", [](json& d) { d[0]["health"] = 100; }, "[0].health: unknown field"},
      // The shop figures moved into the gun record: the old fields are no longer the catalogue's.
      {"weapons.json", [](json& d) { d[0]["magSize"] = 8; }, "[0].magSize: unknown field"},
      {"weapons.json", [](json& d) { d[2]["gun"] = "rifle"; }, "[2].gun: expected an object"},
      {"weapons.json", [](json& d) { d[1] = 3; }, "[1]: expected an object"},
      {"weapons.json", [](json& d) { d = json::object(); }, "expected a non-empty array of entries"},
      {"offhands.json", [](json& d) { d.erase(4); }, "expected 5 entries, found 4"},
      {"offhands.json", [](json& d) { std::swap(d[3]["role"], d[4]["role"]); },
       "[3].role: expected \"ring\" at this position, found \"medic\""},
      {"skins.json",
       [](json& d) {
         // Same name and id as the first weapon: both would share one saved unlock key.
         json weapons = json::parse(std::ifstream(fs::path(STICKDUEL_ASSET_DIR) / "catalogue" / "weapons.json"));
         // The weapon's name is read from the shipped file, which matches the copy because this
         // row edits skins.json alone. Both entries have id 0, so name and id collide. Talents
         // need just the same name to collide, as a later row shows.
         d[0]["itemName"] = weapons[0]["itemName"];
       },
       "[0].itemName: \"手枪\" with itemId 0 shares its saved keys with weapons.json [0]"},
      {"talents.json", [](json& d) { d.erase(9); }, "expected 10 entries, found 9"},
      {"talents.json", [](json& d) { d[3]["itemName"] = d[1]["itemName"]; },
       "[3].itemName: \"伤害\" shares its saved keys with [1]"},
      {"talents.json", [](json& d) { d[0].erase("role"); }, "[0].role: missing"},
      // An icon name must be one that is drawn, or the item's tiles would show nothing.
      {"weapons.json", [](json& d) { d[3]["itemIcon"] = "weapon_99"; },
       "[3].itemIcon: no icon is drawn under the name \"weapon_99\""},
      {"offhands.json", [](json& d) { d[1]["itemIcon"] = "offhand_Bombard"; },
       "[1].itemIcon: no icon is drawn under the name \"offhand_Bombard\""},
      {"skins.json", [](json& d) { d[2].erase("itemIcon"); }, "[2].itemIcon: missing"},
      {"talents.json", [](json& d) { d[6]["itemIcon"] = "talent_crit"; },
       "[6].itemIcon: no icon is drawn under the name \"talent_crit\""},
  };
  for (const Row& row : rows) {
    CopyWith(row.file, row.edit);
    Catalogue::LoadResult r = Catalogue::Load(dir.string());
    // Compares the whole message, so a second fault or extra text would fail as well.
    EXPECT_EQ(r.error, PathOf(row.file) + ": " + row.expected);
    // A refused file must not leave a half-filled catalogue. Weapons and talents both stay empty,
    // whichever file was at fault.
    EXPECT_TRUE(r.catalogue.mainHandList.empty() && r.catalogue.talentItemList.empty()) << r.error;
  }
}

// The gun record is refused by the weapons loader; the shop's figures read from it stay numbers a
// label can show whatever it holds.
TEST_F(CatalogueFaultTest, GunFiguresPastTheirRangesReadAsTheNearestBound) {
  // Values too large or too small for the shop figures, spread over two weapons so that upper and
  // lower bounds are both reached. Load has to succeed with them, unlike the out-of-range fields
  // above.
  CopyWith("weapons.json", [](json& d) {
    d[0]["gun"]["damage"] = 1e308;
    d[0]["gun"]["numberOfProjectiles"] = 1e20;
    d[0]["gun"]["magazine"]["maxAmmo"] = -1e300;
    d[1]["gun"]["damage"] = -5;
    d[1]["gun"]["numberOfProjectiles"] = 3;
    d[1]["gun"]["bursts"] = 1e30;
    d[1]["gun"]["magazine"] = 4;
  });
  Catalogue::LoadResult r = Catalogue::Load(dir.string());
  ASSERT_TRUE(r.Ok()) << r.error;
  const ShopItemInfo& a = r.catalogue.mainHandList[0];
  // Damage is held between 0 and 1000000: 1e308 comes down to the top, and -5 in the second weapon
  // goes up to 0.
  EXPECT_EQ(a.damage, 1e6f);
  EXPECT_EQ(a.numPerShot, 100.f);
  // The lower bound of a magazine is 1, so -1e300 does not become 0 or a negative figure.
  EXPECT_EQ(a.magSize, 1.f);
  const ShopItemInfo& b = r.catalogue.mainHandList[1];
  EXPECT_EQ(b.damage, 0.f);
  // Three projectiles alone would stay under the limit. The 1e30 bursts count towards the figure
  // too and push it to the cap of 100.
  EXPECT_EQ(b.numPerShot, 100.f);
  // Here the magazine is a bare number where the first weapon has an object. That is no error
  // either, and the figure reads 3.
  EXPECT_EQ(b.magSize, 3.f);
}

TEST_F(CatalogueFaultTest, MissingOrUnparsableFileIsNamed) {
  // An edit that does nothing is used to get a complete, valid copy, from which a single file is
  // then removed or overwritten by hand.
  CopyWith("skins.json", [](json&) {});
  fs::remove(dir / "catalogue" / "skins.json");
  EXPECT_EQ(Catalogue::Load(dir.string()).error, PathOf("skins.json") + ": cannot be opened");

  CopyWith("talents.json", [](json&) {});
  std::ofstream(dir / "catalogue" / "talents.json", std::ios::trunc) << "[{\"itemName\": ";
  std::string error = Catalogue::Load(dir.string()).error;
  // Searching backwards from position 0 can match just at the start, so this tests a prefix. The
  // rest of the message is the JSON library's own wording and is left open.
  EXPECT_EQ(error.rfind(PathOf("talents.json") + ":1: malformed JSON", 0), 0u) << error;

  // A number past a double is a fault of the text, found by the reader before any field is read.
  CopyWith("weapons.json", [](json&) {});
  // The line breaks put the number on the third line, which is the line the error must give. No
  // entry or field is named, because the text fails to parse before the catalogue looks at
  // entries.
  std::ofstream(dir / "catalogue" / "weapons.json", std::ios::trunc)
      << "[\n{\"itemName\": \"Pistol\",\n \"price\": 1e400}]";
  EXPECT_EQ(Catalogue::Load(dir.string()).error,
            PathOf("weapons.json") + ":3: malformed JSON: number overflow parsing '1e400'");
}

}  // namespace
}  // namespace game
