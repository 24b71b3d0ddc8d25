// Date arithmetic on day counts, and the only place in the game that reads the device's clock.
#include "platform/core/Calendar.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace eng {
namespace {

// Converts calendar dates to a running day number and back, and supplies today's date. AddDays
// goes through that number, so it crosses month ends and leap days without special cases. Parse
// validates its fields, while the conversions take theirs as given. Today prefers a shared
// override to the clock, and SetOverride takes the same mutex to change it.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month indexes the table, so it must be 1 to 12.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads a fixed run of ASCII digits; any other character rejects the whole date.
bool ReadDigits(std::string_view text, int& out) {
  out = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

// Counting 400-year eras from March 1st puts the leap day last in each year, which keeps
// the conversion to plain integer arithmetic in both directions.
constexpr int kDaysPerEra = 146097;
constexpr int kEpochShift = 719468;  // days from 0000-03-01 to 1970-01-01

std::mutex& OverrideMutex() {
  static std::mutex mutex;
  return mutex;
}
std::optional<LocalDate>& OverrideDate() {
  static std::optional<LocalDate> date;
  return date;
}

}  // namespace

std::string LocalDate::ToString() const {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
  return buffer;
}

std::optional<LocalDate> LocalDate::Parse(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  LocalDate date;
  if (!ReadDigits(text.substr(0, 4), date.year) || !ReadDigits(text.substr(5, 2), date.month) ||
      !ReadDigits(text.substr(8, 2), date.day))
    return std::nullopt;
  // This check must come before the day check, which looks the month up in a table.
  if (date.month < 1 || date.month > 12) return std::nullopt;
  if (date.day < 1 || date.day > DaysInMonth(date.year, date.month)) return std::nullopt;
  return date;
}

int LocalDate::DaysSinceEpoch() const {
  const int y = year - (month <= 2 ? 1 : 0);
  // Rounds down for negative years too: -1 gives -400 / 400 = -1, where plain division would give
  // 0.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yearOfEra = y - era * 400;
  // Months count from March as 0, and (153 * m + 2) / 5 is the number of days before month m:
  // April is 155 / 5 = 31.
  const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For 1970-01-01, y is 1969, era 4, year of era 369 and day of year 306, so 584388 + 135080 -
  // 719468 = 0.
  return era * kDaysPerEra + dayOfEra - kEpochShift;
}

LocalDate LocalDate::FromDaysSinceEpoch(int days) {
  const int z = days + kEpochShift;
  const int era = (z >= 0 ? z : z - (kDaysPerEra - 1)) / kDaysPerEra;
  const int dayOfEra = z - era * kDaysPerEra;
  // Takes the leap days out before dividing by 365. The era's last day, 146096, becomes 145999 and
  // gives year 399, not 400.
  const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Inverts the month formula: day 30 gives 152 / 153 = 0 (March), day 31 gives 157 / 153 = 1
  // (April).
  const int shiftedMonth = (5 * dayOfYear + 2) / 153;
  LocalDate date;
  date.day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  date.month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  // January and February close a March-based year, so they belong to the next calendar year.
  date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
  return date;
}

LocalDate LocalDate::AddDays(int days) const { return FromDaysSinceEpoch(DaysSinceEpoch() + days); }

LocalDate Calendar::Today() {
  {
    std::lock_guard lock(OverrideMutex());
    if (OverrideDate()) return *OverrideDate();
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // If the conversion to local time fails, the result is the default date, 1970-01-01.
  if (!localtime_r(&now, &local)) return LocalDate{};
  return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void Calendar::SetOverride(std::optional<LocalDate> date) {
  std::lock_guard lock(OverrideMutex());
  OverrideDate() = date;
}

}  // namespace eng
