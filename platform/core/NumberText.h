// Numbers to and from text the way std::from_chars / std::to_chars do it, for every C++ library
// the game is built with: floats are written in their shortest form that reads back to the same
// bits (fixed or scientific, whichever is shorter), so saves, replays and dumps read the same on
// every build. Integers go straight to the standard functions.
#pragma once
#include <charconv>
#include <type_traits>

namespace eng {

std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);

template <class Int, std::enable_if_t<std::is_integral_v<Int>, int> = 0>
std::from_chars_result FromChars(const char* first, const char* last, Int& value, int base = 10) {
  return std::from_chars(first, last, value, base);
}

namespace detail {
// The forms used where the library has no floating-point conversions (exposed to be checked
// against the library's where it has them).
std::to_chars_result ShortestToChars(char* first, char* last, double value, bool single);
std::from_chars_result StrtodFromChars(const char* first, const char* last, double& value, bool single);
}  // namespace detail

}  // namespace eng
