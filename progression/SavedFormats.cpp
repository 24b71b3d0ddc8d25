// Reading and writing the saved values kept as text.
#include "progression/SavedFormats.h"

#include <charconv>

namespace game {
namespace {

// A whole field of decimal digits with an optional leading "-"; no blanks, no "+".
std::optional<int> ParseInt(std::string_view text) {
  int v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return v;
}

std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == sep) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

int DaysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

std::optional<SavedFormats::DailyRewardStamp> SavedFormats::TryParseDailyReward(std::string_view text) {
  auto parts = Split(text, ':');
  if (parts.size() != 4) return std::nullopt;
  std::optional<int> fields[4];
  for (int i = 0; i < 4; ++i) {
    fields[i] = ParseInt(parts[i]);
    if (!fields[i]) return std::nullopt;
  }
  DailyRewardStamp s{*fields[0], *fields[1], *fields[2], *fields[3]};
  if (s.year < 1 || s.year > 9999 || s.month < 1 || s.month > 12) return std::nullopt;
  if (s.day < 1 || s.day > DaysInMonth(s.year, s.month)) return std::nullopt;
  // Positions of 6 and more restart the cycle; below -1 the next day's position would be negative.
  if (s.position < -1) return std::nullopt;
  return s;
}

SavedFormats::DailyRewardStamp SavedFormats::ParseDailyReward(std::string_view text) {
  return TryParseDailyReward(text).value_or(DailyRewardStamp{});
}

std::string SavedFormats::FormatDailyReward(const DailyRewardStamp& s) {
  return std::to_string(s.year) + ":" + std::to_string(s.month) + ":" + std::to_string(s.day) + ":" +
         std::to_string(s.position);
}

std::vector<int> SavedFormats::ParseDailyMissionId(std::string_view text, int poolSize) {
  std::vector<int> positions;
  for (std::string_view part : Split(text, '-')) {
    // Parts never hold a "-" (it is the separator), so a valid part is a plain non-negative number.
    std::optional<int> p = ParseInt(part);
    if (!p || *p >= poolSize) {
      positions.clear();
      for (int d = 0; d < 4 && d < poolSize; ++d) positions.push_back(d);
      return positions;
    }
    if (positions.size() < 6) positions.push_back(*p);
  }
  return positions;
}

}  // namespace game
