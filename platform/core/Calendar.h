// The local calendar date: plain date arithmetic plus the one injectable source of "today".
#pragma once
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// A proleptic Gregorian date; daily rewards and missions compare these, never clock times.
struct LocalDate {
  int year = 1970, month = 1, day = 1;
  auto operator<=>(const LocalDate&) const = default;
  std::string ToString() const;  // "YYYY-MM-DD"
  // Strict "YYYY-MM-DD": exactly ten characters, zero-padded, a real day of a real month.
  static std::optional<LocalDate> Parse(std::string_view text);
  int DaysSinceEpoch() const;  // 1970-01-01 is day 0
  static LocalDate FromDaysSinceEpoch(int days);
  LocalDate AddDays(int days) const;
};

class Calendar {
 public:
  // The override when set (the --date flag and tests), else the device's local date.
  static LocalDate Today();
  static void SetOverride(std::optional<LocalDate> date);
};

}  // namespace eng
