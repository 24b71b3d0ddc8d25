// GameFollowData and its records against a real store: the fresh install, the creation rule, the
// whole-list questions, the unlock badges and the composed saved keys of items and talents.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "progression/GameFollowData.h"

namespace game {
namespace {
namespace fs = std::filesystem;

// Takes the loaded catalogue or small hand-made lists, changes unlock states and levels, and
// compares the records' answers with the raw keys in the store. Items and talents look up their
// saved state when asked, under keys composed from their names, so a direct write to the store
// shows in a record that already exists. The fixture puts the store in place before it creates the
// world, and GameFollowData::Instance() then supplies the one shared component whose lists the
// tests read or replace.
ShopItemInfo Item(const char* name, int id, ShopItemType type, CurrencyType currency) {
  ShopItemInfo item;
  item.itemName = name;
  item.itemId = id;
  item.shopItemType = type;
  item.currencyType = currency;
  return item;
}

TalentItemInfo Talent(const char* name, int id, float baseValue) {
  TalentItemInfo t;
  t.itemName = name;
  t.itemId = id;
  // The percentage gained per level, used while no value is saved: 2 at level 10 reads as 0.2.
  t.baseValue = baseValue;
  return t;
}

class GameFollowDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("stickduel-followdata-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    eng::Log::SetQuiet(true);
    store = std::make_unique<eng::KeyValueStore>((dir / "save.db").string());
    eng::Prefs::SetCurrent(store.get());
    // Created last, so that anything in the world that reads saved keys already has a store.
    world = std::make_unique<eng::World>();
  }
  void TearDown() override {
    // Reverse order of SetUp: objects going down with the world still have a store, and Prefs lets
    // go of the pointer before the store is destroyed.
    world.reset();
    eng::Prefs::SetCurrent(nullptr);
    store.reset();
    eng::Log::SetQuiet(false);
    fs::remove_all(dir);
  }

  // Two gold weapons and a diamond one; a gold and a diamond skin; three talents.
  GameFollowData& SmallCatalogue() {
    // The assignments below replace the lists of the shipped catalogue; the off-hand list is left
    // as loaded.
    GameFollowData& data = *GameFollowData::Instance();
    data.mainHandList = {Item("Pistol", 0, ShopItemType::MainHand, CurrencyType::Gold),
                         Item("Rifle", 1, ShopItemType::MainHand, CurrencyType::Gold),
                         Item("Laser", 2, ShopItemType::MainHand, CurrencyType::Diamond)};
    // The skin called "Gold" is the one priced in diamonds: the gold questions go by currency, not
    // by name.
    data.skinList = {Item("Plain", 0, ShopItemType::Skin, CurrencyType::Gold),
                     Item("Gold", 1, ShopItemType::Skin, CurrencyType::Diamond)};
    data.talentItemList = {Talent("Health", 0, 2), Talent("Damage", 1, 2), Talent("Speed", 2, 1)};
    return data;
  }

  fs::path dir;
  std::unique_ptr<eng::KeyValueStore> store;
  std::unique_ptr<eng::World> world;
};

TEST_F(GameFollowDataTest, FreshInstallOwnsOnlyTheFirstItemOfEachList) {
  GameFollowData& data = *GameFollowData::Instance();
  for (const auto* list : {&data.mainHandList, &data.offHandList, &data.skinList}) {
    // With a single item there would be no locked one to check.
    ASSERT_GE(list->size(), 2u);
    for (const ShopItemInfo& item : *list) {
      SCOPED_TRACE(item.itemName);
      // Owning item 0 comes from the default used when nothing is saved, not from a key written at
      // start, as the empty store at the end confirms.
      EXPECT_EQ(item.IsUnlocked(), item.itemId == 0);
      EXPECT_EQ(item.ItemLevel(), 1);
    }
  }
  ASSERT_EQ(data.talentItemList.size(), 10u);
  for (const TalentItemInfo& talent : data.talentItemList) {
    EXPECT_EQ(talent.Level(), 0) << talent.itemName;
    EXPECT_EQ(talent.Value(), 0.f) << talent.itemName;
  }
  EXPECT_FALSE(data.IsAllMainHandGoldUnlock());
  EXPECT_FALSE(data.IsAllSkinGoldUnlock());
  EXPECT_FALSE(data.IsAllMainHandGoldMaxLevel());
  EXPECT_FALSE(data.IsAllTalentMaxLevel());
  EXPECT_TRUE(store->All().empty());
}

TEST_F(GameFollowDataTest, FirstCopyStaysAndEveryCopySetsTheFrameRate) {
  // Any number other than 60 will do; it keeps the check below from passing on a value left by an
  // earlier test.
  eng::Time::targetFrameRate = 30;
  GameFollowData* first = GameFollowData::Instance();
  EXPECT_EQ(eng::Time::targetFrameRate, 60);
  EXPECT_TRUE(first->GetObject().IsPersistent());

  eng::Time::targetFrameRate = 30;
  // The second component still sets the frame rate, but it does not replace the first and is no
  // longer found afterwards.
  world->CreateObject("copy from the next scene").Add<GameFollowData>();
  EXPECT_EQ(eng::Time::targetFrameRate, 60);
  EXPECT_EQ(GameFollowData::Instance(), first);
  EXPECT_EQ(world->FindObjectsOfType<GameFollowData>().size(), 1u);
}

TEST_F(GameFollowDataTest, DiamondEntriesNeverHoldBackTheGoldQuestions) {
  GameFollowData& data = SmallCatalogue();
  EXPECT_FALSE(data.IsAllMainHandGoldUnlock());  // the rifle is locked
  data.UnlockItem(data.mainHandList[1]);
  EXPECT_TRUE(data.IsAllMainHandGoldUnlock());  // the laser is still locked
  EXPECT_TRUE(data.IsAllSkinGoldUnlock());      // only the diamond skin is locked

  // The rifle is unlocked but still at level 1, so it holds the answer at false. The laser stays
  // at level 1 to the end and does not count.
  data.mainHandList[0].SetItemLevel(ShopItemInfo::MaxLevel);
  EXPECT_FALSE(data.IsAllMainHandGoldMaxLevel());
  data.mainHandList[1].SetItemLevel(ShopItemInfo::MaxLevel);
  EXPECT_TRUE(data.IsAllMainHandGoldMaxLevel());

  for (TalentItemInfo& t : data.talentItemList) t.SetLevel(TalentItemInfo::MaxLevel);
  EXPECT_TRUE(data.IsAllTalentMaxLevel());
  // One talent a single level short is enough to turn the answer back.
  data.talentItemList[2].SetLevel(TalentItemInfo::MaxLevel - 1);
  EXPECT_FALSE(data.IsAllTalentMaxLevel());

  // Over an empty list each question is true, since no entry fails it; callers cannot take true as
  // proof that something is owned.
  data.mainHandList.clear();
  data.skinList.clear();
  data.talentItemList.clear();
  EXPECT_TRUE(data.IsAllMainHandGoldUnlock());
  EXPECT_TRUE(data.IsAllMainHandGoldMaxLevel());
  EXPECT_TRUE(data.IsAllSkinGoldUnlock());
  EXPECT_TRUE(data.IsAllTalentMaxLevel());
}

TEST_F(GameFollowDataTest, UnlockWritesTheComposedKeyAndShowsTheBadgeOfItsKind) {
  struct Row {
    ShopItemType type;
    const char* badge;  // nullptr: no badge for this kind
  };
  const Row rows[] = {{ShopItemType::MainHand, "MainHandWarning"},
                      {ShopItemType::OffHand, "OffHandWarning"},
                      {ShopItemType::Skin, "SkinWarning"},
                      {ShopItemType::Gold, nullptr}};
  const char* badges[] = {"MainHandWarning", "OffHandWarning", "SkinWarning"};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.type));
    for (bool written : {true, false}) {
      // The previous pass left a badge at 1, which would hide a setter that shows none.
      for (const char* b : badges) store->SetInt(b, 0);
      // The name goes into the key as it is, space included, followed by the id: "Ice Storm" with
      // id 2 gives "Ice Storm_2_unlocked".
      ShopItemInfo item = Item("Ice Storm", 2, row.type, CurrencyType::Gold);
      if (written)
        GameFollowData::Instance()->UnlockItem(item);
      else
        item.SetIsUnlocked(false);  // even a re-lock shows the badge
      EXPECT_EQ(store->GetInt("Ice Storm_2_unlocked", -1), written ? 1 : 0);
      EXPECT_EQ(item.IsUnlocked(), written);
      // Checks that the right badge is shown and the others stay at 0. The null test comes first
      // because comparing a string with a null pointer is undefined behaviour.
      for (const char* b : badges) EXPECT_EQ(store->GetInt(b), row.badge && std::string(b) == row.badge) << b;
    }
  }
}

TEST_F(GameFollowDataTest, ItemLevelKeyAndMaximum) {
  ShopItemInfo item = Item("Rifle", 3, ShopItemType::MainHand, CurrencyType::Gold);
  EXPECT_FALSE(item.IsUnlocked());
  item.SetItemLevel(79);
  EXPECT_EQ(store->GetInt("Rifle_3_level"), 79);
  EXPECT_FALSE(item.IsLevelMax());
  // Written past the item, which still reports the maximum: it keeps no copy of its level.
  store->SetInt("Rifle_3_level", 80);
  EXPECT_TRUE(item.IsLevelMax());
  // Same name, other id: its own keys.
  EXPECT_EQ(Item("Rifle", 0, ShopItemType::MainHand, CurrencyType::Gold).ItemLevel(), 1);
}

TEST_F(GameFollowDataTest, TalentLevelKeyValueAndMaximum) {
  TalentItemInfo bonus = Talent("Gold Bonus", 7, 2);
  bonus.SetLevel(10);
  // Unlike an item's key, a talent's holds no id, so two talents of the same name would share one
  // saved level.
  EXPECT_EQ(store->GetInt("talent_Gold Bonus_lv"), 10);
  EXPECT_FLOAT_EQ(bonus.Value(), 0.2f);  // ten levels of 2 %
  EXPECT_FALSE(bonus.IsLevelMax());
  // A saved value takes the place of level times base: the level is still 10, yet 30 reads as 0.3
  // and not 0.2.
  store->SetFloat("talent_Gold Bonus_val", 30);
  EXPECT_FLOAT_EQ(bonus.Value(), 0.3f);
  bonus.SetLevel(100);
  EXPECT_TRUE(bonus.IsLevelMax());
}

}  // namespace
}  // namespace game
