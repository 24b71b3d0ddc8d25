// RGBA colours in floats (0..1), with 8-bit conversion and HSV for card tints.
#pragma once
#include <cstdint>

namespace eng {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // 0xRRGGBB or 0xRRGGBBAA when `hasAlpha`.
  static Color Hex(uint32_t rgb, bool hasAlpha = false);
  static Color Lerp(Color a, Color b, float t);
  static Color FromHSV(float h, float s, float v, float a = 1);  // all 0..1
  void ToHSV(float& h, float& s, float& v) const;
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  uint8_t R8() const;
  uint8_t G8() const;
  uint8_t B8() const;
  uint8_t A8() const;
};

}  // namespace eng
