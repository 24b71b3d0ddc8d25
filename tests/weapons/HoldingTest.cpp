// The held weapon: the test key's cycle over the whole list, the computer fighters' draw below
// the strongest, the weapon ending with its fighter, the stored weapon id read safely, a glued
// object ending with its target, and a separate gun found among the fighter's guns by its id.
#include <algorithm>
#include <set>

#include "fighter/FollowLocalPos.h"
#include "fighter/Holdable.h"
#include "fighter/Holding.h"
#include "fighter/PlayerMovement.h"
#include "progression/GameData.h"
#include "tests/weapons/WeaponTestWorld.h"
#include "weapons/ProjectileInit.h"

namespace game::testing {
namespace {

// Drives real fighters through their Holding component: most tests put a name from weaponList into
// holdableTemplate, call SpawnGun and read the result back through the holdable reference. Weapons
// are told apart by object name, which equals their weaponList entry. The last two tests need no
// fighter and build bare objects in the same world.
class HoldingTest : public WeaponTestWorld {
 protected:
  // Gives an empty string when nothing is held, so a missing weapon fails the name comparison
  // instead of dereferencing null.
  static std::string Held(const Player& p) {
    const Holdable* h = p.holding->holdable.Get();
    return h ? h->GetObject().name : "";
  }
};

TEST_F(HoldingTest, TheTestCycleVisitsEveryWeaponAndComesBack) {
  Player& human = Fighter(0, {0, 0});
  Settle();
  const size_t weapons = human.weaponList.size();
  ASSERT_GE(weapons, 2u);
  // Starting from entry 0 makes the end predictable: after as many presses as there are weapons,
  // the cycle must be on entry 0 again.
  human.holding->holdableTemplate = human.weaponList[0];
  human.holding->SpawnGun();
  std::set<std::string> seen;
  for (size_t i = 0; i < weapons; ++i) {
    human.holding->CycleWeapon();
    seen.insert(Held(human));
    Frames(1);
  }
  // The set drops duplicates, so as many names as presses means that none was skipped or repeated.
  EXPECT_EQ(seen.size(), weapons);
  EXPECT_EQ(Held(human), human.weaponList[0]) << "one press per weapon comes back to the first";
  const auto guns = world->FindObjectsOfType<Gun>();
  // The off-hand's own guns (bombard, ring) stay; held weapons are replaced.
  EXPECT_EQ(std::count_if(guns.begin(), guns.end(), [](const Gun* g) { return !g->gunBlock; }), 1)
      << "each new weapon replaces the old one";
}

TEST_F(HoldingTest, ComputerWeaponsDrawBelowTheStrongest) {
  struct Case {
    // The rows fit roundLevel + 1, capped at count - 1 and then raised to at least 1: level 5 of
    // 12 gives 6, level 40 of 4 gives 3, and a single weapon still gives 1.
    int roundLevel, count, limit;
  } cases[] = {{1, 12, 2}, {5, 12, 6}, {10, 12, 11}, {40, 12, 11}, {40, 4, 3}, {1, 1, 1}, {0, 12, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(Holding::ChangeGunLimit(c.roundLevel, c.count), c.limit) << c.roundLevel << " of " << c.count;

  Player& ai = Fighter(1, {0, 0});
  Settle();
  GameData::SetRoundLevel(10);
  std::set<std::string> drawn;
  // At level 10 the limit is 11, so indices 0 to 10 can come up. With even odds, 300 draws leave
  // practically no chance of missing one of them.
  for (int i = 0; i < 300; ++i) {
    ai.holding->ChangeGun();
    drawn.insert(Held(ai));
  }
  EXPECT_EQ(drawn.size(), 11u);
  EXPECT_FALSE(drawn.count(ai.weaponList[11])) << "never the strongest";
}

TEST_F(HoldingTest, TheWeaponEndsWithItsFighter) {
  Player& p = Fighter(0, {0, 0});
  Settle();
  p.holding->holdableTemplate = p.weaponList[3];
  p.holding->SpawnGun();
  // A separate reference is kept because the fighter, and its holding with it, must not be read
  // after the Destroy below.
  eng::Ref<Holdable> weapon = p.holding->holdable;
  ASSERT_TRUE(weapon);
  EXPECT_EQ(weapon.Get()->holder.Get(), &p);
  world->Destroy(p.GetObject());
  EXPECT_FALSE(weapon);
}

TEST_F(HoldingTest, TheWeaponFollowsTheHandAndFacesTheAim) {
  Player& p = Fighter(0, {0, 0});
  Settle();
  p.holding->holdableTemplate = p.weaponList[0];
  p.holding->SpawnGun();
  // Aiming straight up turns "along the aim" into plain y comparisons for the direction and the
  // two grips.
  p.movement->aimDirection = {0, 1, 0};
  Run(1);
  const Holdable* h = p.holding->holdable.Get();
  ASSERT_NE(h, nullptr);
  EXPECT_NEAR(eng::Vec2::Distance(h->GetTransform().Position().xy(), p.holding->handPos->Position().xy()), 0, 0.05f);
  EXPECT_NEAR(h->GetTransform().Up().y, 1, 1e-3) << "the weapon points along the aim";
  EXPECT_GT(h->LeftGripPosition().y, h->RightGripPosition().y) << "the left grip is the one further along";
}

TEST_F(HoldingTest, AGluedObjectEndsOnceItsTargetIsDeactivated) {
  eng::Object& target = Wall({2, 0});
  eng::Object& glued = world->CreateObject("Glued");
  // The glued object starts 0.2 left of its target, so moving the target from x = 2 to x = 4 must
  // bring it to 3.8.
  glued.GetTransform().SetPosition({1.8f, 0.5f, 0});
  glued.Add<FollowLocalPos>()->Follow(&target.GetTransform());
  eng::Ref<eng::Object> ref = &glued;
  target.GetTransform().SetPosition({4, 0, 0});
  Run(0.05f);
  ASSERT_TRUE(ref);
  EXPECT_NEAR(glued.GetTransform().Position().x, 3.8f, 1e-4) << "it rides along";
  // The target is only switched off, not destroyed, and that alone has to end the glued object.
  target.SetActive(false);
  Run(0.05f);
  EXPECT_FALSE(ref);
}

TEST_F(HoldingTest, ASeparateGunsIdCountsTheFightersGunsInHierarchyOrderInactiveOnesIncluded) {
  // Self first, then each child's subtree in turn; a switched-off gun still counts, one being
  // destroyed does not.
  eng::Object& fighter = world->CreateObject("Fighter");
  // Children are attached in the order of the calls, and the expected ids depend on that order.
  const auto child = [&](eng::Object& parent, const char* name) -> eng::Object& {
    eng::Object& o = world->CreateObject(name);
    o.GetTransform().SetParent(&parent.GetTransform());
    return o;
  };
  Gun* own = fighter.Add<Gun>();
  eng::Object& arm = child(fighter, "Arm");
  Gun* first = arm.Add<Gun>();
  Gun* second = arm.Add<Gun>();
  eng::Object& hidden = child(arm, "Hidden");
  Gun* inactive = hidden.Add<Gun>();
  hidden.SetActive(false);
  eng::Object& back = child(fighter, "Back");
  Gun* gone = back.Add<Gun>();
  Gun* last = back.Add<Gun>();
  // Destroyed before any lookup, so the gun after it on the same object moves up to id 4.
  world->Destroy(*gone);
  // The index is the id; id 5 is one past the last gun and must give null.
  const Gun* expected[] = {own, first, second, inactive, last, nullptr};
  for (int id = 0; id < 6; ++id) EXPECT_EQ(ProjectileInit::GetChildGunWithID(id, fighter), expected[id]) << id;
  EXPECT_EQ(ProjectileInit::GetChildGunWithID(-1, fighter), nullptr);
}

}  // namespace
}  // namespace game::testing
