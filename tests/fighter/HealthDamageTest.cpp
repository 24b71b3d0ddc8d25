// The damage pipeline: its order (dodge, impact, level and defence, critical, number, health,
// missions, card hooks) as seen in the saved counters and the shown number, and the hits it
// must drop.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "HealthTestWorld.h"
#include "feel/ShowDamage.h"
#include "fighter/CharacterStats.h"
#include "match/GameController.h"
#include "platform/ui/UILabel.h"
#include "progression/GameFollowData.h"
#include "progression/SaveStore.h"

namespace game::testing {
namespace {

class HealthDamageTest : public HealthTestWorld {
 protected:
  void SetUp() override {
    HealthTestWorld::SetUp();
    human = &AddFighter(0);
    ai1 = &AddFighter(1);
    ai2 = &AddFighter(2);
    Settle();
  }

  // Talent values in percent, by their position in the talent list.
  void SetTalent(int position, float percent) {
    auto* follow = GameFollowData::Instance();
    ASSERT_GT(follow->talentItemList.size(), static_cast<size_t>(position));
    SaveStore::WriteFloat("talent_" + follow->talentItemList[static_cast<size_t>(position)].itemName + "_val", percent);
  }
  void AddStatsCalculator() { world->CreateObject("CharacterStats").Add<CharacterStats>(); }
  ShowDamage& AddDamageNumbers() {
    auto* gc = world->CreateObject("GameController").Add<GameController>();
    ShowDamage::RegisterTemplates();
    auto* numbers = world->CreateObject("ShowDamage").Add<ShowDamage>();
    gc->showDamage = numbers;
    return *numbers;
  }
  static std::vector<std::string> Numbers(const ShowDamage& numbers) {
    std::vector<std::string> out;
    for (auto* label : numbers.GetObject().GetAllInChildren<eng::UILabel>(true)) out.push_back(label->Text());
    return out;
  }
  size_t ImpactEffects() const {
    size_t n = 0;
    for (DeathEffect* e : world->FindObjectsOfType<DeathEffect>()) n += e->GetObject().name == "ImpactEffect";
    return n;
  }

  Player* human = nullptr;
  Player* ai1 = nullptr;
  Player* ai2 = nullptr;
};

TEST_F(HealthDamageTest, LevelGapThenCriticalFeedTheNumberHealthAndMissions) {
  AddStatsCalculator();
  ShowDamage& numbers = AddDamageNumbers();
  SetTalent(6, 100);  // every hit is critical
  human->level = 3;
  ai1->level = 2;  // one below its attacker: takes 1 / 0.92 of the damage

  ai1->healthHandler->TakeDamage({3, 0}, 10, human);
  // 10 / 0.92 is about 10.87, and doubled by the critical about 21.74. Health loses the exact
  // value, the label rounds it to 22 and the mission counter cuts it to 21, so the three checks
  // below tell the two conversions apart.
  const float d = 10 / 0.92f * 2;
  EXPECT_NEAR(ai1->health, 100 - d, 1e-3f);
  EXPECT_EQ(Numbers(numbers), std::vector<std::string>{"22"});
  EXPECT_EQ(Progress(DailyMissionType::DealDamage), 21);
  EXPECT_EQ(Progress(DailyMissionType::TakeDamage), 0);
  EXPECT_EQ(ImpactEffects(), 1u);
  EXPECT_EQ(human->lastDamagedPlayer.Get(), ai1);

  // A victim of equal or higher level takes the damage unchanged (and still critical).
  ai1->level = 5;
  const float before = ai1->health;
  ai1->healthHandler->TakeDamage({3, 0}, 10, human);
  EXPECT_NEAR(ai1->health, before - 20, 1e-3f);
}

TEST_F(HealthDamageTest, MissionsCountOnlyTheHumansSideOfAHit) {
  struct Hit {
    Player* attacker;
    Player* victim;
    int dealDamage, takeDamage;
  };
  const Hit hits[] = {
      {human, ai1, 12, 0},   // the human deals
      {ai1, human, 0, 12},   // the human takes
      {ai1, ai2, 0, 0},      // computers hitting each other count for nobody
      {nullptr, ai1, 0, 0},  // no attacker (a wall bounce)
      {ai1, ai1, 0, 0},      // self-inflicted (an ice storm's damage)
  };
  for (const Hit& hit : hits) {
    SaveStore::WriteInt("DealDamage_Progress", 0);
    SaveStore::WriteInt("TakeDamage_Progress", 0);
    hit.victim->healthHandler->TakeDamage({}, 12.9f, hit.attacker);
    EXPECT_EQ(Progress(DailyMissionType::DealDamage), hit.dealDamage);
    EXPECT_EQ(Progress(DailyMissionType::TakeDamage), hit.takeDamage);
  }
}

TEST_F(HealthDamageTest, VampirismAndTheAttackersCardHooks) {
  int dealt = 0;
  // One sum records both the number of calls and their kind: 1 means exactly one call for a hit on
  // someone else, and a self-inflicted call would add 100.
  human->stats->DealtDamageAction.Add([&](eng::Vec2, bool self) { dealt += self ? 100 : 1; });
  human->healthHandler->vampireMultiplier = 0.5f;
  // Starting at 50 leaves room below the maximum for the heal to show: half of the 20 dealt brings
  // health to 60.
  human->health = 50;
  ai1->healthHandler->TakeDamage({1, 0}, 20, human);
  EXPECT_FLOAT_EQ(human->health, 60);
  EXPECT_EQ(dealt, 1);

  // A self-inflicted hit neither heals nor tells the cards.
  human->healthHandler->TakeDamage({}, 10, human);
  // With the vampire share still at 0.5, healing from the fighter's own hit would leave 55 instead
  // of 50.
  EXPECT_FLOAT_EQ(human->health, 50);
  EXPECT_EQ(dealt, 1);
}

TEST_F(HealthDamageTest, NoAttackerMeansTheDamageIsTakenUnchanged) {
  AddStatsCalculator();
  SetTalent(8, 50);  // the human's defence
  human->level = 1;
  // The first hit has no attacker and costs the full 10 despite the defence talent. The second,
  // from a fighter, is halved to 5 and takes 90 to 85.
  human->healthHandler->TakeDamage({}, 10, nullptr);
  EXPECT_FLOAT_EQ(human->health, 90);
  human->healthHandler->TakeDamage({}, 10, ai1);
  EXPECT_FLOAT_EQ(human->health, 85);
}

TEST_F(HealthDamageTest, TheNumbersOfFightersHitSideBySideNeverSitOnOneAnother) {
  ShowDamage& numbers = AddDamageNumbers();
  ai1->GetTransform().SetPosition({0, 0, 0});
  ai2->GetTransform().SetPosition({0.5f, 0, 0});
  // The digits' box of a number on the screen: its measured width, its font's height.
  const auto box = [](const eng::UILabel& l) {
    const eng::Vec2 at = l.GetTransform().LocalPosition().xy(), size{l.TextSize().x, l.FontSize()};
    return eng::Rect{at.x - size.x / 2, at.y - size.y / 2, size.x, size.y};
  };
  int worst = 0;  // the most numbers seen at once
  for (int frame = 0; frame < 60; ++frame) {
    // A volley every tenth of a second hits both in the same frame.
    if (frame % 6 == 0 && frame < 30) {
      ai1->healthHandler->TakeDamage({}, 8, human);
      ai2->healthHandler->TakeDamage({}, 0.1f * static_cast<float>(frame) + 12, human);
    }
    RunFrames(1);
    std::vector<const eng::UILabel*> shown;
    for (const eng::UILabel* l : numbers.GetObject().GetAllInChildren<eng::UILabel>(false))
      if (l->FinalAlpha() > 0.2f) shown.push_back(l);
    worst = std::max(worst, static_cast<int>(shown.size()));
    // One fighter's numbers form a column of their own; the first fighter's are all "8".
    const auto first = [](const eng::UILabel* l) { return l->Text() == "8"; };
    for (size_t i = 0; i < shown.size(); ++i) {
      for (size_t j = i + 1; j < shown.size(); ++j) {
        if (first(shown[i]) == first(shown[j])) continue;
        EXPECT_FALSE(box(*shown[i]).Overlaps(box(*shown[j])))
            << "\"" << shown[i]->Text() << "\" and \"" << shown[j]->Text() << "\" at frame " << frame;
      }
    }
  }
  EXPECT_GE(worst, 4) << "the volleys' numbers showed together";
}

TEST_F(HealthDamageTest, DodgingIsTheHumansAlone) {
  AddStatsCalculator();
  ShowDamage& numbers = AddDamageNumbers();
  SetTalent(3, 100);
  human->healthHandler->TakeDamage({}, 10, ai1);
  EXPECT_FLOAT_EQ(human->health, 100);
  EXPECT_TRUE(Numbers(numbers).empty());
  EXPECT_EQ(ImpactEffects(), 0u);
  // The saved talent is still at 100 here, yet the computer fighter is hit, so the talent serves
  // the human only.
  ai1->healthHandler->TakeDamage({}, 10, human);
  EXPECT_FLOAT_EQ(ai1->health, 90);

  // Without the talent the human never dodges, however the draw falls.
  SetTalent(3, 0);
  // Fifty hits of 1 must cost exactly 50; a single dodge would leave at least 51.
  for (int i = 0; i < 50; ++i) human->healthHandler->TakeDamage({}, 1, ai1);
  EXPECT_FLOAT_EQ(human->health, 50);
}

TEST_F(HealthDamageTest, DroppedHitsShowNothingAndChangeNothing) {
  ShowDamage& numbers = AddDamageNumbers();
  HealthHandler& h = *ai1->healthHandler;
  struct Case {
    const char* why;
    std::function<void()> arrange, undo;
  };
  // Each undo lifts its own protection, the timed ones by letting the window run out, so the next
  // row's hit can only be dropped for that row's reason.
  const Case cases[] = {
      {"roster switch off", [&] { h.canTakeDamage = false; }, [&] { h.canTakeDamage = true; }},
      {"block window", [&] { h.Block(); }, [&] { Run(0.6f); }},
      {"revive window", [&] { h.Revive(true); }, [&] { Run(2.1f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    c.arrange();
    h.TakeDamage({1, 0}, 30, human);
    EXPECT_FLOAT_EQ(ai1->health, 100);
    EXPECT_TRUE(Numbers(numbers).empty());
    EXPECT_EQ(ImpactEffects(), 0u);
    EXPECT_EQ(Progress(DailyMissionType::DealDamage), 0);
    c.undo();
  }
}

TEST_F(HealthDamageTest, DamageNeverHeals) {
  AddStatsCalculator();
  // Taken literally, 150 % would turn a hit of 10 into -5 and raise health to 55. Health starts at
  // 50 because at full health the maximum could hide such a gain.
  SetTalent(8, 150);  // a defence above 100 % would turn hits into heals
  human->health = 50;
  human->healthHandler->TakeDamage({}, 10, ai1);
  EXPECT_FLOAT_EQ(human->health, 50);
  ai1->health = 50;
  ai1->healthHandler->TakeDamage({}, -10, human);
  EXPECT_FLOAT_EQ(ai1->health, 50);
}

TEST_F(HealthDamageTest, ExactlyZeroHealthKills) {
  // The damage equals the full health of 100, the boundary at which a strict "below zero" test
  // would leave the fighter alive.
  ai1->healthHandler->TakeDamage({}, 100, human);
  EXPECT_TRUE(ai1->dead);
  EXPECT_EQ(ai1->health, 0);
}

TEST_F(HealthDamageTest, AHiddenFighterTakesNoDamage) {
  ai1->healthHandler->TakeDamage({}, 150, human);
  ASSERT_TRUE(ai1->dead);
  SaveStore::WriteInt("DealDamage_Progress", 0);
  ai1->healthHandler->TakeDamage({}, 10, human);
  EXPECT_EQ(ai1->health, 0);
  EXPECT_EQ(Progress(DailyMissionType::DealDamage), 0);

  human->stats->remainingRespawns = 1;
  human->healthHandler->TakeDamage({}, 150, ai1);
  ASSERT_TRUE(human->healthHandler->isRespawning);
  const float respawningHealth = human->health;
  human->healthHandler->TakeDamage({}, 10, ai1);
  EXPECT_EQ(human->health, respawningHealth);
  EXPECT_EQ(human->stats->remainingRespawns, 0);
}

TEST_F(HealthDamageTest, IceStormsReachTheCastersOpponents) {
  human->healthHandler->IceStorm();
  for (Player* p : {ai1, ai2}) {
    EXPECT_FLOAT_EQ(p->health, 85);
    EXPECT_FLOAT_EQ(p->movement->slowAmount, 0.5f);
  }
  EXPECT_FLOAT_EQ(human->health, 100);
  EXPECT_EQ(Progress(DailyMissionType::DealDamage), 0);  // the storm's damage is self-inflicted

  // The computers are on one side, so this storm reaches the human but not ai1, which stays at 85
  // from the first storm instead of dropping to 70.
  ai2->healthHandler->IceStorm();
  EXPECT_FLOAT_EQ(human->health, 85);
  EXPECT_FLOAT_EQ(ai1->health, 85);
  // Outlasts the storm, after which the slow factor is back at 1.
  Run(3.1f);
  EXPECT_FLOAT_EQ(human->movement->slowAmount, 1);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Health is 5 below the maximum, so the heal is cut to 5 and the label shows the gain rather than
// the nominal amount. No time runs between the two calls, so the first label is still there when
// the second is read.
TEST_F(HealthDamageTest, TheMedicsHealFloatsUpAsAGreenNumberOfWhatItHealed) {
  ShowDamage& numbers = AddDamageNumbers();
  human->health = 95;
  human->healthHandler->Medic();
  EXPECT_FLOAT_EQ(human->health, 100);
  EXPECT_EQ(Numbers(numbers), std::vector<std::string>{"+5"}) << "only what fitted below the maximum";
  human->healthHandler->Medic();
  EXPECT_EQ(Numbers(numbers), (std::vector<std::string>{"+5", "+0"}))
      << "a full fighter is answered with what it gained: nothing";
}

}  // namespace
}  // namespace game::testing
