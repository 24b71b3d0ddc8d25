// Each icon's drawing. Guns point right on a 320x160 picture, muzzle at the right; off-hands and
// skins sit on 160x160. Colours follow each item's look in the match (the gun's body and accent,
// the skin's head), so the shop shows what the fight will show.
#include "common/IconArt.h"

#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <string>

#include "common/IconPainter.h"
#include "platform/render/Palette.h"

namespace game {
namespace {

using eng::Color;
using eng::Palette;
using S = eng::SpriteShape;
using P = IconPainter;

constexpr Color kWood{0.55f, 0.33f, 0.18f};
constexpr Color kSteel{0.62f, 0.65f, 0.70f};
constexpr Color kInk = Palette::Outline;
constexpr Color kShine{1, 1, 1, 0.35f};

Color Rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f}; }

// A grip leaning back under the frame, with its trigger guard.
void Grip(P& p, eng::Vec2 at, Color color, float lean = -14) {
  p.Body(S::Ring, {at.x + 30, at.y + 18}, {40, 40}, P::Darker(color, 0.2f));
  p.Flat(S::RoundedBox, at, {38, 78}, color, lean);
}

void Pistol(P& p) {
  const Color metal{0.38f, 0.41f, 0.46f}, gold{0.95f, 0.75f, 0.2f};
  Grip(p, {-70, -36}, P::Darker(metal, 0.1f));
  p.Body(S::RoundedBox, {-10, -2}, {170, 34}, P::Darker(metal, 0.15f));
  p.Body(S::RoundedBox, {5, 26}, {230, 44}, metal);
  p.Body(S::Square, {114, 50}, {12, 12}, metal);
  p.Body(S::Square, {-100, 52}, {16, 10}, metal);
  for (int i = 0; i < 4; ++i) p.Detail(S::RoundedBox, {-80.f + i * 12, 26}, {5, 28}, P::Darker(metal, 0.45f));
  p.Detail(S::RoundedBox, {40, 34}, {110, 8}, gold);
  p.Detail(S::RoundedBox, {5, 42}, {200, 5}, kShine);
}

void Revolver(P& p) {
  const Color wood{0.45f, 0.30f, 0.20f}, silver{0.80f, 0.82f, 0.86f};
  p.Body(S::Ring, {-30, -16}, {40, 40}, P::Darker(silver, 0.3f));
  p.Flat(S::RoundedBox, {-92, -34}, {44, 84}, wood, -28);
  p.Body(S::RoundedBox, {-55, 10}, {80, 42}, P::Darker(silver, 0.25f));
  p.Body(S::Triangle, {-96, 38}, {22, 26}, P::Darker(silver, 0.4f), 30);
  p.Body(S::RoundedBox, {60, 22}, {190, 26}, silver);
  p.Body(S::Square, {148, 40}, {10, 12}, silver);
  p.Body(S::RoundedBox, {-14, 14}, {66, 54}, P::Darker(silver, 0.1f));
  for (int i = 0; i < 3; ++i) p.Detail(S::Capsule, {-14, -4.f + i * 18}, {46, 9}, P::Darker(silver, 0.45f));
  p.Detail(S::RoundedBox, {60, 28}, {170, 6}, kShine);
  p.Detail(S::Circle, {-92, -52}, {12, 12}, Palette::AccentYellow);
}

void BurstRifle(P& p) {
  const Color green{0.20f, 0.35f, 0.20f}, lime{0.6f, 1, 0.4f};
  p.Body(S::RoundedBox, {-124, 0}, {64, 52}, P::Darker(green, 0.2f), 6);
  p.Flat(S::RoundedBox, {-66, -34}, {28, 54}, P::Darker(green, 0.3f), -16);
  p.Body(S::RoundedBox, {-10, -38}, {32, 66}, P::Darker(green, 0.35f), 14);
  p.Body(S::RoundedBox, {108, 14}, {100, 14}, P::Darker(green, 0.45f));
  p.Body(S::RoundedBox, {-30, 10}, {170, 40}, green);
  p.Body(S::RoundedBox, {76, 8}, {80, 30}, P::Lighter(green, 0.15f));
  p.Body(S::RoundedBox, {-40, 40}, {70, 14}, P::Darker(green, 0.3f));
  p.Body(S::Square, {150, 24}, {10, 18}, P::Darker(green, 0.45f));
  for (int i = 0; i < 3; ++i) p.Detail(S::Circle, {-60.f + i * 26, 10}, {16, 16}, lime);
  p.Detail(S::RoundedBox, {76, 8}, {60, 5}, P::Darker(green, 0.4f));
}

void Shotgun(P& p) {
  const Color red{0.50f, 0.20f, 0.15f}, orange{0.95f, 0.5f, 0.2f};
  p.Body(S::RoundedBox, {-118, -6}, {84, 46}, kWood, 10);
  p.Flat(S::RoundedBox, {-78, -32}, {30, 50}, kWood, -12);
  p.Body(S::RoundedBox, {46, 24}, {210, 24}, P::Darker(red, 0.45f));
  p.Body(S::RoundedBox, {40, 2}, {180, 16}, P::Darker(red, 0.55f));
  p.Body(S::RoundedBox, {-52, 12}, {80, 46}, red);
  p.Body(S::RoundedBox, {62, 0}, {72, 30}, P::Lighter(kWood, 0.1f));
  for (int i = 0; i < 3; ++i) p.Detail(S::RoundedBox, {42.f + i * 20, 0}, {6, 22}, P::Darker(kWood, 0.4f));
  p.Detail(S::Capsule, {-116, -2}, {34, 14}, orange, 10);
  p.Detail(S::Capsule, {-112, -20}, {34, 14}, orange, 10);
  p.Detail(S::RoundedBox, {46, 30}, {190, 5}, kShine);
}

void Sniper(P& p) {
  const Color navy{0.26f, 0.34f, 0.48f}, cyan{0.4f, 0.9f, 1};
  p.Body(S::RoundedBox, {60, -30}, {6, 56}, kInk, 25);
  p.Body(S::RoundedBox, {76, -30}, {6, 56}, kInk, -25);
  p.Body(S::RoundedBox, {-122, -6}, {72, 44}, P::Darker(navy, 0.1f), 8);
  p.Flat(S::RoundedBox, {-74, -32}, {26, 46}, navy, -16);
  p.Body(S::RoundedBox, {64, 2}, {170, 12}, P::Darker(navy, 0.3f));
  p.Body(S::RoundedBox, {140, 2}, {22, 22}, P::Darker(navy, 0.45f));
  p.Body(S::RoundedBox, {-40, 2}, {130, 30}, navy);
  p.Body(S::Square, {-56, 22}, {8, 22}, kInk);
  p.Body(S::Square, {-10, 22}, {8, 22}, kInk);
  p.Body(S::Capsule, {-32, 40}, {112, 26}, P::Darker(navy, 0.35f));
  p.Body(S::RoundedBox, {26, 40}, {16, 32}, P::Darker(navy, 0.2f));
  p.Detail(S::Circle, {27, 40}, {10, 22}, cyan);
  p.Detail(S::Circle, {-122, -4}, {22, 14}, P::Darker(navy, 0.5f));
  p.Detail(S::RoundedBox, {-32, 46}, {80, 5}, kShine);
}

void Gatling(P& p) {
  const Color grey{0.30f, 0.30f, 0.32f}, belt{1, 0.95f, 0.5f};
  p.Body(S::Circle, {-64, -38}, {62, 62}, P::Darker(grey, 0.2f));
  for (int i = 0; i < 5; ++i) p.Detail(S::Capsule, {-88.f + i * 12, -40}, {18, 9}, belt, 90);
  p.Body(S::RoundedBox, {-118, 2}, {30, 58}, P::Darker(grey, 0.3f), -10);
  for (int i = 0; i < 3; ++i) p.Body(S::RoundedBox, {78, 24.f - i * 16}, {156, 14}, P::Lighter(grey, 0.25f));
  p.Body(S::RoundedBox, {60, 8}, {18, 58}, P::Darker(grey, 0.2f));
  p.Body(S::RoundedBox, {140, 8}, {14, 54}, P::Darker(grey, 0.2f));
  p.Body(S::RoundedBox, {-40, 8}, {110, 72}, grey);
  p.Body(S::Capsule, {-40, 54}, {60, 18}, P::Darker(grey, 0.35f));
  p.Detail(S::Circle, {-40, 8}, {30, 30}, belt);
  p.Detail(S::Circle, {-40, 8}, {14, 14}, P::Darker(grey, 0.4f));
}

void Bouncer(P& p) {
  const Color purple{0.35f, 0.15f, 0.45f}, pink{0.9f, 0.4f, 1};
  Grip(p, {-64, -40}, P::Darker(purple, 0.2f));
  p.Body(S::RoundedBox, {30, 10}, {90, 46}, P::Lighter(purple, 0.2f));
  for (int i = 0; i < 3; ++i) p.Detail(S::RoundedBox, {8.f + i * 22, 10}, {8, 40}, P::Darker(purple, 0.3f));
  p.Body(S::RoundedBox, {-50, 10}, {120, 64}, purple);
  p.Body(S::Circle, {-50, 10}, {34, 34}, pink);
  p.Body(S::Circle, {114, 16}, {62, 62}, pink);
  p.Detail(S::Circle, {104, 28}, {20, 16}, kShine);
  p.Detail(S::Capsule, {-84, 32}, {40, 8}, kShine);
}

void Driller(P& p) {
  const Color body{0.50f, 0.45f, 0.20f}, steel{0.75f, 0.75f, 0.80f};
  Grip(p, {-76, -40}, P::Darker(body, 0.3f));
  p.Body(S::Triangle, {92, 8}, {70, 116}, steel, -90);
  for (int i = 0; i < 4; ++i)
    p.Detail(S::RoundedBox, {60.f + i * 22, 8}, {6, 56.f - i * 13}, P::Darker(steel, 0.4f), -22);
  p.Body(S::RoundedBox, {34, 8}, {22, 76}, P::Darker(steel, 0.25f));
  p.Body(S::RoundedBox, {-46, 8}, {120, 60}, body);
  p.Body(S::RoundedBox, {-46, 48}, {70, 18}, P::Darker(body, 0.3f));
  for (int i = 0; i < 3; ++i) p.Detail(S::RoundedBox, {-78.f + i * 30, 2}, {12, 40}, P::Darker(body, 0.5f), -30);
}

void Mortar(P& p) {
  const Color olive{0.30f, 0.35f, 0.25f}, red{0.85f, 0.3f, 0.2f};
  p.Body(S::RoundedBox, {-40, -64}, {150, 18}, P::Darker(olive, 0.3f));
  p.Body(S::RoundedBox, {20, -40}, {8, 66}, kInk, -24);
  p.Body(S::RoundedBox, {-10, -4}, {210, 46}, olive, 32);
  p.Body(S::RoundedBox, {76, 50}, {22, 58}, P::Darker(olive, 0.25f), 32);
  p.Body(S::RoundedBox, {-28, -14}, {16, 54}, P::Darker(olive, 0.25f), 32);
  p.Detail(S::RoundedBox, {-4, 8}, {150, 6}, kShine, 32);
  p.Body(S::Capsule, {126, 56}, {44, 24}, red, 32);
  p.Body(S::Triangle, {104, 42}, {18, 16}, P::Darker(red, 0.3f), 122);
}

void DoubleBarrel(P& p) {
  const Color dark{0.28f, 0.28f, 0.34f}, red{1, 0.3f, 0.4f};
  p.Body(S::RoundedBox, {-112, -10}, {100, 44}, kWood, 12);
  p.Flat(S::RoundedBox, {-64, -30}, {28, 48}, kWood, -12);
  p.Body(S::RoundedBox, {54, 28}, {200, 18}, P::Lighter(dark, 0.15f));
  p.Body(S::RoundedBox, {54, 8}, {200, 18}, P::Lighter(dark, 0.15f));
  p.Body(S::RoundedBox, {-40, 16}, {70, 44}, dark);
  p.Body(S::Circle, {-40, 16}, {16, 16}, P::Darker(dark, 0.5f));
  p.Detail(S::RoundedBox, {-40, -2}, {54, 6}, red);
  p.Detail(S::RoundedBox, {-40, 34}, {54, 6}, red);
  p.Detail(S::RoundedBox, {64, 32}, {170, 4}, kShine);
  p.Detail(S::RoundedBox, {64, 12}, {170, 4}, kShine);
}

void Snowflake(P& p, eng::Vec2 at, float r, Color color) {
  for (int i = 0; i < 3; ++i) p.Flat(S::RoundedBox, at, {r * 2, r * 0.22f}, color, 60.f * i);
  for (int i = 0; i < 6; ++i) {
    const float a = 60.f * i * std::numbers::pi_v<float> / 180.f;
    const eng::Vec2 tip{at.x + std::cos(a) * r * 0.62f, at.y + std::sin(a) * r * 0.62f};
    p.Flat(S::RoundedBox, tip, {r * 0.55f, r * 0.18f}, color, 60.f * i + 50);
    p.Flat(S::RoundedBox, tip, {r * 0.55f, r * 0.18f}, color, 60.f * i - 50);
  }
  p.Detail(S::Circle, at, {r * 0.4f, r * 0.4f}, P::Lighter(color, 0.6f));
}

void FrostGun(P& p) {
  const Color blue{0.20f, 0.40f, 0.60f}, ice{0.75f, 0.95f, 1};
  Grip(p, {-68, -40}, P::Darker(blue, 0.3f));
  p.Body(S::RoundedBox, {56, 6}, {90, 24}, P::Darker(blue, 0.2f));
  p.Body(S::RoundedBox, {-40, 6}, {130, 50}, blue);
  p.Body(S::Capsule, {-44, 44}, {96, 32}, ice);
  p.Detail(S::Capsule, {-52, 50}, {60, 10}, kShine);
  for (int i = 0; i < 3; ++i) p.Detail(S::RoundedBox, {-72.f + i * 28, 4}, {14, 14}, ice, 45);
  Snowflake(p, {122, 6}, 32, ice);
}

void Destroyer(P& p) {
  const Color black{0.22f, 0.20f, 0.24f}, red{1, 0.2f, 0.1f};
  p.Flat(S::RoundedBox, {-44, -44}, {34, 60}, black, -14);
  p.Body(S::RoundedBox, {40, -22}, {200, 26}, P::Lighter(black, 0.15f));
  p.Body(S::RoundedBox, {14, 18}, {260, 62}, black);
  p.Body(S::RoundedBox, {140, 18}, {22, 74}, P::Lighter(black, 0.2f));
  p.Body(S::Triangle, {-40, 58}, {26, 22}, P::Lighter(black, 0.2f));
  p.Body(S::Triangle, {0, 58}, {26, 22}, P::Lighter(black, 0.2f));
  p.Body(S::Triangle, {40, 58}, {26, 22}, P::Lighter(black, 0.2f));
  p.Detail(S::RoundedBox, {-80, 18}, {12, 50}, red);
  p.Detail(S::RoundedBox, {-60, 18}, {12, 50}, red);
  p.Detail(S::Circle, {40, 18}, {36, 36}, red);
  p.Detail(S::Circle, {40, 18}, {16, 16}, Palette::AccentYellow);
  p.Detail(S::Circle, {140, 18}, {12, 52}, red);
}

// Off-hands.
void Shield(P& p) {
  const Color blue = Palette::PlayerBlue;
  p.Flat(S::RoundedBox, {0, 22}, {112, 84}, blue);
  p.Flat(S::Triangle, {0, -34}, {112, 76}, blue, 180);
  p.Detail(S::RoundedBox, {0, 22}, {80, 60}, P::Lighter(blue, 0.3f));
  p.Detail(S::Triangle, {0, -24}, {80, 54}, P::Lighter(blue, 0.3f), 180);
  p.Detail(S::RoundedBox, {0, 4}, {16, 110}, Palette::AccentYellow);
  p.Detail(S::RoundedBox, {0, 26}, {80, 16}, Palette::AccentYellow);
}

void Bomb(P& p) {
  const Color shell{0.22f, 0.24f, 0.30f};
  p.Body(S::Capsule, {34, 38}, {40, 12}, kWood, 50);
  p.Body(S::Circle, {-8, -10}, {110, 110}, shell);
  p.Body(S::RoundedBox, {24, 28}, {34, 26}, P::Lighter(shell, 0.2f), -40);
  p.Detail(S::Circle, {-30, 12}, {28, 22}, kShine);
  p.Body(S::Triangle, {52, 60}, {30, 34}, Palette::EnemyOrange, 20);
  p.Body(S::Triangle, {52, 60}, {30, 34}, Palette::EnemyOrange, 200);
  p.Detail(S::Circle, {52, 60}, {16, 16}, Palette::AccentYellow);
}

void IceStorm(P& p) { Snowflake(p, {0, 0}, 66, Color{0.55f, 0.85f, 1}); }

void RingShot(P& p) {
  const Color gold = Palette::AccentYellow;
  p.Body(S::Ring, {0, 0}, {104, 104}, Palette::EnemyOrange);
  for (int i = 0; i < 8; ++i) {
    const float deg = 45.f * i, a = deg * std::numbers::pi_v<float> / 180.f;
    p.Body(S::Capsule, {std::cos(a) * 60, std::sin(a) * 60}, {36, 18}, gold, deg);
  }
  p.Body(S::Circle, {0, 0}, {40, 40}, gold);
  p.Detail(S::Circle, {-6, 6}, {14, 14}, kShine);
}

void Medic(P& p) {
  p.Body(S::Circle, {0, 0}, {136, 136}, Palette::UIText);
  p.Flat(S::RoundedBox, {0, 0}, {96, 34}, Palette::HealthGreen);
  p.Flat(S::RoundedBox, {0, 0}, {34, 96}, Palette::HealthGreen);
  p.Detail(S::RoundedBox, {0, 0}, {80, 10}, P::Lighter(Palette::HealthGreen, 0.4f));
}

// Skins: the head as the match draws it, looking right.
void Eyes(P& p, S shape, eng::Vec2 size, Color color, float y = 6, float turn = 0) {
  p.Detail(shape, {-4, y}, size, color, turn);
  p.Detail(shape, {30, y}, size, color, turn);
}

void Classic(P& p) {
  p.Body(S::Circle, {0, 0}, {132, 132}, Color::White());
  Eyes(p, S::Circle, {16, 22}, Rgb(34, 34, 51));
  p.Detail(S::Capsule, {14, -22}, {28, 10}, Rgb(34, 34, 51));
}

void Knight(P& p) {
  const Color steel = Rgb(176, 190, 204);
  p.Body(S::Capsule, {-48, 52}, {56, 22}, Palette::EnemyRed, 60);
  p.Body(S::RoundedBox, {0, -4}, {126, 130}, steel);
  p.Detail(S::RoundedBox, {14, 10}, {92, 18}, kInk);
  p.Detail(S::RoundedBox, {24, -28}, {8, 40}, P::Darker(steel, 0.3f));
  p.Detail(S::RoundedBox, {-40, -4}, {10, 100}, kShine);
}

void Ninja(P& p) {
  const Color cloth = Rgb(60, 64, 84);
  p.Body(S::Capsule, {-62, 26}, {50, 16}, Palette::EnemyRed, -20);
  p.Body(S::Capsule, {-60, 10}, {44, 14}, Palette::EnemyRed, -40);
  p.Body(S::Circle, {0, 0}, {132, 132}, cloth);
  p.Detail(S::RoundedBox, {0, 36}, {130, 18}, Palette::EnemyRed);
  p.Detail(S::Capsule, {14, 6}, {96, 30}, Rgb(235, 225, 210));
  Eyes(p, S::Circle, {14, 16}, kInk);
}

void Robot(P& p) {
  const Color yellow = Rgb(255, 209, 31);
  p.Body(S::Square, {6, 56}, {8, 30}, Rgb(60, 60, 72));
  p.Body(S::Circle, {6, 68}, {20, 20}, Rgb(255, 70, 60));
  p.Body(S::Square, {0, -12}, {112, 112}, yellow);
  Eyes(p, S::Square, {22, 22}, Rgb(60, 220, 255), 0);
  p.Detail(S::RoundedBox, {14, -40}, {60, 14}, Rgb(60, 60, 72));
  p.Detail(S::RoundedBox, {-40, -12}, {10, 90}, kShine);
}

void Pumpkin(P& p) {
  const Color orange = Rgb(255, 140, 26), dark = Rgb(70, 32, 8);
  p.Body(S::Square, {-2, 58}, {14, 28}, Rgb(78, 140, 44), -8);
  p.Body(S::Capsule, {16, 66}, {30, 14}, Rgb(98, 170, 56), 25);
  p.Flat(S::Circle, {-24, -6}, {100, 112}, P::Darker(orange, 0.1f));
  p.Flat(S::Circle, {24, -6}, {100, 112}, P::Darker(orange, 0.1f));
  p.Body(S::Circle, {0, -6}, {92, 118}, orange);
  Eyes(p, S::Triangle, {24, 22}, dark, 10);
  p.Detail(S::Capsule, {12, -30}, {56, 16}, dark);
}

void Alien(P& p) {
  const Color green = Rgb(124, 214, 92);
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

struct Entry {
  std::string_view name;
  bool gun;  // 2:1 rather than square
  void (*draw)(P&);
};

const Entry kIcons[] = {
    {"weapon_0", true, Pistol},        {"weapon_1", true, Revolver},     {"weapon_2", true, BurstRifle},
    {"weapon_3", true, Shotgun},       {"weapon_4", true, Sniper},       {"weapon_5", true, Gatling},
    {"weapon_6", true, Bouncer},       {"weapon_7", true, Driller},      {"weapon_8", true, Mortar},
    {"weapon_9", true, DoubleBarrel},  {"weapon_10", true, FrostGun},    {"weapon_11", true, Destroyer},
    {"offhand_block", false, Shield},  {"offhand_bombard", false, Bomb}, {"offhand_ice_storm", false, IceStorm},
    {"offhand_ring", false, RingShot}, {"offhand_medic", false, Medic},  {"skin_classic", false, Classic},
    {"skin_knight", false, Knight},    {"skin_ninja", false, Ninja},     {"skin_robot", false, Robot},
    {"skin_pumpkin", false, Pumpkin},  {"skin_alien", false, Alien},
};

const Entry* Find(std::string_view name) {
  for (const Entry& e : kIcons)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace

eng::Sprite IconArt::Get(std::string_view name) {
  const Entry* e = Find(name);
  if (!e) return {};
  // Painting takes a few milliseconds an icon: once each, on first use, for the whole run.
  static std::mutex mutex;
  static std::map<std::string_view, eng::Sprite> painted;
  std::lock_guard lock(mutex);
  auto it = painted.find(e->name);
  if (it != painted.end()) return it->second;
  IconPainter painter(e->gun ? 320 : 160, 160);
  e->draw(painter);
  return painted[e->name] = painter.Paint("icon/" + std::string(e->name));
}

bool IconArt::Has(std::string_view name) { return Find(name) != nullptr; }

std::vector<std::string_view> IconArt::Names() {
  std::vector<std::string_view> names;
  for (const Entry& e : kIcons) names.push_back(e.name);
  return names;
}

}  // namespace game
