// GameData against a real store in a temporary folder: saved keys and defaults, event order, the
// checks on equipped ids and on the parsed strings, and running without a store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "progression/Catalogue.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"
#include "progression/SaveStore.h"
#include "progression/SavedFormats.h"
#include "progression/ShopItemInfo.h"
#include "progression/TalentItemInfo.h"

namespace game {
namespace {
namespace fs = std::filesystem;

// Drives GameData's static accessors against a real key-value store, often writing through one
// side and reading through the other, so that both the saved key and the stored form are pinned.
// The fixture gives each test its own database file, makes it the current Prefs store and gathers
// log lines through a sink. Because the accessors find their store through Prefs, a test can swap
// in another store, or none, midway. The parsing tests at the end need no fixture, as they work on
// plain strings.
class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep tests that run at the same time from opening
    // the same database.
    dir = fs::temp_directory_path() / ("stickduel-gamedata-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short may have left a save under the same name, and the fresh-install
    // test would read its values.
    fs::remove_all(dir);
    fs::create_directories(dir);
    eng::Log::SetQuiet(true);
    // Warnings are copied into strings, since a string_view need not stay valid after the call.
    eng::Log::SetSink([this](std::string_view level, std::string_view line) {
      if (level == "error") ++errorLines;
      if (level == "warn") warnLines.emplace_back(line);
    });
    store = std::make_unique<eng::KeyValueStore>((dir / "save.db").string());
    eng::Prefs::SetCurrent(store.get());
  }
  void TearDown() override {
    // Prefs holds a plain pointer, so it is cleared before the store is destroyed, and the store
    // goes before its folder is deleted.
    eng::Prefs::SetCurrent(nullptr);
    store.reset();
    // The sink captures this fixture, so it has to be replaced before the fixture is gone.
    eng::Log::SetSink({});
    eng::Log::SetQuiet(false);
    fs::remove_all(dir);
  }

  fs::path dir;
  std::unique_ptr<eng::KeyValueStore> store;
  int errorLines = 0;
  // Texts of the warnings in the order they were logged; the range test empties it for each row.
  std::vector<std::string> warnLines;
};

TEST_F(GameDataTest, FreshInstallReadsDefaultsAndWritesNothing) {
  EXPECT_EQ(GameData::Gold(), 100);
  EXPECT_EQ(GameData::Diamond(), 10);
  EXPECT_EQ(GameData::PlayerLevel(), 1);
  EXPECT_EQ(GameData::MatchLevel(), 1);
  EXPECT_EQ(GameData::RoundLevel(), 1);
  EXPECT_EQ(GameData::FreeUpgradeTalent(), 3);
  EXPECT_EQ(GameData::TalentUpgradedCount(), 0);
  EXPECT_EQ(GameData::CurrentExp(), 0.f);
  EXPECT_EQ(GameData::CurrentMainHandId(), 0);
  EXPECT_EQ(GameData::CurrentOffHandId(), 0);
  EXPECT_EQ(GameData::CurrentSkinId(), 0);
  EXPECT_TRUE(GameData::Sound());
  EXPECT_TRUE(GameData::Music());
  EXPECT_TRUE(GameData::ControlLeft());
  EXPECT_FALSE(GameData::RateType());
  EXPECT_TRUE(GameData::NewDayOpen());
  EXPECT_TRUE(GameData::FreeSpin());
  EXPECT_TRUE(GameData::CanWatchRevive());
  EXPECT_TRUE(GameData::ShopWarning());
  EXPECT_TRUE(GameData::MainHandWarning());
  EXPECT_TRUE(GameData::OffHandWarning());
  EXPECT_TRUE(GameData::SkinWarning());
  EXPECT_EQ(GameData::DailyReward(), "2017:12:20:-1");
  // The defaults alone make this true: three upgrades are left, none has been made, and 10
  // diamonds cover the first price of 1.
  EXPECT_TRUE(GameData::TalentWarning());
  // Checked after all the getters, so one that saved its default while reading would leave a key
  // here.
  EXPECT_TRUE(store->All().empty());
}

// The saved keys are the save format: each property must read and write exactly its key.
TEST_F(GameDataTest, IntPropertiesUseTheirSavedKeys) {
  struct Row {
    const char* key;
    std::function<int()> get;
    std::function<void(int)> set;
  };
  const Row rows[] = {
      {"金币", GameData::Gold, GameData::SetGold},
      {"钻石", GameData::Diamond, GameData::SetDiamond},
      {"TalentFreeUpgrade", GameData::FreeUpgradeTalent, GameData::SetFreeUpgradeTalent},
      {"TalentUpgradedCount", GameData::TalentUpgradedCount, GameData::SetTalentUpgradedCount},
      {"PlayerLevel", GameData::PlayerLevel, GameData::SetPlayerLevel},
      {"MatchLevel", GameData::MatchLevel, GameData::SetMatchLevel},
      {"RoundLevel", GameData::RoundLevel, GameData::SetRoundLevel},
      {"CurrentMainHandId", GameData::CurrentMainHandId, GameData::SetCurrentMainHandId},
      {"CurrentOffHandId", GameData::CurrentOffHandId, GameData::SetCurrentOffHandId},
      {"CurrentSkinId", GameData::CurrentSkinId, GameData::SetCurrentSkinId},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    // The setter and the getter are tested apart: 2 goes in through the setter and is read raw,
    // then 1 goes in raw and is read through the getter. A pair that agreed on a wrong key would
    // fail both. The value 1 is within range for each row, equipped ids included.
    row.set(2);
    EXPECT_EQ(store->GetInt(row.key, -1), 2);
    store->SetInt(row.key, 1);
    EXPECT_EQ(row.get(), 1);
  }
  // These two are not integers, so they stand outside the table. 12.5 has an exact float form,
  // which makes the plain equality check sound.
  GameData::SetCurrentExp(12.5f);
  EXPECT_EQ(store->GetFloat("CurrentExp"), 12.5f);
  GameData::SetDailyReward("2024:3:7:2");
  EXPECT_EQ(store->GetString("DailyReward"), "2024:3:7:2");
}

TEST_F(GameDataTest, BooleansAreOneAndZeroAndOnlyOneReadsTrue) {
  struct Row {
    const char* key;
    std::function<bool()> get;
    std::function<void(bool)> set;
  };
  const Row rows[] = {
      {"Sound", GameData::Sound, GameData::SetSound},
      {"Music", GameData::Music, GameData::SetMusic},
      {"ControlLeft", GameData::ControlLeft, GameData::SetControlLeft},
      {"RateType", GameData::RateType, GameData::SetRateType},
      {"NewDayOpen", GameData::NewDayOpen, GameData::SetNewDayOpen},
      {"FreeSpin", GameData::FreeSpin, GameData::SetFreeSpin},
      {"CanWatchRevive", GameData::CanWatchRevive, GameData::SetCanWatchRevive},
      {"ShopWarning", GameData::ShopWarning, GameData::SetShopWarning},
      {"MainHandWarning", GameData::MainHandWarning, GameData::SetMainHandWarning},
      {"OffHandWarning", GameData::OffHandWarning, GameData::SetOffHandWarning},
      {"SkinWarning", GameData::SkinWarning, GameData::SetSkinWarning},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    row.set(true);
    EXPECT_EQ(store->GetInt(row.key, -1), 1);
    row.set(false);
    // The fallback of -1 tells a saved 0 from a key that was not written at all.
    EXPECT_EQ(store->GetInt(row.key, -1), 0);
    // A getter that tested for nonzero would return true for these values.
    for (int stored : {2, -1, INT_MIN}) {
      store->SetInt(row.key, stored);
      EXPECT_FALSE(row.get()) << stored;
    }
    store->SetInt(row.key, 1);
    EXPECT_TRUE(row.get());
  }
}

TEST_F(GameDataTest, CurrencyEventsRunBeforeTheWrite) {
  struct Row {
    const char* key;
    std::function<int()> get;
    std::function<void(int)> set;
    // A reference, so that subscribing through the row reaches the event the setter raises and not
    // a copy.
    eng::Event<int, bool>& event;
  };
  const Row rows[] = {{"金币", GameData::Gold, GameData::SetGold, GameData::OnGoldChanged},
                      {"钻石", GameData::Diamond, GameData::SetDiamond, GameData::OnDiamondChanged}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    struct Seen {
      int value;
      bool grew;
      // The balance the getter gives while the handler runs, which shows whether the store has
      // been written by then.
      int balanceInside;
      auto operator<=>(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    auto sub = row.event.Add([&](int v, bool grew) { seen.push_back({v, grew, row.get()}); });
    // Writing to the store directly raises no event, so the starting balance adds no entry to the
    // list.
    store->SetInt(row.key, 100);
    row.set(150);
    row.set(150);  // the same value is not growth
    row.set(20);
    // The handler refers to locals of this loop body, so it must not stay subscribed past the end
    // of it.
    row.event.Remove(sub);
    // Starting from 100, setting 150 reports growth while the getter still says 100. Setting 150
    // again still raises the event, but without growth. Setting 20 reports no growth, with 150
    // still readable inside.
    EXPECT_EQ(seen, (std::vector<Seen>{{150, true, 100}, {150, false, 150}, {20, false, 150}}));
    EXPECT_EQ(row.get(), 20);
  }
}

TEST_F(GameDataTest, MusicAndTalentCountWriteBeforeRaising) {
  std::vector<bool> musicInside;
  // The getter is read inside the handler: the opposite of the currencies, the new value is
  // already there, so listeners can ask GameData instead of being told.
  auto musicSub = GameData::onMusicChanged.Add([&] { musicInside.push_back(GameData::Music()); });
  std::vector<std::pair<int, int>> countSeen;
  auto countSub = GameData::OnTalentUpgradeCountChanged.Add(
      [&](int n) { countSeen.emplace_back(n, GameData::TalentUpgradedCount()); });

  GameData::SetMusic(false);
  GameData::SetMusic(true);
  GameData::SetSound(false);  // not a music change
  GameData::SetTalentUpgradedCount(4);
  GameData::SetFreeUpgradeTalent(1);  // not a count change

  GameData::onMusicChanged.Remove(musicSub);
  GameData::OnTalentUpgradeCountChanged.Remove(countSub);
  EXPECT_EQ(musicInside, (std::vector<bool>{false, true}));
  EXPECT_EQ(countSeen, (std::vector<std::pair<int, int>>{{4, 4}}));
}

TEST_F(GameDataTest, TalentWarningNeedsAnUpgradeLeftAndThePrice) {
  struct Row {
    int freeUpgrades, upgradesMade, diamonds;
    bool expected;
  };
  // The price is one diamond more than the upgrades already made: after 4 the next costs 5, so 5
  // diamonds are enough and 4 are not. With zero or fewer upgrades left the answer is false
  // whatever the balance. The last row puts the count at INT_MAX, where adding one to a plain int
  // would overflow.
  const Row rows[] = {
      {0, 0, 1000, false},          {1, 4, 5, true}, {1, 4, 4, false},
      {-2, 0, 50, false},           {3, 0, 1, true}, {3, 0, 0, false},
      {1, INT_MAX, INT_MAX, false},
  };
  for (const Row& row : rows) {
    store->SetInt("TalentFreeUpgrade", row.freeUpgrades);
    store->SetInt("TalentUpgradedCount", row.upgradesMade);
    store->SetInt("钻石", row.diamonds);
    EXPECT_EQ(GameData::TalentWarning(), row.expected)
        << row.freeUpgrades << " left, " << row.upgradesMade << " made, " << row.diamonds << " diamonds";
  }
}

TEST_F(GameDataTest, EquippedIdOutsideItsListReadsAsFirstItem) {
  // The follow data lives in this world and goes with it when the test ends, so a later test can
  // again start with no instance.
  eng::World world;
  GameFollowData* data = GameFollowData::Instance();
  // Different sizes show which list each getter consults: a stored 2 is past the end of the main
  // hands but valid for the other two, and 4 is valid for the off hands alone.
  data->mainHandList.resize(2);
  data->offHandList.resize(5);
  data->skinList.resize(3);
  struct Row {
    const char* key;
    std::function<int()> get;
    size_t listSize;
  };
  const Row rows[] = {{"CurrentMainHandId", GameData::CurrentMainHandId, 2},
                      {"CurrentOffHandId", GameData::CurrentOffHandId, 5},
                      {"CurrentSkinId", GameData::CurrentSkinId, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    for (int stored : {999, -5, INT_MIN, INT_MAX, 4, 2, 1}) {
      store->SetInt(row.key, stored);
      // With the three skins, 2 stays 2, while 4, 999 and -5 all read as 0. An id outside the list
      // goes to the first item, not to the nearest valid one.
      int expected = stored >= 0 && static_cast<size_t>(stored) < row.listSize ? stored : 0;
      EXPECT_EQ(row.get(), expected) << stored;
    }
    store->SetString(row.key, "7");
    EXPECT_EQ(row.get(), 0);
    EXPECT_EQ(store->GetString(row.key), "7");  // reading does not repair the save
  }
}

TEST_F(GameDataTest, StoredNumbersOutsideTheirRangeReadTheNearestBoundWithOneWarning) {
  // The records' saved keys are composed from these names; the gun's also holds its id, which is
  // left at its default and appears as the 0 in "Pistol_0_level".
  ShopItemInfo gun;
  gun.itemName = "Pistol";
  TalentItemInfo talent;
  talent.itemName = "Defense";
  talent.baseValue = 0.3f;
  struct Row {
    const char* key;
    std::function<int()> get;
    int stored, expected;
  };
  const int most = SaveStore::kMaxCount;
  const Row rows[] = {
      {"PlayerLevel", GameData::PlayerLevel, INT_MAX, 80},  // would overflow the match set-up's level draw
      {"PlayerLevel", GameData::PlayerLevel, 0, 1},
      {"PlayerLevel", GameData::PlayerLevel, 80, 80},
      {"MatchLevel", GameData::MatchLevel, INT_MAX, GameData::kMaxMatchLevel},
      {"MatchLevel", GameData::MatchLevel, INT_MIN, 1},
      {"RoundLevel", GameData::RoundLevel, INT_MAX, 100},
      {"金币", GameData::Gold, INT_MAX, most},  // a reward added to it must still fit
      {"金币", GameData::Gold, -50, 0},
      {"钻石", GameData::Diamond, most, most},
      {"TalentFreeUpgrade", GameData::FreeUpgradeTalent, -1, 0},
      {"TalentUpgradedCount", GameData::TalentUpgradedCount, INT_MAX, most},
      {"Pistol_0_level", [&] { return gun.ItemLevel(); }, 81, ShopItemInfo::MaxLevel},
      {"Pistol_0_level", [&] { return gun.ItemLevel(); }, -3, 1},
      {"talent_Defense_lv", [&] { return talent.Level(); }, 150, TalentItemInfo::MaxLevel},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.key) + " = " + std::to_string(row.stored));
    // The loop variable refers into the array, so the subtraction gives the row's index and each
    // row gets its own file.
    eng::KeyValueStore fresh((dir / ("range-" + std::to_string(&row - rows) + ".db")).string());
    eng::Prefs::SetCurrent(&fresh);  // each row warns afresh, as a new run would
    warnLines.clear();
    fresh.SetInt(row.key, row.stored);
    for (int read = 0; read < 3; ++read) EXPECT_EQ(row.get(), row.expected);
    // A row is outside its range when reading changes the number: player level 0 reads as 1 and
    // must warn, while 80 is the bound itself and must stay silent.
    const bool outside = row.stored != row.expected;
    ASSERT_EQ(warnLines.size(), outside ? 1u : 0u) << "one warning per key, however often it is read";
    if (outside) {
      EXPECT_NE(warnLines[0].find(std::string("\"") + row.key + "\""), std::string::npos) << warnLines[0];
    }
    EXPECT_EQ(fresh.GetInt(row.key), row.stored) << "reading does not rewrite the save";
  }
  // The last row's store was destroyed with its loop body, so Prefs must point at a live one
  // before the next write or read.
  eng::Prefs::SetCurrent(store.get());

  const float huge = std::numeric_limits<float>::infinity();
  // NaN compares false with every bound, so clamping by comparisons alone could let it through; it
  // must read as 0. Infinity reads as the largest count, and 12.5 keeps its fraction.
  const struct {
    float stored, expected;
  } exp[] = {{std::nanf(""), 0}, {huge, static_cast<float>(most)}, {-1, 0}, {12.5f, 12.5f}};
  for (const auto& row : exp) {
    store->SetFloat("CurrentExp", row.stored);
    EXPECT_EQ(GameData::CurrentExp(), row.expected) << row.stored;
  }
  store->SetFloat("talent_Defense_val", -40);  // a negative defence would make every hit stronger
  EXPECT_EQ(talent.Value(), 0);
  // The stored number is a percentage and is read as a fraction, so the upper limit shows as 1 and
  // not as 100.
  store->SetFloat("talent_Defense_val", 1e30f);
  EXPECT_EQ(talent.Value(), 1) << "no more than a whole 100 %";
}

TEST_F(GameDataTest, EquippedIdWithoutFollowDataChecksTheLoadedCatalogue) {
  // With an instance present, its own skin list would be the one checked, and the test would say
  // nothing about the catalogue.
  ASSERT_FALSE(GameFollowData::HasInstance());
  int lastSkin = static_cast<int>(Catalogue::Shared().skinList.size()) - 1;
  // If the last skin were number 0, a valid id and the fallback would look the same.
  ASSERT_GT(lastSkin, 0);
  store->SetInt("CurrentSkinId", lastSkin);
  EXPECT_EQ(GameData::CurrentSkinId(), lastSkin);
  store->SetInt("CurrentSkinId", lastSkin + 1);
  EXPECT_EQ(GameData::CurrentSkinId(), 0);
}

TEST_F(GameDataTest, WithoutAStoreReadsDefaultsDropsWritesAndLogsOnce) {
  EXPECT_TRUE(SaveStore::ProgressSaved());
  eng::Prefs::SetCurrent(nullptr);
  EXPECT_FALSE(SaveStore::ProgressSaved());
  GameData::SetGold(5);
  GameData::SetSound(false);
  EXPECT_EQ(GameData::Gold(), 100);
  EXPECT_TRUE(GameData::Sound());
  EXPECT_EQ(GameData::DailyReward(), "2017:12:20:-1");
  // Five accessor calls without a store, two writes and three reads, share a single error line.
  EXPECT_EQ(errorLines, 1);

  eng::Prefs::SetCurrent(store.get());
  // The dropped writes were not held back for later: a store that returns gets none of them.
  EXPECT_TRUE(store->All().empty());
  GameData::SetGold(5);
  EXPECT_EQ(GameData::Gold(), 5);
}

TEST(GameDataParseTest, DailyRewardMalformedReadsAsNeverClaimed) {
  using Stamp = SavedFormats::DailyRewardStamp;
  // Its last field, -1, is the lowest the parser takes in that place; -2 is refused.
  const Stamp never{2017, 12, 20, -1};
  struct Row {
    const char* text;
    std::optional<Stamp> expected;
  };
  // The date must exist: 29 February passes in 2024, a leap year, but not in 2023, and 31 April is
  // refused. Leading zeros are accepted, while spaces, plus signs, empty parts and a missing or
  // fifth part are not.
  const Row rows[] = {
      {"2017:12:20:-1", never},
      {"2024:3:7:2", Stamp{2024, 3, 7, 2}},
      {"2024:03:07:2", Stamp{2024, 3, 7, 2}},
      {"2024:2:29:6", Stamp{2024, 2, 29, 6}},
      {"2024:12:31:9", Stamp{2024, 12, 31, 9}},  // past the last day: the calendar starts over
      {"", std::nullopt},
      {"2024:3:7", std::nullopt},
      {"2024:3:7:2:1", std::nullopt},
      {"2024::7:2", std::nullopt},
      {"a:b:c:d", std::nullopt},
      {" 2024:3:7:2", std::nullopt},
      {"2024:3:7:2 ", std::nullopt},
      {"2024:+3:7:2", std::nullopt},
      {"2024:3:7:2.5", std::nullopt},
      {"99999999999:3:7:2", std::nullopt},
      {"0:1:1:0", std::nullopt},
      {"2024:13:1:0", std::nullopt},
      {"2024:0:1:0", std::nullopt},
      {"2023:2:29:0", std::nullopt},
      {"2024:4:31:0", std::nullopt},
      {"2024:3:0:0", std::nullopt},
      {"2024:3:7:-2", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(SavedFormats::TryParseDailyReward(row.text), row.expected);
    // This variant cannot report failure, so whatever the strict one refuses comes back as the
    // never-claimed stamp.
    EXPECT_EQ(SavedFormats::ParseDailyReward(row.text), row.expected.value_or(never));
  }
  // Numbers are written without padding, so a save that held "2024:03:07:2" would be written back
  // as "2024:3:7:2".
  EXPECT_EQ(SavedFormats::FormatDailyReward(Stamp{2024, 3, 7, 2}), "2024:3:7:2");
  EXPECT_EQ(SavedFormats::FormatDailyReward(never), "2017:12:20:-1");
}

TEST(GameDataParseTest, DailyMissionIdRefusesAnythingButPositionsOfThePool) {
  const std::vector<int> fallback{0, 1, 2, 3};
  struct Row {
    const char* text;
    std::vector<int> expected;
  };
  // With a pool of 10, position 9 is the last valid one. One bad part rejects the whole text:
  // "1-2-x" gives the fallback, not 1 and 2. Parts past the sixth are dropped but still checked,
  // so "1-2-3-4-5-6-10" falls back although its first six are valid.
  const Row rows[] = {
      {"5-0-9-3-1-7", {5, 0, 9, 3, 1, 7}},
      {"0-1-2-3", fallback},
      {"4", {4}},
      {"0-1-2-3-4-5-6", {0, 1, 2, 3, 4, 5}},  // only the first six are today's
      {"", fallback},
      {"1-2-x", fallback},
      {"1--2", fallback},
      {"-1-2", fallback},
      {"1-2-", fallback},
      {"1-10", fallback},
      {"1-2-3-4-5-6-10", fallback},
      {" 1-2", fallback},
      {"+1-2", fallback},
      {"1-99999999999", fallback},
  };
  for (const Row& row : rows) EXPECT_EQ(SavedFormats::ParseDailyMissionId(row.text, 10), row.expected) << row.text;
  // The fallback is cut to the pool: with two missions it is 0 and 1 rather than four positions,
  // two of which would not exist.
  EXPECT_EQ(SavedFormats::ParseDailyMissionId("x", 2), (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace game
