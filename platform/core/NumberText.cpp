/*
 * Converts floating-point numbers to and from text, handing the work to the standard library when
 * it defines __cpp_lib_to_chars and to the snprintf and strtod routines in detail otherwise. Both
 * routines work in double, and their `single` flag makes them round and compare as float.
 * Formatting tries growing digit counts until the text reads back equal, then picks the fixed or
 * scientific layout. Parsing copies the range, screens out what strtod accepts but from_chars does
 * not, and maps the stop position back.
 */
#include "platform/core/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace eng {
namespace detail {
namespace {

// All or nothing: when the text does not fit, the buffer stays untouched and the result points at
// `last`. No terminating zero is written.
std::to_chars_result Put(char* first, char* last, const std::string& text) {
  if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

bool ReadsBack(const char* text, double value, bool single) {
  return single ? std::strtof(text, nullptr) == static_cast<float>(value) : std::strtod(text, nullptr) == value;
}

}  // namespace

std::to_chars_result ShortestToChars(char* first, char* last, double value, bool single) {
  const bool negative = std::signbit(value);
  // Taken from the sign bit, so negative zero comes out as "-0"; the digits below are all made
  // from the absolute value.
  const std::string sign = negative ? "-" : "";
  if (std::isnan(value)) return Put(first, last, sign + "nan");
  if (std::isinf(value)) return Put(first, last, sign + "inf");
  if (value == 0) return Put(first, last, sign + "0");
  // The fewest significant digits that read back to the same value, rounded correctly.
  char sci[48];
  // 9 significant digits identify any float and 17 any double, so the loop ends with text that
  // reads back.
  const int most = single ? 9 : 17;
  for (int digits = 1; digits <= most; ++digits) {
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, std::fabs(value));
    if (ReadsBack(sci, std::fabs(value), single)) break;
  }
  // sci is "d.ddde[+-]XX": split it into its digits and decimal exponent.
  std::string digits;
  const char* e = std::strchr(sci, 'e');
  for (const char* p = sci; p < e; ++p)
    if (*p != '.') digits += *p;
  const int exponent = std::atoi(e + 1);
  const int count = static_cast<int>(digits.size());
  std::string scientific = digits.substr(0, 1);
  if (count > 1) scientific.append(1, '.').append(digits, 1, std::string::npos);
  char tail[16];
  std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  scientific += tail;
  std::string fixed;
  if (exponent >= count - 1) {
    // A whole number is written with its exact digits, not the shortest ones padded with zeros
    // (1387282432000, not 1387282400000: as long, and what the library writes).
    char whole[400];
    // The largest double has 309 digits before the point, so the buffer holds any of them.
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
    fixed = whole;
  } else if (exponent >= 0) {
    // 12.5 has digits "125" and exponent 1, giving "12" + "." + "5".
    fixed.assign(digits, 0, exponent + 1).append(1, '.').append(digits, exponent + 1, std::string::npos);
  } else {
    fixed.assign("0.").append(-exponent - 1, '0').append(digits);
  }
  // A tie goes to fixed: 0.00015 and 1.5e-04 are both 7 characters. 100000 loses to the shorter
  // 1e+05.
  return Put(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

std::from_chars_result StrtodFromChars(const char* first, const char* last, double& value, bool single) {
  if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)))
    return {first, std::errc::invalid_argument};
  // strtod needs a terminating zero, which the caller's range may not have.
  std::string text(first, last);
  // The standard reads no hexadecimal here: "0x1p3" is the number 0 followed by text.
  const size_t digitsAt = text[0] == '-' ? 1 : 0;
  if (text.size() > digitsAt + 1 && text[digitsAt] == '0' && (text[digitsAt + 1] == 'x' || text[digitsAt + 1] == 'X'))
    text.resize(digitsAt + 1);
  if (text.size() > digitsAt && std::isspace(static_cast<unsigned char>(text[digitsAt])))
    return {first, std::errc::invalid_argument};
  errno = 0;
  char* end = nullptr;
  const double read = single ? std::strtof(text.c_str(), &end) : std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* ptr = first + (end - text.c_str());
  // ERANGE may also be set for a subnormal result, which is still usable; only overflow to
  // infinity or underflow to zero fails, leaving `value` unchanged.
  if (errno == ERANGE && (std::isinf(read) || read == 0)) return {ptr, std::errc::result_out_of_range};
  value = read;
  return {ptr, std::errc()};
}

}  // namespace detail

#if defined(__cpp_lib_to_chars)
std::to_chars_result ToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::to_chars_result ToChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
#else
std::to_chars_result ToChars(char* first, char* last, float value) {
  // Without `single`, 0.1f would be written with the extra digits of its double value,
  // 0.10000000149011612.
  return detail::ShortestToChars(first, last, value, true);
}
std::to_chars_result ToChars(char* first, char* last, double value) {
  return detail::ShortestToChars(first, last, value, false);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  double read = 0;
  const std::from_chars_result r = detail::StrtodFromChars(first, last, read, true);
  if (r.ec == std::errc()) value = static_cast<float>(read);
  return r;
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return detail::StrtodFromChars(first, last, value, false);
}
#endif

}  // namespace eng
