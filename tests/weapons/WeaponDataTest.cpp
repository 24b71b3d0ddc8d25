// The weapons file: weapons a player tells apart, each with its shop record, display figures read from the gun
// record itself, and faulty data refused with the file and the field named.
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <type_traits>
#include <variant>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "progression/Catalogue.h"
#include "tests/support/TestSave.h"
#include "weapons/AttackTemplates.h"
#include "weapons/Gun.h"
#include "weapons/GunFields.h"
#include "weapons/OffHandGuns.h"
#include "weapons/WeaponTemplates.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Loads the shipped weapon, shop, attack and off-hand files and checks that they agree with one
// another, then gives the loaders damaged copies and checks the error. Records are matched by
// position, so the index of a weapon is also the index of its shop item. The fault tests write an
// altered file to the temporary directory, load it, and expect a message that starts from the
// file's path and names the field, with no records returned. The field test uses the same route
// with valid values and follows them through loading and ApplyTo into a live gun.
constexpr size_t kDestroyer = 11;  // its saved id

TEST(WeaponDataTest, EveryWeaponHasItsShopRecordAndIsToldApart) {
  WeaponTemplates::LoadResult r = WeaponTemplates::Load(WeaponTemplates::DefaultPath());
  ASSERT_TRUE(r.Ok()) << r.error;
  Catalogue::LoadResult c = Catalogue::Load(Catalogue::AssetDir());
  ASSERT_TRUE(c.Ok()) << c.error;
  // Both lists are read with one index below, so unequal lengths have to stop the test here.
  ASSERT_EQ(c.catalogue.mainHandList.size(), r.records.size());
  // The destroyer's record is read by index further down, which needs at least 12 records.
  ASSERT_GT(r.records.size(), kDestroyer);
  int diamonds = 0;
  std::set<std::string> names;
  for (size_t i = 0; i < r.records.size(); ++i) {
    const WeaponRecord& w = r.records[i];
    const ShopItemInfo& item = c.catalogue.mainHandList[i];
    diamonds += item.currencyType == CurrencyType::Diamond ? 1 : 0;
    // A set drops repeats, so its size equals the number of records only if no two weapons share a
    // name.
    names.insert(item.itemName);
    EXPECT_EQ(item.damage, w.DisplayDamage()) << i;
    EXPECT_EQ(item.magSize, static_cast<float>(w.DisplayMagazine())) << i;
    EXPECT_EQ(item.numPerShot, static_cast<float>(w.DisplayPerShot())) << i;
  }
  EXPECT_GE(diamonds, 2);
  EXPECT_EQ(names.size(), r.records.size());
  EXPECT_EQ(c.catalogue.mainHandList[0].price, 0) << "the pistol is owned at start";
  // The destroyer hits hardest per shot of all but the sniper's single slow round.
  EXPECT_GE(r.records[kDestroyer].DisplayDamage(), r.records[0].DisplayDamage() * 2);
}

// Gives each fault a fresh, otherwise valid copy of the shipped weapons file, so the one edit is
// the only possible cause of the error.
class WeaponFileFaultTest : public ::testing::Test {
 protected:
  // Parses the shipped file again on each call, so edits do not add up from case to case. Calls
  // within one process write to the same path, and the last one wins; load the result before
  // calling again.
  std::string Write(const std::function<void(json&)>& edit) {
    json d = json::parse(std::ifstream(WeaponTemplates::DefaultPath()));
    edit(d);
    // The process id keeps test processes running side by side from overwriting each other's file.
    const fs::path p = fs::temp_directory_path() / ("weapons-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, closed at the end of this statement, so the text is fully on disk
    // before a loader opens it.
    std::ofstream(p) << d.dump();
    files.push_back(p);
    return p.string();
  }
  void TearDown() override {
    // The same path can be listed many times. Removing one that is already gone returns false and
    // does not throw.
    for (const fs::path& p : files) fs::remove(p);
  }
  std::vector<fs::path> files;
};

// Covers wrong types, unknown and missing fields, values out of range and one rule that spans
// several fields. The number in brackets is the weapon's position in the file, counted from 0.
TEST_F(WeaponFileFaultTest, FaultsNameTheFieldAndLoadNothing) {
  struct Case {
    std::function<void(json&)> edit;
    // Only the start of the message after the path; whatever the loader adds behind it is not
    // checked.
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
         // The braces become a JSON array of three numbers, so the shape is right and only the 2
         // is out of place.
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
         // The first number is within its range, so the fault lies in the second alone.
         d[1]["gun"]["look"]["body"] = {0.1, 1e20};
       },
       "[1].gun.look.body: expected [x, y] with x from 0.01 to 2 and y from 0.01 to 2"},
      {[](json& d) { d[1]["gun"]["projectile"]["trail"] = -1; },
       "[1].gun.projectile.trail: expected a number from 0 to 1"},
      {[](json& d) { d[1]["gun"]["projectile"]["shine"] = 1; }, "[1].gun.projectile.shine: unknown field"},
      {[](json& d) { d[3].erase("gun"); }, "[3].gun: missing"},
      {[](json& d) { d[3]["gun"] = 7; }, "[3].gun: expected an object"},
      {[](json& d) { d[8]["gun"]["objectsToSpawn"][0]["direction"] = "up"; },
       "[8].gun.objectsToSpawn[0].direction: expected one of \"forward\""},
      {[](json& d) {
         // Both names are taken out, because an entry may carry just one of them; with neither it
         // has nothing to make.
         d[8]["gun"]["objectsToSpawn"][0].erase("effect");
         d[8]["gun"]["objectsToSpawn"][0].erase("AddToProjectile");
       },
       "[8].gun.objectsToSpawn[0].effect: missing"},
      {[](json& d) { d[8]["gun"]["objectsToSpawn"] = 3; }, "[8].gun.objectsToSpawn: expected an array"},
      // One round a projectile: a pull may not need more than a full magazine.
      {[](json& d) {
         // Each value is allowed on its own. Together they ask for 3 * 2 = 6 rounds from a
         // magazine of 5, so the check has to look at all three.
         d[0]["gun"]["numberOfProjectiles"] = 3;
         d[0]["gun"]["bursts"] = 2;
         d[0]["gun"]["magazine"]["maxAmmo"] = 5;
       },
       "[0].gun.magazine.maxAmmo: 5 is fewer than the 6 rounds one pull fires"},
  };
  for (const Case& c : cases) {
    const std::string file = Write(c.edit);
    WeaponTemplates::LoadResult r = WeaponTemplates::Load(file);
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test. It is an EXPECT, so one wrong message does not hide the cases after it.
    EXPECT_EQ(r.error.rfind(file + ": " + c.expected, 0), 0u) << r.error;
    // One bad field in one weapon must leave the whole list empty, including the weapons that were
    // read without fault.
    EXPECT_TRUE(r.records.empty());
  }
  // A number past a double is a fault of the text, with its line.
  const fs::path overflow = fs::temp_directory_path() / ("weapons-" + std::to_string(::getpid()) + "-text.json");
  // Listed before it is written, so TearDown removes it however the check below ends.
  files.push_back(overflow);
  // Written as raw text, since a parsed json value could not hold 1e400. The number stands after
  // the second line break, hence the 3 in the message.
  std::ofstream(overflow) << "[\n{\"itemName\": \"x\",\n \"gun\": {\"damage\": 1e400}}]";
  EXPECT_EQ(WeaponTemplates::Load(overflow.string()).error,
            overflow.string() + ":3: malformed JSON: number overflow parsing '1e400'");
}

// Every number and switch a weapon's gun record may author reaches the gun built from it, each
// as written: set apart from one another, a field read into the wrong place or not kept shows.
using WeaponFileFieldsTest = WeaponFileFaultTest;

// Writes a value for each entry of the field table into the first weapon, loads the file, builds a
// gun and compares member by member. A field added to the table is covered without a change here.
TEST_F(WeaponFileFieldsTest, EveryGunFieldTheFileAcceptsReachesTheGunAsWritten) {
  const std::span<const GunField> fields = GunFields::All();
  std::vector<json> written;
  const std::string file = Write([&](json& d) {
    json& gun = d[0]["gun"];
    gun["magazine"]["maxAmmo"] = 90;  // room for the projectiles one pull fires
    for (size_t i = 0; i < fields.size(); ++i) {
      const GunField& f = fields[i];
      // Field i lands at a fraction of its own range that starts at 0.1 and stays below 0.9, so it
      // keeps clear of both limits. With 10 fields, the one at index 5 gets 0.1 + 0.8 * 0.5 = 0.5,
      // which in a range of 0 to 10 is 5.
      const double at = f.weapon.min + (0.1 + 0.8 * static_cast<double>(i) / static_cast<double>(fields.size())) *
                                           (f.weapon.max - f.weapon.min);
      // The member's type decides what is written: a switch is set to true, a whole number is
      // rounded by adding 0.5 before the cut, and the rest keep their fraction. A fraction in an
      // integer field would be refused by the loader.
      std::visit(
          [&](auto m) {
            using V = std::remove_reference_t<decltype(std::declval<Gun&>().*m)>;
            if constexpr (std::is_same_v<V, bool>)
              gun[f.name] = true;
            else if constexpr (std::is_same_v<V, int>)
              gun[f.name] = static_cast<int>(at + 0.5);
            else
              gun[f.name] = at;
          },
          f.member);
      // Kept as the file has it, after rounding, so the comparison below uses what was written and
      // not the unrounded value.
      written.push_back(gun[f.name]);
    }
  });
  const WeaponTemplates::LoadResult r = WeaponTemplates::Load(file);
  ASSERT_TRUE(r.Ok()) << r.error;
  eng::World world;
  Gun& gun = *world.CreateObject("Gun").Add<Gun>();
  r.records[0].ApplyTo(gun);
  for (size_t i = 0; i < fields.size(); ++i) {
    std::visit(
        [&](auto m) {
          using V = std::remove_reference_t<decltype(gun.*m)>;
          // The written number is converted to the member's own type first. Otherwise a float
          // would be compared with a double that has more digits, and most fractions would differ.
          EXPECT_EQ(gun.*m, written[i].get<V>()) << fields[i].name;
        },
        fields[i].member);
  }
}

// Follows template names from weapons, off-hand guns and attacks to the attack list, so a misspelt
// or removed template shows up here with the name of the record that uses it.
TEST(AttackDataTest, ShippedAttacksLoadAndEveryNamedTemplateExists) {
  AttackTemplates::LoadResult r = AttackTemplates::Load(AttackTemplates::DefaultPath());
  ASSERT_TRUE(r.Ok()) << r.error;
  std::set<std::string> names;
  // The complete set is built before any lookup, so an attack may name one that stands later in
  // the file.
  for (const AttackRecord& a : r.records) names.insert(a.name);
  // What the weapons, the off-hand guns and the attacks themselves name must be there.
  WeaponTemplates::LoadResult weapons = WeaponTemplates::Load(WeaponTemplates::DefaultPath());
  WeaponTemplates::LoadResult guns = WeaponTemplates::Load(OffHandGuns::DefaultPath(), false);
  // A failed load returns no records, and the loops below would then pass without checking
  // anything.
  ASSERT_TRUE(weapons.Ok() && guns.Ok());
  int exploding = 0;
  for (const auto* list : {&weapons.records, &guns.records}) {
    for (const WeaponRecord& w : *list) {
      for (const ObjectsToSpawn& o : w.objectsToSpawn) {
        // An entry may leave out its effect or its projectile part, so an empty name is skipped
        // and not looked up.
        if (!o.effect.empty()) {
          EXPECT_TRUE(names.count(o.effect)) << w.name << ": " << o.effect;
        }
        if (!o.AddToProjectile.empty()) {
          EXPECT_TRUE(names.count(o.AddToProjectile)) << w.name;
        }
      }
      // Adds one for a weapon with at least one entry, however many it has.
      exploding += !w.objectsToSpawn.empty();
    }
  }
  EXPECT_GE(exploding, 4) << "mortar, destroyer, bouncer and the bombard leave something behind";
  for (const WeaponRecord& w : guns.records)
    for (const std::string& s : w.spawnOnUse) EXPECT_TRUE(names.count(s)) << w.name << ": " << s;
  for (const AttackRecord& a : r.records) {
    if (a.kind == AttackRecord::Kind::Turret) {
      // A turret may fire a shot from the attack list or one whose name starts with
      // OffHandProjectile. For the latter only the prefix is checked.
      EXPECT_TRUE(names.count(a.projectile) || a.projectile.rfind("OffHandProjectile", 0) == 0) << a.name;
    }
    for (const std::string& s : a.spawns) EXPECT_TRUE(names.count(s)) << a.name << ": " << s;
    if (!a.puff.empty()) {
      EXPECT_TRUE(names.count(a.puff)) << a.name;
    }
  }
}

// What an off-hand makes on use is checked against the registered attacks.
TEST(OffHandGunDataTest, SpawnOnUseNamesARegisteredAttack) {
  // The attacks come first, because the off-hand loader looks up the names in spawnOnUse among the
  // registered templates.
  ASSERT_TRUE(AttackTemplates::Register());
  // The untouched file has to load, so that an error in the cases below can be put down to the
  // edit.
  ASSERT_TRUE(OffHandGuns::Load(OffHandGuns::DefaultPath()).Ok());
  const json shipped = json::parse(std::ifstream(OffHandGuns::DefaultPath()));
  const fs::path p = fs::temp_directory_path() / ("offhandguns-" + std::to_string(::getpid()) + ".json");
  const struct {
    // The list cases spell out json::array, so a list with one name stays a list. The bare string
    // is refused for its shape.
    json value;
    std::string expected;
  } cases[] = {
      {json::array({"Nope"}), "[1].spawnOnUse: no attack template named \"Nope\""},
      {"RingTurret", "[1].spawnOnUse: expected a non-empty array of template names"},
      {json::array(), "[1].spawnOnUse: expected a non-empty array of template names"},
  };
  for (const auto& c : cases) {
    // A new copy for each case, so the previous value is gone and the rest of the file stays as
    // shipped.
    json d = shipped;
    d[1]["spawnOnUse"] = c.value;
    std::ofstream(p, std::ios::trunc) << d.dump();
    WeaponTemplates::LoadResult r = OffHandGuns::Load(p.string());
    // The whole message is compared here, not just its start, so any added text would fail the
    // case.
    EXPECT_EQ(r.error, p.string() + ": " + c.expected);
    EXPECT_TRUE(r.records.empty());
  }
  // The loop uses only EXPECT, so a failed case still gets this far and the file is removed.
  fs::remove(p);
}

// Keeps one path per process; the cases write over it in turn, and TearDown removes it once at the
// end.
class AttackFileFaultTest : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove(path); }
  fs::path path = fs::temp_directory_path() / ("attacks-" + std::to_string(::getpid()) + ".json");
};

// Each text is a small complete file, so the fault can be seen in the case itself and does not
// depend on the shipped attacks.
TEST_F(AttackFileFaultTest, FaultsNameTheFieldAndLoadNothing) {
  struct Case {
    const char* text;
    // The bracketed index points at the entry at fault: for a name used twice it is the second
    // one, [1], that is blamed.
    std::string expected;
  } cases[] = {
      {R"([{"name": "A", "kind": "Boom", "color": [1, 1, 1]}])", "[0].kind: expected one of"},
      {R"([{"name": "A", "kind": "Explosion", "color": [1, 1, 1], "damage": 1, "range": 0, "force": 0}])",
       "[0].range: expected a number above 0"},
      {R"([{"name": "A", "kind": "Mine", "color": [1, 1, 1], "box": "Saw", "size": 1}])", "[0].force: missing"},
      {R"([{"name": "A", "kind": "Aftershock", "color": [1, 1, 1], "delay": 1, "spawns": []}])",
       "[0].spawns: expected a non-empty array"},
      {R"([{"name": "A", "kind": "Smoke", "color": [1, 1, 1]}, {"name": "A", "kind": "Smoke", "color": [1, 1, 1]}])",
       "[1].name: \"A\" is used twice"},
      {R"([{"name": "A", "kind": "Smoke", "color": [1, 1, 1], "colour": 2}])", "[0].colour: unknown field"},
      {R"([{"name": "A", "kind": "Shot", "color": [1, 1, 1], "damage": 6, "force": 0, "gravity": 0, "size": 0.1,
            "look": [0.2, 0.1]}])",
       "[0].speed: missing"},
      {R"([{"name": "A", "kind": "Shot", "color": [1, 1, 1], "damage": 6, "force": 0, "speed": 9, "gravity": 0,
            "size": 0.1, "look": [0.2]}])",
       "[0].look: expected [x, y]"},
      {R"([{"name": "A", "kind": "Turret", "color": [1, 1, 1], "projectile": "B", "bulletsToFire": 8,
            "attackSpeed": 0.2, "delay": 0}])",
       "[0].delay: expected a number above 0"},
  };
  for (const Case& c : cases) {
    // Replaces the previous case's text and closes the file at the end of the statement, before
    // the load reads it.
    std::ofstream(path, std::ios::trunc) << c.text;
    AttackTemplates::LoadResult r = AttackTemplates::Load(path.string());
    // Looks for the path and the fault together anywhere in the error, so text before or after
    // them is accepted.
    EXPECT_NE(r.error.find(path.string() + ": " + c.expected), std::string::npos) << r.error;
    EXPECT_TRUE(r.records.empty());
  }
}

}  // namespace
}  // namespace game::testing
