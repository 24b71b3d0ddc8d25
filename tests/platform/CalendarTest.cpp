// Checks strict date parsing, day arithmetic across month, year and leap boundaries, and the override.
#include <gtest/gtest.h>

#include "platform/core/Calendar.h"

namespace eng {
namespace {

// Checks dates as plain year-month-day values, where text, calendar date and day count from
// 1970-01-01 must all convert into one another. Tables fix the awkward cases first, then one long
// walk over consecutive day counts plays the conversions against each other. Calendar::Today reads
// an override that outlives a single call, so the test that sets it runs in a fixture that clears
// it afterwards.
TEST(CalendarTest, ParseAcceptsOnlyRealZeroPaddedDates) {
  struct Case {
    const char* text;
    std::optional<LocalDate> expected;
  };
  // February 29 follows the century rule: 2000 divides by 400 and is a leap year, 2100 divides
  // only by 100 and is not.
  const Case cases[] = {
      {"2026-03-15", LocalDate{2026, 3, 15}},
      {"2024-02-29", LocalDate{2024, 2, 29}},
      {"2000-02-29", LocalDate{2000, 2, 29}},
      {"1999-12-31", LocalDate{1999, 12, 31}},
      {"2023-02-29", std::nullopt},
      {"2100-02-29", std::nullopt},
      {"2026-04-31", std::nullopt},
      {"2026-13-01", std::nullopt},
      {"2026-00-10", std::nullopt},
      {"2026-01-00", std::nullopt},
      {"2026-1-01", std::nullopt},
      {"2026-01-1", std::nullopt},
      {"2026/01/01", std::nullopt},
      {"2026-01-01 ", std::nullopt},
      {" 2026-01-01", std::nullopt},
      {"+026-01-01", std::nullopt},
      {"2026-0a-01", std::nullopt},
      {"abc", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LocalDate::Parse(c.text), c.expected) << '"' << c.text << '"';
}

TEST(CalendarTest, ToStringPadsAndParsesBack) {
  EXPECT_EQ((LocalDate{2026, 3, 5}).ToString(), "2026-03-05");
  EXPECT_EQ((LocalDate{987, 11, 20}).ToString(), "0987-11-20");
  EXPECT_EQ(LocalDate::Parse("0987-11-20"), (LocalDate{987, 11, 20}));
}

TEST(CalendarTest, AddDaysCrossesMonthYearAndLeapBoundaries) {
  struct Case {
    LocalDate from;
    int days;
    LocalDate expected;
  };
  // The long steps tell leap years apart: 366 days from 2024-01-01 reach the next New Year, while
  // 2025 needs 365.
  const Case cases[] = {
      {{2026, 1, 31}, 1, {2026, 2, 1}},  {{2023, 12, 31}, 1, {2024, 1, 1}}, {{2024, 1, 1}, -1, {2023, 12, 31}},
      {{2024, 2, 28}, 1, {2024, 2, 29}}, {{2023, 2, 28}, 1, {2023, 3, 1}},  {{2100, 2, 28}, 1, {2100, 3, 1}},
      {{2000, 2, 28}, 1, {2000, 2, 29}}, {{2024, 3, 1}, -1, {2024, 2, 29}}, {{2024, 1, 1}, 366, {2025, 1, 1}},
      {{2025, 1, 1}, 365, {2026, 1, 1}}, {{2026, 6, 15}, 0, {2026, 6, 15}}, {{1970, 1, 1}, -1, {1969, 12, 31}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.from.AddDays(c.days), c.expected) << c.from.ToString() << " + " << c.days;
}

TEST(CalendarTest, DayCountsMatchKnownDatesAndRoundTrip) {
  EXPECT_EQ((LocalDate{1970, 1, 1}).DaysSinceEpoch(), 0);
  EXPECT_EQ((LocalDate{1969, 12, 31}).DaysSinceEpoch(), -1);
  // Thirty years of 365 days plus 7 leap days give 10957 for 2000-01-01; January's 31 and
  // February's 29 make 11017.
  EXPECT_EQ((LocalDate{2000, 3, 1}).DaysSinceEpoch(), 11017);
  EXPECT_EQ((LocalDate{2026, 1, 1}).DaysSinceEpoch(), 20454);

  // Every day from 1600 to 2400: consecutive counts give the next real date and convert back.
  const int first = (LocalDate{1600, 1, 1}).DaysSinceEpoch(), last = (LocalDate{2400, 12, 31}).DaysSinceEpoch();
  // Starting one day early gives the first comparison in the loop a real predecessor.
  LocalDate previous = LocalDate::FromDaysSinceEpoch(first - 1);
  for (int days = first; days <= last; ++days) {
    const LocalDate date = LocalDate::FromDaysSinceEpoch(days);
    // Fatal assertions end the walk at the first bad day instead of reporting up to some 292,000
    // of them.
    ASSERT_EQ(date.DaysSinceEpoch(), days);
    ASSERT_EQ(LocalDate::Parse(date.ToString()), date) << days;
    ASSERT_LT(previous, date) << days;
    previous = date;
  }
}

class CalendarOverrideTest : public ::testing::Test {
 protected:
  void TearDown() override { Calendar::SetOverride(std::nullopt); }
};

TEST_F(CalendarOverrideTest, OverrideReplacesTheDeviceDateUntilCleared) {
  Calendar::SetOverride(LocalDate{2031, 7, 4});
  EXPECT_EQ(Calendar::Today(), (LocalDate{2031, 7, 4}));
  Calendar::SetOverride(std::nullopt);
  const LocalDate device = Calendar::Today();
  // The real date is unknown here, so it only has to be a valid one that survives printing and
  // strict parsing.
  EXPECT_EQ(LocalDate::Parse(device.ToString()), device);
  EXPECT_GE(device.year, 2024);
}

}  // namespace
}  // namespace eng
