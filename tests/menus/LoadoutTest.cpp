// The character screen and the loadout lists driven by clicks through the menu scene: what a
// fresh player owns and wears, the figures of the detail pane, upgrades paid in gold with
// exactly enough and one short, the badges, and the equipped weapon and skin reaching the match.
#include <gtest/gtest.h>

#include "../match/MatchTestWorld.h"
#include "fighter/CharacterSkinHandler.h"
#include "fighter/Holdable.h"
#include "fighter/Holding.h"
#include "fighter/Player.h"
#include "menus/CoinUi.h"
#include "menus/InventoryItem.h"
#include "menus/PanelCharacter.h"
#include "menus/PanelInventory.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"
#include "progression/UiText.h"

namespace game::testing {
namespace {

// Fixture that starts each test on the main menu of the menu scene with the mission pool in place.
// Tests change GameData and the GameFollowData lists directly, then reach the lists by clicks, so
// what they check is what the panels make of that data.
class LoadoutTest : public MatchTestWorld {
 protected:
  // The base class comes first because the scene is opened in the world it prepares. The new-day
  // flag is cleared before the scene opens, and one frame runs so that the menu is up before a
  // test clicks.
  void SetUp() override {
    MatchTestWorld::SetUp();
    GameData::SetNewDayOpen(false);
    OpenScene(*world, "menu");
    Frame();
    AddMissionPool();
  }
  // Main menu, character button, then one of the three list buttons.
  PanelInventory& OpenList(const std::string& button) {
    // The path starts at the main menu, so a caller that already has a list open must go back
    // twice before calling this again. The checks are EXPECT because gtest's ASSERT macros cannot
    // be used in a function that returns a value.
    EXPECT_TRUE(Click("UI/Panels/PanelMenu/CharacterButton"));
    Frame();
    EXPECT_TRUE(Click("UI/Panels/PanelCharacter/" + button));
    Frame();
    eng::Object* panel = PanelNamed("PanelInventory");
    EXPECT_NE(panel, nullptr);
    return *panel->Get<PanelInventory>();
  }
  // Ids come in tile order, so comparing the result checks the order of the list as well as its
  // content.
  static std::vector<int> TileIds(const PanelInventory& inv) {
    std::vector<int> ids;
    for (const auto& t : inv.itemList) ids.push_back(t->itemId);
    return ids;
  }
  static std::string Text(const eng::Ref<eng::UILabel>& l) { return l ? l->Text() : "<none>"; }
  GameFollowData& Data() { return *GameFollowData::Find(); }
};

// Each pass walks in and out again through both back buttons, because OpenList needs the main menu
// for the next list. The single tile 0 shows that locked items get no tile.
TEST_F(LoadoutTest, AFreshPlayerOwnsAndWearsTheFirstItemOfEachList) {
  for (const char* button : {"MainHandButton", "OffHandButton", "SkinButton"}) {
    PanelInventory& inv = OpenList(button);
    EXPECT_EQ(TileIds(inv), std::vector<int>{0}) << button;
    EXPECT_EQ(inv.itemId, 0) << "the equipped tile fills the detail pane";
    EXPECT_TRUE(inv.itemList[0]->selectItem->ActiveSelf());
    EXPECT_FALSE(inv.equipButton->isEnabled);
    EXPECT_EQ(inv.equipButton->Label()->Text(), UiText::Get(TextId::InventoryEquipped));
    ASSERT_TRUE(Click("UI/Panels/PanelInventory/BackButton"));
    Frame();
    ASSERT_TRUE(Click("UI/Panels/PanelCharacter/BackButton"));
    Frame();
  }
}

TEST_F(LoadoutTest, TheDetailPaneShowsEachKindsFigures) {
  // The unlocks come before the list is opened: a fresh player's list holds only tile 0, so Item3
  // would not be there to click.
  Data().mainHandList[3].SetIsUnlocked(true);  // six projectiles a shot
  Data().skinList[2].SetIsUnlocked(true);
  PanelInventory& weapons = OpenList("MainHandButton");
  // Item 0 is equipped and fills the pane without a click: 12 damage, 8 in the magazine. Item 3
  // then uses the multi format, 7 damage times 6 projectiles.
  EXPECT_EQ(Text(weapons.damageText), UiText::Format(TextId::InventoryDamage, "12"));
  EXPECT_EQ(Text(weapons.magSizeText), UiText::Format(TextId::InventoryMag, "8"));
  ASSERT_TRUE(Click("UI/Panels/PanelInventory/ScrollView/Grid/Item3"));
  EXPECT_EQ(Text(weapons.damageText), UiText::Format(TextId::InventoryDamageMulti, "7", "6"));
  EXPECT_EQ(Text(weapons.itemLevelText), UiText::Format(TextId::InventoryLevel, "1"));
  EXPECT_TRUE(weapons.equipButton->isEnabled);
  EXPECT_EQ(weapons.equipButton->Label()->Text(), UiText::Get(TextId::InventoryEquip));

  // The same panel is switched to skins in place, so the reference named weapons now shows skins.
  // The damage and magazine labels are reused for health and speed.
  weapons.ShowInventory(PanelInventory::CharacterInfo::Skin);
  ASSERT_TRUE(Click("UI/Panels/PanelInventory/ScrollView/Grid/Item2"));
  EXPECT_EQ(Text(weapons.damageText), UiText::Format(TextId::InventoryHealth, "110"));
  EXPECT_EQ(Text(weapons.magSizeText), UiText::Format(TextId::InventorySpeed, "1.2"));
  EXPECT_FALSE(weapons.upgradeButton->GetObject().ActiveSelf()) << "skins cannot be upgraded";

  // The level is changed behind the panel's back, so ShowInventory is called again to refill the
  // pane. It returns to the equipped item 0, now at the top level of 80.
  Data().mainHandList[0].SetItemLevel(80);
  weapons.ShowInventory(PanelInventory::CharacterInfo::MainHand);
  EXPECT_FALSE(weapons.upgradeButton->GetObject().ActiveSelf()) << "nothing above the top level";
}

TEST_F(LoadoutTest, AnUpgradeCostsItsPriceWithExactlyEnoughAndFlashesTheGoldOneShort) {
  GameData::SetGold(107);  // the pistol's first upgrade costs rounded(100 × 1.08) = 108
  PanelInventory& inv = OpenList("MainHandButton");
  EXPECT_EQ(inv.upgradeButton->Label()->Text(), "108");
  // The click itself succeeds although the price cannot be met. The refusal shows in the unchanged
  // gold and level.
  ASSERT_TRUE(Click("UI/Panels/PanelInventory/Detail/UpgradeButton"));
  EXPECT_EQ(GameData::Gold(), 107);
  EXPECT_EQ(Data().mainHandList[0].ItemLevel(), 1);
  // The flash is a scale animation, so a frame has to pass before the label is larger than 1.
  Frame();
  EXPECT_GT(CoinUi::Find()->goldText->GetObject().GetTransform().LocalScale().x, 1) << "the counter flashes";

  // The 224 gold pays 108 on the first click and leaves 116 at level 2. The next price is 100 ×
  // 1.08² = 116.64, rounded to 117, so the second click is refused by one gold.
  GameData::SetGold(108 + 116);  // one upgrade and one gold short of the next (117)
  ASSERT_TRUE(Click("UI/Panels/PanelInventory/Detail/UpgradeButton"));
  ASSERT_TRUE(Click("UI/Panels/PanelInventory/Detail/UpgradeButton"));
  EXPECT_EQ(GameData::Gold(), 116);
  EXPECT_EQ(Data().mainHandList[0].ItemLevel(), 2);
  EXPECT_EQ(Text(inv.itemLevelText), UiText::Format(TextId::InventoryLevel, "2"));
  EXPECT_EQ(inv.upgradeButton->Label()->Text(), "117");
  // Three clicks were made and one upgrade was paid, so the refused ones do not count towards the
  // mission.
  EXPECT_EQ(Progress(DailyMissionType::UpgradeWeapon), 1);
}

TEST_F(LoadoutTest, OpeningAListClearsItsBadgeAndWithNoOtherTheMainMenus) {
  // The character button's badge is shared by several causes. The others are cleared so that the
  // main-hand warning alone keeps it up, and the last check can tell that opening the list took it
  // down.
  GameData::SetOffHandWarning(false);
  GameData::SetSkinWarning(false);
  GameData::SetFreeUpgradeTalent(0);
  ASSERT_TRUE(GameData::MainHandWarning());
  OpenList("MainHandButton");
  EXPECT_FALSE(GameData::MainHandWarning());
  ASSERT_TRUE(Click("UI/Panels/PanelInventory/BackButton"));
  Frame();
  EXPECT_FALSE(world->FindByPath("UI/Panels/PanelCharacter/MainHandButton/Badge")->ActiveSelf());
  ASSERT_TRUE(Click("UI/Panels/PanelCharacter/BackButton"));
  Frame();
  EXPECT_FALSE(world->FindByPath("UI/Panels/PanelMenu/CharacterButton/Badge")->ActiveSelf());
}

TEST_F(LoadoutTest, TheEquippedWeaponAndSkinAreWhatTheHumanTakesIntoTheMatch) {
  // Both items are unlocked up front so that their tiles exist when each list is shown. Index 1
  // and skin 2 differ from the defaults of 0, so a choice that was lost on the way would show.
  Data().mainHandList[1].SetIsUnlocked(true);
  Data().skinList[2].SetIsUnlocked(true);
  OpenList("MainHandButton");
  ASSERT_TRUE(Click("UI/Panels/PanelInventory/ScrollView/Grid/Item1"));
  ASSERT_TRUE(Click("UI/Panels/PanelInventory/Detail/EquipButton"));
  EXPECT_EQ(GameData::CurrentMainHandId(), 1);
  PanelInventory& inv = *PanelNamed("PanelInventory")->Get<PanelInventory>();
  inv.ShowInventory(PanelInventory::CharacterInfo::Skin);
  ASSERT_TRUE(Click("UI/Panels/PanelInventory/ScrollView/Grid/Item2"));
  ASSERT_TRUE(Click("UI/Panels/PanelInventory/Detail/EquipButton"));
  EXPECT_EQ(GameData::CurrentSkinId(), 2);

  // Back to the loadout view, and play.
  ASSERT_TRUE(Click("UI/Panels/PanelInventory/BackButton"));
  Frame();
  ASSERT_TRUE(Click("UI/Panels/PanelCharacter/BackButton"));
  Frame();
  // There are two play buttons: the main menu's opens the loadout view of the character screen,
  // and the one on that screen starts the match.
  ASSERT_TRUE(Click("UI/Panels/PanelMenu/PlayButton"));
  Frame();
  ASSERT_TRUE(Click("UI/Panels/PanelCharacter/PlayButton"));
  ASSERT_GT(RunUntil(5, [&] { return Fighter(0) != nullptr; }), 0) << "the match never started";
  Player& human = *Fighter(0);
  ASSERT_TRUE(human.holding && human.holding->holdable);
  // The held weapon is identified by the template it came from, which must be the entry of the
  // fighter's weapon list at the equipped id.
  EXPECT_EQ(human.holding->holdableTemplate, human.weaponList[1]);
  ASSERT_TRUE(human.skinHandler && human.skinHandler->skin);
  EXPECT_EQ(human.skinHandler->skin->skinId, 2);
}

TEST_F(LoadoutTest, TheCharacterScreenShowsLevelTalentsAndTheFiguresOfWhatIsWorn) {
  // All figures are set before the screen is opened, and the skin is equipped through GameData
  // without going through the list.
  GameData::SetPlayerLevel(3);
  GameData::SetCurrentExp(1000);
  Data().talentItemList[1].SetLevel(10);  // damage, 2 % a level
  Data().skinList[1].SetIsUnlocked(true);
  GameData::SetCurrentSkinId(1);  // 120 health
  ASSERT_TRUE(Click("UI/Panels/PanelMenu/CharacterButton"));
  Frame();
  PanelCharacter& c = *PanelNamed("PanelCharacter")->Get<PanelCharacter>();
  EXPECT_EQ(Text(c.level), UiText::Format(TextId::CharacterLevel, "3"));
  EXPECT_EQ(Text(c.expProgress), "1000/2850");
  // Ten levels at 2 % each give "20". Talent 0 was left alone and shows "0", so the two rows also
  // prove that each reads its own level.
  EXPECT_EQ(Text(c.talentItemUiList[1]),
            UiText::Format(TextId::CharacterTalent, Data().talentItemList[1].itemName, "20"));
  EXPECT_EQ(Text(c.talentItemUiList[0]),
            UiText::Format(TextId::CharacterTalent, Data().talentItemList[0].itemName, "0"));
  // 120 × 1.12² = 150.5 (the health talent is not counted here); 12 × 1.1⁰ × 1.2 = 14.4.
  EXPECT_EQ(Text(c.hpText), UiText::Format(TextId::CharacterHp, "151"));
  // The 14.4 is shown rounded to 14; the factor 1.2 in it is the 20 % damage talent set above.
  EXPECT_EQ(Text(c.damageText), UiText::Format(TextId::CharacterDamage, "14"));
  EXPECT_FALSE(c.startButton->ActiveSelf()) << "the character view has no start";
}

}  // namespace
}  // namespace game::testing
