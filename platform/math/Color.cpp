// Colour conversions.
#include "platform/math/Color.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Converts float colours to and from packed hex, HSV and 8-bit channels. Hue is a 0..1 fraction of
// a full turn in both HSV directions, so ToHSV output feeds straight into FromHSV. The 8-bit
// accessors share To8, which clamps before rounding: 0.5 gives 128.
uint8_t To8(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

Color Color::Hex(uint32_t v, bool hasAlpha) {
  // Makes room for an opaque alpha: 0x336699 becomes 0x336699FF.
  if (!hasAlpha) v = (v << 8) | 0xFF;
  return {((v >> 24) & 0xFF) / 255.f, ((v >> 16) & 0xFF) / 255.f, ((v >> 8) & 0xFF) / 255.f, (v & 0xFF) / 255.f};
}

Color Color::Lerp(Color a, Color b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Color::FromHSV(float h, float s, float v, float a) {
  h = h - std::floor(h);
  // For h 0.25 with s and v at 1: c = 1, hp = 1.5, x = 0.5, m = 0, and sector 1 yields (0.5, 1,
  // 0).
  float c = v * s, hp = h * 6.f, x = c * (1 - std::fabs(std::fmod(hp, 2.f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hp) % 6) {
    case 0:
      r = c;
      g = x;
      break;
    case 1:
      r = x;
      g = c;
      break;
    case 2:
      g = c;
      b = x;
      break;
    case 3:
      g = x;
      b = c;
      break;
    case 4:
      r = x;
      b = c;
      break;
    default:
      r = c;
      b = x;
      break;
  }
  return {r + m, g + m, b + m, a};
}

void Color::ToHSV(float& h, float& s, float& v) const {
  float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
  v = mx;
  s = mx <= 0 ? 0 : d / mx;
  if (d <= 0) {
    h = 0;
    return;
  }
  if (mx == r)
    h = std::fmod((g - b) / d, 6.f);
  else if (mx == g)
    h = (b - r) / d + 2.f;
  else
    h = (r - g) / d + 4.f;
  h /= 6.f;
  // Hues between magenta and red come out negative: (1, 0, 0.5) gives -0.083, wrapped to 0.917.
  if (h < 0) h += 1.f;
}

uint8_t Color::R8() const { return To8(r); }
uint8_t Color::G8() const { return To8(g); }
uint8_t Color::B8() const { return To8(b); }
uint8_t Color::A8() const { return To8(a); }

}  // namespace eng
