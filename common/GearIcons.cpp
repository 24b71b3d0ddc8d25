// The off-hands' signs and the skins' heads, on 160x160 pictures: each off-hand by what it does
// (a shield, a bomb, a snowflake, a ring of shots, a cross), each skin's head as the match draws
// it, looking right.
#include "common/GearIcons.h"

#include <cmath>
#include <numbers>

#include "platform/render/Palette.h"

namespace game {
namespace {

using eng::Color;
using eng::Palette;
using S = eng::SpriteShape;
using P = IconPainter;
// Draws the off-hand and skin icons, one plain function for each, by laying parts on the painter
// it is handed. Laying only queues them: IconPainter::Paint later outlines the silhouette and
// fills the parts in the order laid, so a later part covers an earlier one. Coordinates need only
// agree within one drawing, as Paint scales and centres the whole. The table at the end ties each
// function to its name.
constexpr Color kWood = P::kWood, kShine = P::kShine, kInk = Palette::Outline;

void Shield(P& p) {
  const Color blue = Palette::PlayerBlue;
  // The box (y -20 to 64) and the half-turned triangle (y -72 to 4) overlap by 24 and are both
  // Flat, so they fuse; Body parts would show a seam across the shield.
  p.Flat(S::RoundedBox, {0, 22}, {112, 84}, blue);
  p.Flat(S::Triangle, {0, -34}, {112, 76}, blue, 180);
  p.Detail(S::RoundedBox, {0, 22}, {80, 60}, P::Lighter(blue, 0.3f));
  p.Detail(S::Triangle, {0, -24}, {80, 54}, P::Lighter(blue, 0.3f), 180);
  p.Detail(S::RoundedBox, {0, 4}, {16, 110}, Palette::AccentYellow);
  p.Detail(S::RoundedBox, {0, 26}, {80, 16}, Palette::AccentYellow);
}

void Bomb(P& p) {
  const Color shell{0.22f, 0.24f, 0.30f};
  // Laid first so that the shell, then the collar, hide its lower end.
  p.Body(S::Capsule, {34, 38}, {40, 12}, kWood, 50);
  p.Body(S::Circle, {-8, -10}, {110, 110}, shell);
  p.Body(S::RoundedBox, {24, 28}, {34, 26}, P::Lighter(shell, 0.2f), -40);
  p.Detail(S::Circle, {-30, 12}, {28, 22}, kShine);
  p.Body(S::Triangle, {52, 60}, {30, 34}, Palette::EnemyOrange, 20);
  p.Body(S::Triangle, {52, 60}, {30, 34}, Palette::EnemyOrange, 200);
  p.Detail(S::Circle, {52, 60}, {16, 16}, Palette::AccentYellow);
}

void IceStorm(P& p) { p.Snowflake({0, 0}, 66, Color{0.55f, 0.85f, 1}); }

void RingShot(P& p) {
  const Color gold = Palette::AccentYellow;
  p.Body(S::Ring, {0, 0}, {104, 104}, Palette::EnemyOrange);
  for (int i = 0; i < 8; ++i) {
    // One angle gives both place and turn, so each capsule points outward: i = 2 gives 90 degrees,
    // centre (0, 60), upright. It spans radius 42 to 78, crossing the ring's outer edge at 52.
    const float deg = 45.f * i, a = deg * std::numbers::pi_v<float> / 180.f;
    p.Body(S::Capsule, {std::cos(a) * 60, std::sin(a) * 60}, {36, 18}, gold, deg);
  }
  p.Body(S::Circle, {0, 0}, {40, 40}, gold);
  p.Detail(S::Circle, {-6, 6}, {14, 14}, kShine);
}

void Medic(P& p) {
  p.Body(S::Circle, {0, 0}, {136, 136}, Palette::UIText);
  // Both bars are Flat, or the second would cut a seam across the first where they cross.
  p.Flat(S::RoundedBox, {0, 0}, {96, 34}, Palette::HealthGreen);
  p.Flat(S::RoundedBox, {0, 0}, {34, 96}, Palette::HealthGreen);
  p.Detail(S::RoundedBox, {0, 0}, {80, 10}, P::Lighter(Palette::HealthGreen, 0.4f));
}

// Skins: the head as the match draws it, looking right.
void Eyes(P& p, S shape, eng::Vec2 size, Color color, float y = 6, float turn = 0) {
  // The centres, -4 and 30, average 13, right of the head's middle, which makes the face look
  // right.
  p.Detail(shape, {-4, y}, size, color, turn);
  p.Detail(shape, {30, y}, size, color, turn);
}

void Classic(P& p) {
  p.Body(S::Circle, {0, 0}, {132, 132}, Color::White());
  Eyes(p, S::Circle, {16, 22}, P::Rgb(34, 34, 51));
  p.Detail(S::Capsule, {14, -22}, {28, 10}, P::Rgb(34, 34, 51));
}

void Knight(P& p) {
  const Color steel = P::Rgb(176, 190, 204);
  p.Body(S::Capsule, {-48, 52}, {56, 22}, Palette::EnemyRed, 60);
  p.Body(S::RoundedBox, {0, -4}, {126, 130}, steel);
  p.Detail(S::RoundedBox, {14, 10}, {92, 18}, kInk);
  p.Detail(S::RoundedBox, {24, -28}, {8, 40}, P::Darker(steel, 0.3f));
  p.Detail(S::RoundedBox, {-40, -4}, {10, 100}, kShine);
}

void Ninja(P& p) {
  const Color cloth = P::Rgb(60, 64, 84);
  p.Body(S::Capsule, {-62, 26}, {50, 16}, Palette::EnemyRed, -20);
  p.Body(S::Capsule, {-60, 10}, {44, 14}, Palette::EnemyRed, -40);
  p.Body(S::Circle, {0, 0}, {132, 132}, cloth);
  p.Detail(S::RoundedBox, {0, 36}, {130, 18}, Palette::EnemyRed);
  p.Detail(S::Capsule, {14, 6}, {96, 30}, P::Rgb(235, 225, 210));
  Eyes(p, S::Circle, {14, 16}, kInk);
}

void Robot(P& p) {
  const Color yellow = P::Rgb(255, 209, 31);
  p.Body(S::Square, {6, 56}, {8, 30}, P::Rgb(60, 60, 72));
  p.Body(S::Circle, {6, 68}, {20, 20}, P::Rgb(255, 70, 60));
  p.Body(S::Square, {0, -12}, {112, 112}, yellow);
  // Height 0 replaces the default 6 because this head's centre is lower, at y -12.
  Eyes(p, S::Square, {22, 22}, P::Rgb(60, 220, 255), 0);
  p.Detail(S::RoundedBox, {14, -40}, {60, 14}, P::Rgb(60, 60, 72));
  p.Detail(S::RoundedBox, {-40, -12}, {10, 90}, kShine);
}

void Pumpkin(P& p) {
  const Color orange = P::Rgb(255, 140, 26), dark = P::Rgb(70, 32, 8);
  p.Body(S::Square, {-2, 58}, {14, 28}, P::Rgb(78, 140, 44), -8);
  p.Body(S::Capsule, {16, 66}, {30, 14}, P::Rgb(98, 170, 56), 25);
  // The lobes overlap only between x -26 and 26, which the middle part (-46 to 46) covers; its
  // seam then draws the two ribs.
  p.Flat(S::Circle, {-24, -6}, {100, 112}, P::Darker(orange, 0.1f));
  p.Flat(S::Circle, {24, -6}, {100, 112}, P::Darker(orange, 0.1f));
  p.Body(S::Circle, {0, -6}, {92, 118}, orange);
  Eyes(p, S::Triangle, {24, 22}, dark, 10);
  p.Detail(S::Capsule, {12, -30}, {56, 16}, dark);
}

void Alien(P& p) {
  const Color green = P::Rgb(124, 214, 92);
  // A 20 degree tilt carries the stalk's upper end to about (-28, 76), the centre of its knob; the
  // other stalk mirrors this to (36, 76).
  p.Body(S::RoundedBox, {-22, 60}, {6, 34}, P::Darker(green, 0.3f), 20);
  p.Body(S::RoundedBox, {30, 60}, {6, 34}, P::Darker(green, 0.3f), -20);
  p.Body(S::Circle, {-28, 76}, {16, 16}, green);
  p.Body(S::Circle, {36, 76}, {16, 16}, green);
  p.Body(S::Circle, {0, -6}, {116, 128}, green);
  p.Detail(S::Capsule, {-8, 4}, {40, 22}, kInk, -30);
  p.Detail(S::Capsule, {36, 4}, {40, 22}, kInk, 30);
  p.Detail(S::Circle, {-14, 10}, {8, 8}, Color::White());
  p.Detail(S::Circle, {30, 10}, {8, 8}, Color::White());
}

// False asks for the square 160x160 picture. Lookup takes the first row with a matching name, so
// names must be unique across the guns and rewards too.
const IconDrawing kGear[] = {
    {"offhand_block", false, Shield},  {"offhand_bombard", false, Bomb}, {"offhand_ice_storm", false, IceStorm},
    {"offhand_ring", false, RingShot}, {"offhand_medic", false, Medic},  {"skin_classic", false, Classic},
    {"skin_knight", false, Knight},    {"skin_ninja", false, Ninja},     {"skin_robot", false, Robot},
    {"skin_pumpkin", false, Pumpkin},  {"skin_alien", false, Alien},
};

}  // namespace

std::span<const IconDrawing> GearIcons::Drawings() { return kGear; }

}  // namespace game
