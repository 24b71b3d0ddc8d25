// The calendar's authored days: the shipped file loads, and each bad edit is refused with the
// file and the field named.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "progression/DrSlotList.h"
#include "progression/PrizeInfo.h"

namespace game {
namespace {

// Loads the reward calendar and the prize wheel from JSON files and checks what their loaders
// accept and how they refuse. Each test for bad input builds a valid seven-day week or ten-slot
// wheel in memory, swaps one position for a faulty one, writes it to a temporary file and loads
// that file. A refused file must give an error that names the file and the field path, and must
// leave the result list empty. The shipped files go through the same loaders and have to pass.
TEST(DrSlotListTest, TheShippedDaysLoadWithTheTalentOnDayFiveAndTheRandomItemOnDaySeven) {
  DrSlotList::LoadResult r = DrSlotList::Load(DrSlotList::DefaultPath());
  ASSERT_TRUE(r.Ok()) << r.error;
  // This has to stop the test on failure, because the lambda below indexes r.days by day without a
  // bounds check.
  ASSERT_EQ(r.days.size(), 7u);
  auto has = [&](int day, DrType type) {
    for (const DrSlot& s : r.days[day].drSlots)
      if (s.drTypes == type) return true;
    return false;
  };
  EXPECT_TRUE(has(DrSlotList::kTalentDay, DrType::Talent));
  EXPECT_TRUE(has(DrSlotList::kRandomDay, DrType::Random));
}

TEST(DrSlotListTest, BadDaysAreRefusedNamingTheField) {
  const std::string gold = R"([{"type":"gold","value":1}])";
  // Seven days of gold with day `at` replaced.
  auto week = [&](int at, const std::string& day) {
    std::string days;
    // Day index 6 gets a random reward instead of the gold filler, since a week without one there
    // is refused. Otherwise every case would carry that second fault; only week(6, gold) puts it
    // in on purpose.
    for (int d = 0; d < 7; ++d)
      days += (d ? "," : "") + (d == at ? day : d == 6 ? R"([{"type":"random","value":1}])" : gold);
    return R"({"days": [)" + days + "]}";
  };
  const struct {
    std::string json, fault;
  } cases[] = {
      {R"({"days": [[{"type":"gold","value":1}]]})", "days: expected a list of 7 days"},
      {R"({"dayz": []})", "days: missing"},
      {week(6, gold), "days[6]: day 7 needs a random reward"},
      {week(2, R"([{"type":"coins","value":1}])"), "days[2][0].type: expected gold, diamond"},
      {week(2, R"([{"type":"gold","value":-1}])"), "days[2][0].value: expected an integer"},
      {week(0, R"([{"type":"talent","value":1}])"), "days[0][0].type: a talent reward belongs on day 5 only"},
      {week(3, R"([{"type":"random","value":1}])"), "days[3][0].type: a random reward belongs on day 7 only"},
      {week(1, "[]"), "days[1]: expected a list of 1 to 4 rewards"},
      {week(1, R"([{"type":"gold","value":1,"extra":2}])"), "days[1][0].extra"},
  };
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("calendar-" + std::to_string(::getpid()) + ".json");
  for (const auto& c : cases) {
    // The unnamed stream is destroyed at the end of the statement, so the text is flushed and
    // closed before Load opens the file.
    std::ofstream(file, std::ios::trunc) << c.json;
    DrSlotList::LoadResult r = DrSlotList::Load(file.string());
    // A search, not an equality: some table entries, such as days[1][0].extra, give only the start
    // of the message.
    EXPECT_NE(r.error.find(file.string() + ": " + c.fault), std::string::npos) << c.json << "\n gave: " << r.error;
    EXPECT_TRUE(r.days.empty());
  }
  std::filesystem::remove(file);
}

TEST(PrizeInfoLoadTest, TheShippedWheelLoadsAndBadSlotsNameTheirField) {
  PrizeInfo::LoadResult r = PrizeInfo::Load(PrizeInfo::DefaultPath());
  ASSERT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(r.slots.size(), 10u);
  const std::string gold = R"({"kind": "gold", "amount": 1, "seed": 1})";
  auto wheel = [&](int at, const std::string& slot) {
    std::string slots;
    // With at = 3 the list is three gold slots, the given slot, then six more gold ones, so the
    // count stays at ten.
    for (int i = 0; i < 10; ++i) slots += (i ? "," : "") + (i == at ? slot : gold);
    return R"({"slots": [)" + slots + "]}";
  };
  const struct {
    std::string json, fault;
  } cases[] = {
      {R"({"slots": [)" + gold + "]}", "slots: expected a list of 10 slots"},
      {wheel(3, R"({"kind": "car", "amount": 1, "seed": 1})"), "slots[3].kind: expected gold, diamond, skin or gun"},
      {wheel(4, R"({"kind": "gold", "amount": -5, "seed": 1})"), "slots[4].amount"},
      {wheel(5, R"({"kind": "gold", "seed": 1})"), "slots[5].amount: missing"},
  };
  // The process id in the name keeps two test runs on one machine from overwriting each other's
  // file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("wheel-" + std::to_string(::getpid()) + ".json");
  for (const auto& c : cases) {
    std::ofstream(file, std::ios::trunc) << c.json;
    PrizeInfo::LoadResult bad = PrizeInfo::Load(file.string());
    EXPECT_NE(bad.error.find(file.string() + ": " + c.fault), std::string::npos) << bad.error;
    EXPECT_TRUE(bad.slots.empty());
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace game
