// The number text used where the C++ library has no floating-point conversions must write and
// read exactly what the library's own conversions do: saves, replays and dumps made by one build
// are read by the other.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "platform/core/NumberText.h"
#include "platform/core/Rng.h"

namespace {

// Passing single as true asks for the shortest digits that identify a float, although the value
// travels as a double. The text is cut at the returned end pointer, so no terminator is needed in
// the buffer.
std::string Fallback(double v, bool single) {
  char buf[64];
  auto r = eng::detail::ShortestToChars(buf, buf + sizeof buf, v, single);
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buf, r.ptr);
}
// The float overload matters: widened to double, 0.1f would need many more digits than "0.1" to
// read back.
std::string Library(float v) {
  char buf[64];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}
std::string Library(double v) {
  char buf[64];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

TEST(NumberText, WritesTheLibrarysShortestFormForEdgeValues) {
  // Comparing text keeps the sign of zero visible: -0.0 must come out as "-0", which a numeric
  // comparison would not tell from 0.
  const double cases[] = {0.0,
                          -0.0,
                          1.0,
                          -1.5,
                          12.5,
                          100.0,
                          1e7,
                          1e16,
                          1e21,
                          1e22,
                          123456,
                          0.001,
                          0.0001,
                          1e-5,
                          1e-7,
                          0.1,
                          0.2,
                          0.3,
                          1.0 / 3,
                          2.0 / 3,
                          1e300,
                          1e-300,
                          5e-324,
                          1e308,
                          9.5,
                          1234.5678,
                          4.35,
                          -0.03125,
                          65536,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
  for (double d : cases) {
    EXPECT_EQ(Fallback(d, false), Library(d)) << d;
    // Narrowing gives a different value to print, not just a shorter one: 5e-324 becomes 0 as a
    // float.
    const float f = static_cast<float>(d);
    EXPECT_EQ(Fallback(f, true), Library(f)) << f;
  }
  EXPECT_EQ(Fallback(std::nan(""), false), "nan");
}

TEST(NumberText, WritesTheLibrarysShortestFormForRandomBits) {
  eng::Rng rng(11);
  int mismatches = 0;
  for (int i = 0; i < 200000; ++i) {
    // Random bits, unlike random values in a range, reach all exponents, subnormals and
    // infinities.
    const uint32_t fbits = rng.NextU32();
    float f;
    std::memcpy(&f, &fbits, sizeof f);
    const uint64_t dbits = (uint64_t{rng.NextU32()} << 32) | rng.NextU32();
    double d;
    std::memcpy(&d, &dbits, sizeof d);
    // The count rises only after a real difference, and the first four print details. Floats and
    // doubles share it, and the final check still fails on any later ones.
    if (!std::isnan(f) && Fallback(f, true) != Library(f) && ++mismatches < 5)
      ADD_FAILURE() << "float bits " << fbits << ": " << Fallback(f, true) << " vs " << Library(f);
    if (!std::isnan(d) && Fallback(d, false) != Library(d) && ++mismatches < 5)
      ADD_FAILURE() << "double bits " << dbits << ": " << Fallback(d, false) << " vs " << Library(d);
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(NumberText, ReadsWhatTheLibraryReads) {
  struct Case {
    const char* text;
  };
  // Unlike strtod, from_chars refuses a leading plus or blank and reads no hex prefix, so "0x1p3"
  // yields 0 and stops at the x. "7e-46" fits a double but lies under half the smallest float
  // subnormal.
  const Case cases[] = {{"12.5"},  {"-0"},   {"1e-7"}, {"+1"},   {" 1"},      {"- 1"},   {"0x1p3"},
                        {"-0x10"}, {"1.5x"}, {"inf"},  {"-nan"}, {"1e99999"}, {""},      {"."},
                        {"e5"},    {"3."},   {".5"},   {"1e"},   {"1e+"},     {"7e-46"}, {"abc"}};
  for (const Case& c : cases) {
    const char* end = c.text + std::strlen(c.text);
    for (bool single : {true, false}) {
      // A failed from_chars leaves its target alone, so -42 remains visible if a value was never
      // written.
      double fallback = -42, library = -42;
      auto a = eng::detail::StrtodFromChars(c.text, end, fallback, single);
      std::from_chars_result b;
      if (single) {
        // Parsing straight into a float applies float rounding and range limits; widening it
        // afterwards is exact.
        float f = -42;
        b = std::from_chars(c.text, end, f);
        library = f;
      } else {
        b = std::from_chars(c.text, end, library);
      }
      EXPECT_EQ(a.ec, b.ec) << '"' << c.text << "\" single=" << single;
      EXPECT_EQ(a.ptr - c.text, b.ptr - c.text) << '"' << c.text << "\" single=" << single;
      // Values count only on success, and NaN is skipped because it never equals itself.
      if (a.ec == std::errc() && !std::isnan(library)) {
        EXPECT_EQ(fallback, library) << c.text;
      }
    }
  }
}

}  // namespace
