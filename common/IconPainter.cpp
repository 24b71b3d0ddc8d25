// Painting icon parts in the house style.
#include "common/IconPainter.h"

#include <cmath>
#include <numbers>

#include "platform/render/Canvas.h"
#include "platform/render/Palette.h"

namespace game {
namespace {

// Widths in pixels of a 160-pixel-high icon: shown 60 to 220 pixels across, the outline stays
// between 3 and 9 pixels on screen and the seams visible but quiet.
constexpr float kOutline = 7;
constexpr float kSeam = 2.5f;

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

eng::Sprite IconPainter::Paint(std::string_view name) const {
  eng::Canvas canvas(width, height);
  const float scale = static_cast<float>(height) / 160.f;
  for (const Part& p : parts) {
    if (p.kind != Kind::Detail) canvas.Fill(p.shape, p.at, p.size, eng::Palette::Outline, p.turn, kOutline * scale);
  }
  for (const Part& p : parts) {
    if (p.kind == Kind::Body) canvas.Fill(p.shape, p.at, p.size, eng::Palette::Outline, p.turn, kSeam * scale);
    canvas.Fill(p.shape, p.at, p.size, p.color, p.turn);
  }
  return canvas.ToSprite(name);
}

eng::Color IconPainter::Darker(eng::Color c, float f) { return eng::Color::Lerp(c, eng::Color(0, 0, 0, c.a), f); }

eng::Color IconPainter::Lighter(eng::Color c, float f) { return eng::Color::Lerp(c, eng::Color(1, 1, 1, c.a), f); }

}  // namespace game
