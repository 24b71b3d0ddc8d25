// The card pick in a real game scene: the offer, the buttons after each pick, the paid extra
// picks and their guard, and what picks and the computer fighters' cards do to the fighters.
#include <algorithm>
#include <set>

#include "cards/Card.h"
#include "cards/CardTemplates.h"
#include "cards/ComputerCards.h"
#include "cards/StatsAfterDealingDamage.h"
#include "cards/StatsWhenFullHP.h"
#include "cards/ToggleStats.h"
#include "fighter/Block.h"
#include "fighter/CharacterStatModifiers.h"
#include "fighter/HealthHandler.h"
#include "fighter/Holding.h"
#include "fighter/Player.h"
#include "fighter/PlayerVelocity.h"
#include "menus/PanelSelectCard.h"
#include "menus/UiController.h"
#include "platform/input/Input.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "progression/GameData.h"
#include "tests/match/MatchTestWorld.h"
#include "weapons/Explosion.h"
#include "weapons/Gun.h"
#include "weapons/GunAmmo.h"
#include "weapons/SpawnedAttack.h"

namespace game::testing {
namespace {

// Drives the pick before a round along two routes and reads the outcome back from the fighters,
// the mission progress and the match controller. The panel tests press buttons by their scene path
// or call the panel directly, which leaves the picked kinds in the human's card list. The rule
// tests skip the panel and put a chosen card on a fighter through Apply, so the random offer has
// no say in them. OpenPick comes first in every test but the last, which needs its match level set
// before the game opens.
class CardPickTest : public MatchTestWorld {
 protected:
  void OpenPick() {
    AddMissionPool();
    OpenGame();
    Frame();  // the panel lays its cards out on its first frame
    ASSERT_NE(Panel(), nullptr);
  }
  // Looked up afresh on each call and null when no panel is open, so tests can use it both to
  // reach the panel and to prove that it has closed.
  PanelSelectCard* Panel() const {
    eng::Object* o = PanelNamed("PanelSelectCard");
    return o ? o->Get<PanelSelectCard>() : nullptr;
  }
  // Cards count from 0, so CardPath(1, "PickButton") ends in "Cards/Card1/PickButton" and means
  // the middle card of three.
  static std::string CardPath(int i, const char* part) {
    return "UI/Panels/PanelSelectCard/Cards/Card" + std::to_string(i) + "/" + part;
  }
  // An unset reference counts as not shown, so a false result does not prove that the button
  // exists and is hidden.
  static bool Shown(const eng::Ref<eng::UIButton>& b) { return b && b->GetObject().ActiveInHierarchy(); }
  static bool Shown(const eng::Ref<eng::Object>& o) { return o && o->ActiveInHierarchy(); }
  bool ContinueShown() const { return Panel() && Shown(eng::Ref<eng::UIButton>(Panel()->continueButton)); }
  // Returns a copy: a list taken before a pick does not grow with it.
  std::vector<std::string> HumanCards() const { return Fighter(0)->stats->cards; }
  // Asks for the gun held at this moment. A fighter gets a new gun for a new round, so a reference
  // kept from the round before must not be reused.
  static Gun& GunOf(Player& p) { return *p.HeldGun(); }
  static GunAmmo& MagOf(Player& p) { return *p.HeldGun()->GetObject().GetInChildren<GunAmmo>(true); }
  // Puts a card on without the panel, on the human too (roster index 0). With onlyWeapon set, just
  // the gun and magazine part lands; without it the body part lands as well.
  bool Apply(CardInfo kind, int rosterIndex, bool onlyWeapon) {
    return ComputerCards::Apply(*world, CardTemplates::TemplateName(kind), rosterIndex, onlyWeapon);
  }
};

TEST_F(CardPickTest, TheOfferShowsThreeDifferentCardsAndTheFreePickSetsEveryButton) {
  OpenPick();
  const std::vector<Card*> cards = Panel()->ShownCards();
  ASSERT_EQ(cards.size(), 3u);
  std::set<CardInfo> kinds;
  for (size_t i = 0; i < cards.size(); ++i) {
    kinds.insert(cards[i]->cardInfo);
    // The row is centred on the middle card: indexes 0, 1 and 2 give -1, 0 and +1 times the
    // spacing.
    EXPECT_FLOAT_EQ(cards[i]->GetTransform().LocalPosition().x, PanelSelectCard::kCardSpacing * (float(i) - 1));
    EXPECT_FALSE(cards[i]->cardTitle.empty());
    EXPECT_EQ(cards[i]->cardName->Text(), cards[i]->cardTitle);
    EXPECT_EQ(cards[i]->cardContent->Text(), cards[i]->cardDescription);
    EXPECT_TRUE(Shown(cards[i]->pickButton));
    EXPECT_FALSE(Shown(cards[i]->pickOneMoreCardButton));
  }
  EXPECT_EQ(kinds.size(), 3u) << "three different cards";
  EXPECT_FALSE(ContinueShown()) << "no round without a card";

  // Taking the middle card leaves one unpicked card on either side, so the loop below sees both
  // neighbours switch from the free button to the paid one.
  ASSERT_TRUE(Click(CardPath(1, "PickButton")));
  EXPECT_TRUE(Shown(cards[1]->iconCheckOn));
  EXPECT_FALSE(Shown(cards[1]->iconCheckOff));
  EXPECT_FALSE(Shown(cards[1]->pickButton));
  EXPECT_FALSE(Shown(cards[1]->pickOneMoreCardButton));
  for (int other : {0, 2}) {
    EXPECT_FALSE(Shown(cards[other]->pickButton)) << other;
    EXPECT_TRUE(Shown(cards[other]->pickOneMoreCardButton)) << other;
    EXPECT_FALSE(Shown(cards[other]->iconCheckOn)) << other;
  }
  EXPECT_TRUE(ContinueShown());
  EXPECT_EQ(Progress(DailyMissionType::PickCard), 1);
  EXPECT_EQ(HumanCards(), std::vector<std::string>{std::string(CardKindName(cards[1]->cardInfo))});
  EXPECT_EQ(Gc()->cardImageList, std::vector<int>{static_cast<int>(cards[1]->cardInfo)});
}

TEST_F(CardPickTest, FewerThanThreeTemplatesShowAsManyAsThereAre) {
  OpenPick();
  PanelSelectCard& panel = *Panel();
  const std::string hp = CardTemplates::TemplateName(CardInfo::Hp), echo = CardTemplates::TemplateName(CardInfo::Echo);
  for (const std::vector<std::string>& offer : {std::vector<std::string>{hp, echo}, std::vector<std::string>{echo}}) {
    // The cards already laid out have to go, and the list with them, or the counts below would
    // include the first offer.
    for (Card* c : panel.ShownCards()) world->Destroy(c->GetObject());
    panel.cardList.clear();
    panel.cardTemplates = offer;
    panel.ShowRandomCard();  // with too few to choose from, the draw must not look for ever
    std::set<CardInfo> kinds;
    for (Card* c : panel.ShownCards()) kinds.insert(c->cardInfo);
    // The two counts work together. Hp, Echo, Echo would pass the check on kinds, as the set folds
    // the repeat, but fail the one on cards shown.
    EXPECT_EQ(kinds.size(), offer.size());
    EXPECT_EQ(panel.ShownCards().size(), offer.size());
  }
}

// Follows one extra card through an abandoned video and a completed one, then takes the other. The
// free pick has to come first, since it is what brings up the paid buttons.
TEST_F(CardPickTest, ExtraPicksTakeOneWatchedVideoEachAndAReportAfterContinueIsDropped) {
  OpenPick();
  FakeAds& ads = InstallFakeAds();
  const std::vector<Card*> cards = Panel()->ShownCards();
  ASSERT_TRUE(Click(CardPath(0, "PickButton")));

  ASSERT_TRUE(Click(CardPath(1, "PickOneMoreCardButton")));
  EXPECT_EQ(ads.rewardedRequests, 1);
  EXPECT_FALSE(cards[1]->pickOneMoreCardButton->isEnabled) << "waiting for the video";
  EXPECT_FALSE(eng::UIDriver::Click(*world, CardPath(1, "PickOneMoreCardButton")));
  // Calling the card's method goes round the disabled button, so this tests the guard in the card
  // itself.
  cards[1]->PickOneMoreCard();  // even a press that gets through asks nothing more
  EXPECT_EQ(ads.rewardedRequests, 1) << "one pending request per button";
  ads.Abandon();
  Frame();  // reports reach the game on the main thread
  EXPECT_TRUE(cards[1]->pickOneMoreCardButton->isEnabled);
  EXPECT_EQ(HumanCards().size(), 1u) << "an abandoned video gives nothing";

  ASSERT_TRUE(Click(CardPath(1, "PickOneMoreCardButton")));
  ads.Complete();
  ads.Complete();  // a back end reporting twice still gives one card
  Frame();
  EXPECT_EQ(HumanCards().size(), 2u);
  EXPECT_TRUE(Shown(cards[1]->iconCheckOn));
  EXPECT_FALSE(Shown(cards[1]->pickOneMoreCardButton));
  EXPECT_TRUE(Shown(cards[2]->pickOneMoreCardButton)) << "the other extra card is still on offer";

  ASSERT_TRUE(Click(CardPath(2, "PickOneMoreCardButton")));
  ads.Complete();
  Frame();
  EXPECT_EQ(HumanCards().size(), 3u) << "one panel can give all three cards";
  // Three picks are the free one and two paid ones. Of the three videos asked for, the abandoned
  // one does not count as watched, which leaves 2 below.
  EXPECT_EQ(Progress(DailyMissionType::PickCard), 3);
  EXPECT_EQ(Progress(DailyMissionType::WatchRewardedVideo), 2);
  EXPECT_EQ(Gc()->cardImageList.size(), 3u);
}

TEST_F(CardPickTest, AVideoCompletedAfterContinueGivesNoCard) {
  OpenPick();
  FakeAds& ads = InstallFakeAds();
  ASSERT_TRUE(Click(CardPath(0, "PickButton")));
  ASSERT_TRUE(Click(CardPath(2, "PickOneMoreCardButton")));
  // Continue is pressed while the video is still pending, so the completion below arrives when the
  // panel that asked for it is gone.
  ASSERT_TRUE(Click("UI/Panels/PanelSelectCard/ContinueButton"));
  Frame();
  EXPECT_EQ(Panel(), nullptr);
  ads.Complete();
  Frame();
  EXPECT_EQ(HumanCards().size(), 1u);
  EXPECT_EQ(Progress(DailyMissionType::WatchRewardedVideo), 0);
  EXPECT_EQ(Gc()->cardImageList.size(), 1u);
}

TEST_F(CardPickTest, TheFireAndOffHandKeysDoNothingWhileThePickIsOpen) {
  OpenPick();
  Player& human = *Fighter(0);
  // Compared for equality after four frames, so the counter must neither be reset by a use nor run
  // on while the pick is open.
  const float counter = human.block->counter;
  const int shots = GunOf(human).ShotsFired();
  for (const char* key : {"K", "L"}) {
    // Press and release each get an input frame and a game frame of their own, so the game has a
    // frame in which the key is down.
    eng::Input::BeginFrame();
    eng::Input::InjectKey(key, true);
    Frame();
    eng::Input::BeginFrame();
    eng::Input::InjectKey(key, false);
    Frame();
  }
  EXPECT_FLOAT_EQ(human.block->counter, counter) << "the off-hand was not used";
  EXPECT_EQ(GunOf(human).ShotsFired(), shots);
  EXPECT_NE(Panel(), nullptr);
}

TEST_F(CardPickTest, AutoPickTakesTheFirstCardAndGoesOn) {
  OpenPick();
  // Read before AutoPick, which also continues and so may take the panel and its cards away.
  const CardInfo first = Panel()->ShownCards().front()->cardInfo;
  Panel()->AutoPick();
  EXPECT_EQ(HumanCards(), std::vector<std::string>{std::string(CardKindName(first))});
  ASSERT_GT(RunUntil(5, [&] { return !Gc()->startGame; }), 0) << "continue played the first map's arrival";
}

TEST_F(CardPickTest, AutoPickOnThePanelsFirstFrameStillTakesACard) {
  OpenPick();
  // A panel opened this frame has not had its first frame, so its offer is not laid out yet.
  world->Destroy(Panel()->GetObject());
  Frame();
  UiController::Find()->GetPanel(UiController::PanelName::PanelSelectCard);
  ASSERT_NE(Panel(), nullptr);
  // Pins the case under test: no frame may run between opening the panel and AutoPick, or the
  // cards would be laid out and the early call no longer exercised.
  ASSERT_TRUE(Panel()->ShownCards().empty());
  Panel()->AutoPick();
  EXPECT_EQ(HumanCards().size(), 1u) << "the pick was skipped";
}

TEST_F(CardPickTest, EachPartOfACardLandsWhereTheRulesSayAndEveryPickRevivesInFull) {
  OpenPick();
  Player& human = *Fighter(0);
  struct Case {
    CardInfo card;
    bool onlyWeapon;
    float health, damage;  // factors on maximum health and gun damage
    int projectiles, ammo, jumps, extraBlocks;
  } cases[] = {
      {CardInfo::Hp, false, 1.3f, 1, 0, 0, 0, 0},     {CardInfo::GlassCanon, false, 0.5f, 5, 0, 0, 0, 0},
      {CardInfo::GlassCanon, true, 1, 5, 0, 0, 0, 0},  // the body part is left for the weapon-only pass
      {CardInfo::KeepItHot, false, 1, 1, 0, 5, 0, 0}, {CardInfo::Fighter, false, 1.15f, 1, 0, 0, 1, 0},
      {CardInfo::Fighter, true, 1, 1, 0, 0, 0, 0},    {CardInfo::Echo, false, 1, 1, 0, 0, 0, 1},
      {CardInfo::Echo, true, 1, 1, 0, 0, 0, 0},       {CardInfo::MoreGun, true, 1, 0.75f, 2, 0, 0, 0},
  };
  // The cases pile up on one fighter, so each is measured against values read just before it.
  // Maximum health, for instance, goes to 1.3, then 0.65, then 0.7475 times its start after Hp,
  // GlassCanon and Fighter.
  for (const Case& c : cases) {
    const std::string what = std::string(CardKindName(c.card)) + (c.onlyWeapon ? " (weapon only)" : "");
    Gun& gun = GunOf(human);
    const float maxHealth = human.maxHealth, damage = gun.damage;
    const int projectiles = gun.numberOfProjectiles, ammo = MagOf(human).maxAmmo, jumps = human.jumps;
    const int blocks = human.block->additionalBlocks;
    // Wounded first, or the full revive could not be told from health that was never lost.
    human.health = maxHealth * 0.4f;
    ASSERT_TRUE(Apply(c.card, 0, c.onlyWeapon)) << what;
    EXPECT_FLOAT_EQ(human.maxHealth, maxHealth * c.health) << what;
    EXPECT_FLOAT_EQ(human.health, human.maxHealth) << what << ": every pick ends with a full revive";
    // A card adding projectiles to a single-shot gun takes its damage factor whole.
    if (projectiles == 1 || c.projectiles == 0) {
      // Gun damage has a floor of 0.25, however small the factor makes it.
      EXPECT_FLOAT_EQ(gun.damage, std::max(0.25f, damage * c.damage)) << what;
    }
    EXPECT_EQ(gun.numberOfProjectiles, projectiles + c.projectiles) << what;
    EXPECT_EQ(MagOf(human).maxAmmo, ammo + c.ammo) << what;
    EXPECT_EQ(human.jumps, jumps + c.jumps) << what;
    EXPECT_EQ(human.block->additionalBlocks, blocks + c.extraBlocks) << what;
  }
}

TEST_F(CardPickTest, TheMagazineStaysBetweenOneAndNinetyRounds) {
  OpenPick();
  GunAmmo& mag = MagOf(*Fighter(0));
  // KeepItHot adds 5 rounds, so an uncapped sum would be 94.
  mag.maxAmmo = 89;
  ASSERT_TRUE(Apply(CardInfo::KeepItHot, 0, true));
  EXPECT_EQ(mag.maxAmmo, 90);
}

TEST_F(CardPickTest, TheFullHealthBonusIsAppliedOnceAndUndoneExactly) {
  OpenPick();
  Player& human = *Fighter(0);
  Gun& gun = GunOf(human);
  // Taken before the card lands; every later value is a multiple of this one.
  const float base = gun.damage;
  ASSERT_TRUE(Apply(CardInfo::BloodPower, 0, false));
  Frame();
  EXPECT_FLOAT_EQ(gun.damage, base * 1.5f) << "on at full health";
  human.health = human.maxHealth * 0.5f;
  Frame();
  EXPECT_FLOAT_EQ(gun.damage, base) << "off below the threshold";
  human.health = human.maxHealth;
  Frame();
  EXPECT_FLOAT_EQ(gun.damage, base * 1.5f);
  // A second copy raises the bonus to 3: the damage carries it once, not once per pick.
  ASSERT_TRUE(Apply(CardInfo::BloodPower, 0, false));
  Run(0.1f);
  // The two bonuses of 1.5 add up to 3. Multiplying them would give 2.25, and putting 3 on top of
  // the active 1.5 would give 4.5. Running several frames also shows that it is not applied again
  // on each one.
  EXPECT_FLOAT_EQ(gun.damage, base * 3);
  EXPECT_EQ(human.GetObject().GetAllInChildren<StatsWhenFullHP>(true).size(), 1u) << "one applies the summed bonus";
  human.health = human.maxHealth * 0.5f;
  Frame();
  EXPECT_FLOAT_EQ(gun.damage, base);
}

TEST_F(CardPickTest, TheAfterDamageBonusSwitchesOffToExactlyWhereItStarted) {
  OpenPick();
  Player& human = *Fighter(0);
  CharacterStatModifiers& s = *human.stats;
  ASSERT_TRUE(Apply(CardInfo::Fighter, 0, false));
  human.isPlaying = true;  // the time since dealing damage only runs in play
  Frame();
  const float speed = s.movementSpeed;
  // Zero stands for damage dealt just now, which turns the bonus on at the next frame; the 10
  // further down is long enough ago to turn it off.
  s.sinceDealtDamage = 0;
  Frame();
  EXPECT_FLOAT_EQ(s.movementSpeed, speed * 1.3f);
  Frame();
  EXPECT_FLOAT_EQ(s.movementSpeed, speed * 1.3f) << "on twice is on once";
  // A second copy while on strengthens the first for next time; it does not stay.
  ASSERT_TRUE(Apply(CardInfo::Fighter, 0, false));
  Frame();
  ASSERT_NE(human.statsAfterDealingDamage.Get(), nullptr);
  EXPECT_FLOAT_EQ(human.statsAfterDealingDamage->movementSpeedMultiplier, 1.45f);
  EXPECT_EQ(human.GetObject().GetAllInChildren<StatsAfterDealingDamage>(true).size(), 1u);
  s.sinceDealtDamage = 10;
  Frame();
  // The speed was raised by 1.3 while the factor has since become 1.45. Dividing by the new one
  // would leave about 0.9 of the starting speed.
  EXPECT_FLOAT_EQ(s.movementSpeed, speed) << "off undoes what on applied, not the raised factor";
  s.sinceDealtDamage = 0;
  Frame();
  EXPECT_FLOAT_EQ(s.movementSpeed, speed * 1.45f);
}

TEST_F(CardPickTest, ToggledStatsTurnOnOnceAndOffExactly) {
  OpenPick();
  Player& human = *Fighter(0);
  auto* toggle = world->CreateObject("Toggle", &human.GetTransform()).Add<ToggleStats>();
  toggle->hpMultiplier = 1.5f;
  toggle->movementSpeedMultiplier = 0.8f;
  Frame();
  const float maxHealth = human.maxHealth, speed = human.stats->movementSpeed;
  toggle->TurnOn();
  // A second application would show as 2.25 times the health and 0.64 times the speed.
  toggle->TurnOn();
  EXPECT_FLOAT_EQ(human.maxHealth, maxHealth * 1.5f);
  EXPECT_FLOAT_EQ(human.stats->movementSpeed, speed * 0.8f);
  toggle->hpMultiplier = 3;  // changed while on: off still undoes what on did
  // Undoing with the changed factor would leave 1.5 / 3, half the health, so the toggle has to
  // remember what it applied.
  toggle->TurnOff();
  toggle->TurnOff();
  EXPECT_FLOAT_EQ(human.maxHealth, maxHealth);
  EXPECT_FLOAT_EQ(human.stats->movementSpeed, speed);
}

TEST_F(CardPickTest, TheLandMineBlowsUpWhereTheOffHandWasUsedAndSparesItsOwner) {
  OpenPick();
  PlayFirstRound();
  Player& human = *Fighter(0);
  ASSERT_TRUE(Apply(CardInfo::LandMine, 0, false));
  Run(2.2f);  // past the pick's revive protection, so only the blast's own rule spares the owner
  const eng::Vec3 at = human.GetTransform().Position();
  // The computer fighters shoot on meanwhile: only what the human's own blast takes counts.
  float ownDamage = 0;
  // Counts a loss only when the human is both victim and cause.
  const eng::Subscription watch =
      HealthHandler::healthLostAction.Add([&](BaseCharacter& victim, BaseCharacter* by, float amount) {
        if (&victim == &human && by == &human) ownDamage += amount;
      });
  human.block->RPCA_DoBlock(true, false, Block::TriggerType::Default, {}, false);
  Explosion* blast = nullptr;
  const float waited = RunUntil(3, [&] {
    for (Explosion* e : world->FindObjectsOfType<Explosion>())
      if (e->GetObject().name.find("LandMineBlast") != std::string::npos) blast = e;
    return blast != nullptr;
  });
  Frame();  // the blast's hits land
  // This lower bound fails for a blast that comes too early and also when none comes in time, so
  // blast is set before it is used below.
  ASSERT_GT(waited, 0.4f) << "the charge waits before it blows";
  const SpawnedAttack* stamp = blast->GetObject().Get<SpawnedAttack>();
  ASSERT_NE(stamp, nullptr);
  EXPECT_EQ(stamp->spawner.Get(), &human);
  EXPECT_LT((blast->GetTransform().Position() - at).Length(), 0.5f);
  EXPECT_EQ(ownDamage, 0.f) << "the blast spares the fighter who left it";
  // The action is static and the handler holds references to this test's locals, so it must come
  // off before they go out of scope.
  HealthHandler::healthLostAction.Remove(watch);
}

TEST_F(CardPickTest, SlowsDoNotAddUpAndOnlyTheirExcessBrakes) {
  OpenPick();
  Player& human = *Fighter(0);
  CharacterStatModifiers& s = *human.stats;
  human.playerVel->velocity = {10, 0};
  s.RPCA_AddSlow(0.3f, false);
  // 10 * (1 - 0.3) = 7.
  EXPECT_FLOAT_EQ(human.playerVel->velocity.x, 7) << "braked by the new slow";
  Frame();  // the match holds game time here: the slow shows and does not decay
  EXPECT_FLOAT_EQ(s.slow, 0.3f);
  human.playerVel->velocity = {10, 0};
  s.RPCA_AddSlow(0.2f, false);
  // The stronger slow stands: 0.3, not the sum 0.5. As 0.2 lies wholly within it, the velocity
  // below keeps its 10.
  EXPECT_FLOAT_EQ(s.slowSlow, 0.3f);
  EXPECT_FLOAT_EQ(human.playerVel->velocity.x, 10) << "nothing beyond the slow it has";
  s.RPCA_AddSlow(1.5f, true);
  EXPECT_FLOAT_EQ(s.fastSlow, 1) << "never above 1";
}

TEST_F(CardPickTest, InRoundKAComputerFighterHoldsKMinusOneCardsOnItsGunAndOnceOnItsBody) {
  GameData::SetMatchLevel(5);  // three rounds
  AddMissionPool();
  OpenGame();
  // With Bash as the only card for the computer fighters, every draw is known and the sums below
  // can be exact. It is set before the first round is played.
  Gc()->cards = {CardTemplates::TemplateName(CardInfo::Bash)};
  PlayFirstRound();
  for (int round = 2; round <= 3; ++round) {
    // Both computer fighters must fall for the round to end and the next pick to open.
    Kill(*Fighter(1), Fighter(0));
    Kill(*Fighter(2), Fighter(0));
    ASSERT_GT(RunUntil(8, [&] { return PanelNamed("PanelSelectCard") != nullptr; }), 0) << "round " << round;
    const int held = round - 1;
    for (int id : {1, 2}) {
      Player& ai = *Fighter(id);
      EXPECT_EQ(ai.stats->cards.size(), static_cast<size_t>(held)) << "fighter " << id << " in round " << round;
      EXPECT_EQ((id == 1 ? Gc()->previousCardsAI1 : Gc()->previousCardsAI2).size(), static_cast<size_t>(held));
      // The body lasts from round to round and takes only the newest card: 0.35 in round 2, 0.7 in
      // round 3. Putting the earlier card on again would give more.
      EXPECT_FLOAT_EQ(ai.stats->stunTime, 0.35f * held) << "the body takes each card once";
      // The new gun carries every card again: its knockback against the template's own.
      eng::Object& fresh = world->Instantiate(ai.holding->holdableTemplate, eng::Vec3{0, 50, 0});
      // A fresh copy of the template gives the knockback without cards, the base for the powers
      // below.
      const float own = fresh.Get<Gun>()->knockback;
      world->Destroy(fresh);
      // The gun is new each round, so its factor is built up again from all cards held: 1.6 with
      // one, 2.56 with two.
      EXPECT_NEAR(GunOf(ai).knockback, own * std::pow(1.6f, held), 1e-4f) << "fighter " << id;
      EXPECT_FLOAT_EQ(ai.health, ai.maxHealth);
    }
    PickFirstCard();
    ASSERT_TRUE(Click("UI/Panels/PanelSelectCard/ContinueButton"));
    // Lets the next round get under way before the loop kills again.
    Run(2.6f);
  }
}

}  // namespace
}  // namespace game::testing
