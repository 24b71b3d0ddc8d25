// Painting icon parts in the house style.
#include "common/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/Palette.h"

namespace game {
namespace {

// Widths in pixels of a 160-pixel-high icon: shown 60 to 220 pixels across, the outline stays
// between 3 and 9 pixels on screen and the seams visible but quiet.
constexpr float kOutline = 7;
constexpr float kSeam = 2.5f;
constexpr float kMargin = 3;  // bare pixels between the outline and the picture's edge

}  // namespace

IconPainter::IconPainter(int w, int h) : width(w), height(h) {}

void IconPainter::Body(eng::SpriteShape shape, eng::Vec2 at, eng::Vec2 size, eng::Color color, float turn) {
  parts.push_back({Kind::Body, shape, at, size, color, turn});
}

void IconPainter::Flat(eng::SpriteShape shape, eng::Vec2 at, eng::Vec2 size, eng::Color color, float turn) {
  parts.push_back({Kind::Flat, shape, at, size, color, turn});
}

void IconPainter::Detail(eng::SpriteShape shape, eng::Vec2 at, eng::Vec2 size, eng::Color color, float turn) {
  parts.push_back({Kind::Detail, shape, at, size, color, turn});
}

void IconPainter::Snowflake(eng::Vec2 at, float r, eng::Color color) {
  for (int i = 0; i < 3; ++i) Flat(eng::SpriteShape::RoundedBox, at, {r * 2, r * 0.22f}, color, 60.f * i);
  for (int i = 0; i < 6; ++i) {
    const float a = 60.f * i * std::numbers::pi_v<float> / 180.f;
    const eng::Vec2 tip{at.x + std::cos(a) * r * 0.62f, at.y + std::sin(a) * r * 0.62f};
    Flat(eng::SpriteShape::RoundedBox, tip, {r * 0.55f, r * 0.18f}, color, 60.f * i + 50);
    Flat(eng::SpriteShape::RoundedBox, tip, {r * 0.55f, r * 0.18f}, color, 60.f * i - 50);
  }
  Detail(eng::SpriteShape::Circle, at, {r * 0.4f, r * 0.4f}, Lighter(color, 0.6f));
}

eng::Canvas IconPainter::Paint() const {
  eng::Canvas canvas(width, height);
  const float unit = static_cast<float>(height) / 160.f;
  const float outline = kOutline * unit, seam = kSeam * unit;
  // Every icon fills its picture the same way: the drawing is scaled and centred so that its
  // silhouette, outline included, ends a little inside the edge, whatever size it was drawn at.
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  for (const Part& p : parts) {
    const float rad = p.turn * std::numbers::pi_v<float> / 180.f;
    const float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
    const float ex = (c * p.size.x + s * p.size.y) * 0.5f, ey = (s * p.size.x + c * p.size.y) * 0.5f;
    left = std::min(left, p.at.x - ex), right = std::max(right, p.at.x + ex);
    bottom = std::min(bottom, p.at.y - ey), top = std::max(top, p.at.y + ey);
  }
  if (parts.empty()) return canvas;
  const float room = kMargin * unit + outline;
  const float fit =
      std::min((width - 2 * room) / std::max(right - left, 1.f), (height - 2 * room) / std::max(top - bottom, 1.f));
  const eng::Vec2 middle{(left + right) * 0.5f, (bottom + top) * 0.5f};
  auto place = [&](const Part& p) { return eng::Vec2{(p.at.x - middle.x) * fit, (p.at.y - middle.y) * fit}; };
  const auto size = [&](const Part& p) { return eng::Vec2{p.size.x * fit, p.size.y * fit}; };
  for (const Part& p : parts) {
    if (p.kind != Kind::Detail) canvas.Fill(p.shape, place(p), size(p), eng::Palette::Outline, p.turn, outline);
  }
  for (const Part& p : parts) {
    if (p.kind == Kind::Body) canvas.Fill(p.shape, place(p), size(p), eng::Palette::Outline, p.turn, seam);
    canvas.Fill(p.shape, place(p), size(p), p.color, p.turn);
  }
  return canvas;
}

eng::Color IconPainter::Darker(eng::Color c, float f) { return eng::Color::Lerp(c, eng::Color(0, 0, 0, c.a), f); }

eng::Color IconPainter::Lighter(eng::Color c, float f) { return eng::Color::Lerp(c, eng::Color(1, 1, 1, c.a), f); }

}  // namespace game
