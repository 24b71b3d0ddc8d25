// The icons around the fight, on 160x160 pictures: the talents, the two currencies, the wheel's
// gift and the daily missions, each a single object that says what it counts.
#include "common/RewardIcons.h"

#include <cmath>
#include <numbers>

#include "platform/render/Palette.h"

namespace game {
namespace {

using eng::Color;
using eng::Palette;
using S = eng::SpriteShape;
using P = IconPainter;
// Paints each reward picture as a stack of plain shapes around the origin, with y upward, about 80
// units to each edge and turns in degrees counter-clockwise. Drawings hands out the kRewards
// table, which pairs a name with a function that paints onto the IconPainter it is given. The
// small helpers scale a heart, coin, star or arrow from one width, so several pictures can reuse
// them. The functions keep no state and can run in any order, but within one the calls go from
// back to front, since later shapes cover earlier ones.
constexpr Color kShine = P::kShine, kInk = Palette::Outline;
constexpr Color kGold{1.00f, 0.80f, 0.15f};
constexpr Color kGem{0.35f, 0.85f, 1.00f};
constexpr Color kSteel{0.72f, 0.76f, 0.82f};

// For cos and sin only; the painter's own turn argument takes degrees.
float Rad(float deg) { return deg * std::numbers::pi_v<float> / 180.f; }

// w is the full width: each lobe's centre is 0.22w out with a radius of 0.28w, so the pair reaches
// 0.5w either side. The triangle is turned over to make the point and is kept just narrower, at
// 0.98w.
void Heart(P& p, eng::Vec2 at, float w, Color color) {
  p.Flat(S::Circle, {at.x - w * 0.22f, at.y + w * 0.12f}, {w * 0.56f, w * 0.56f}, color);
  p.Flat(S::Circle, {at.x + w * 0.22f, at.y + w * 0.12f}, {w * 0.56f, w * 0.56f}, color);
  p.Flat(S::Triangle, {at.x, at.y - w * 0.2f}, {w * 0.98f, w * 0.62f}, color, 180);
  p.Detail(S::Circle, {at.x - w * 0.26f, at.y + w * 0.2f}, {w * 0.16f, w * 0.16f}, kShine);
}

// The face is 0.74 of the disc, which leaves a darker rim of 0.13d all round, about 17 units on
// the 132 coin.
void Coin(P& p, eng::Vec2 at, float d) {
  p.Body(S::Circle, at, {d, d}, P::Darker(kGold, 0.15f));
  p.Detail(S::Circle, at, {d * 0.74f, d * 0.74f}, kGold);
  p.Detail(S::RoundedBox, at, {d * 0.14f, d * 0.44f}, P::Darker(kGold, 0.3f));
  p.Detail(S::Circle, {at.x - d * 0.2f, at.y + d * 0.2f}, {d * 0.14f, d * 0.14f}, kShine);
}

// Two triangles, one upside down: a six-pointed star.
void Star(P& p, eng::Vec2 at, float w, Color color, Color middle) {
  // The two triangles shift 0.06w apart, so the star stands 0.98w high, about 133 for a width of
  // 136.
  p.Flat(S::Triangle, {at.x, at.y + w * 0.06f}, {w, w * 0.86f}, color);
  p.Flat(S::Triangle, {at.x, at.y - w * 0.06f}, {w, w * 0.86f}, color, 180);
  p.Detail(S::Circle, at, {w * 0.34f, w * 0.34f}, middle);
}

// Head and shaft overlap by a tenth of w so that no gap shows: at 120 the head starts at -9.6 and
// the shaft ends at 2.4. Together they stand 1.1w high, so w must stay well under the picture's
// size.
void UpArrow(P& p, eng::Vec2 at, float w, Color color) {
  p.Flat(S::Triangle, {at.x, at.y + w * 0.22f}, {w, w * 0.6f}, color);
  p.Flat(S::RoundedBox, {at.x, at.y - w * 0.28f}, {w * 0.42f, w * 0.6f}, color);
  p.Detail(S::RoundedBox, {at.x - w * 0.1f, at.y - w * 0.28f}, {w * 0.08f, w * 0.44f}, kShine);
}

// Talents.
void Health(P& p) { Heart(p, {0, -2}, 128, Palette::EnemyRed); }

void Damage(P& p) {
  p.Body(S::RoundedBox, {10, 10}, {26, 130}, kSteel, -45);
  // The highlight shares the blade's turn and lies on the same diagonal; change one and the other
  // has to follow.
  p.Detail(S::RoundedBox, {14, 14}, {6, 110}, P::Lighter(kSteel, 0.5f), -45);
  p.Body(S::Triangle, {54, 54}, {26, 26}, kSteel, -45);
  p.Body(S::RoundedBox, {-32, -32}, {70, 18}, kGold, 45);
  p.Body(S::RoundedBox, {-52, -52}, {18, 44}, P::kWood, 45);
  p.Body(S::Circle, {-64, -64}, {22, 22}, kGold);
}

void Speed(P& p) {
  const Color blue = P::Lighter(Palette::PlayerBlue, 0.25f);
  for (float x : {-24.f, 30.f}) {
    // Each pair of bars makes one chevron pointing right: tilted 40 degrees either way, their
    // right ends cross near y = 0 while the left ends spread to about 44 above and below.
    p.Flat(S::RoundedBox, {x, 20}, {74, 26}, blue, -40);
    p.Flat(S::RoundedBox, {x, -20}, {74, 26}, blue, 40);
  }
}

void Avoid(P& p) {
  const Color white = Palette::UIText;
  p.Body(S::Capsule, {6, 6}, {150, 56}, white, 45);
  p.Detail(S::RoundedBox, {0, 0}, {130, 6}, Palette::UITextDim, 45);
  for (int i = 0; i < 3; ++i) {
    // t steps along the capsule's diagonal, and the +10 and -8 push each mark to its lower right:
    // (-20, -38), (6, -12), (32, 14).
    const float t = -30.f + 26.f * i;
    p.Detail(S::RoundedBox, {t + 10, t - 8}, {5, 26}, Palette::UITextDim, 0);
  }
  p.Body(S::RoundedBox, {-58, -58}, {10, 40}, Palette::UITextDim, 45);
}

void SkillDamage(P& p) { Star(p, {0, 0}, 136, Color{0.72f, 0.45f, 1.0f}, Palette::AccentYellow); }

void Cooldown(P& p) {
  const Color glass{0.70f, 0.90f, 1.0f}, sand = kGold;
  // The glass halves are 60 high and centred 30 from the middle, so their points meet exactly at
  // the origin. The wooden bars start at 55 and hide the flat edges at 60.
  p.Flat(S::Triangle, {0, 30}, {96, 60}, glass, 180);
  p.Flat(S::Triangle, {0, -30}, {96, 60}, glass);
  p.Detail(S::Triangle, {0, 18}, {48, 30}, sand, 180);
  p.Detail(S::Triangle, {0, -40}, {70, 40}, sand);
  p.Body(S::RoundedBox, {0, 64}, {120, 18}, P::kWood);
  p.Body(S::RoundedBox, {0, -64}, {120, 18}, P::kWood);
}

void Critical(P& p) {
  const Color red = Palette::EnemyRed;
  p.Body(S::Ring, {0, 0}, {116, 116}, red);
  for (int i = 0; i < 4; ++i) {
    const float a = Rad(90.f * i);
    // The bar's turn matches its angle on the ring, so its long side points outward. It covers 35
    // to 77 units from the centre, crossing the ring and stopping just inside the picture.
    p.Body(S::RoundedBox, {std::cos(a) * 56, std::sin(a) * 56}, {42, 14}, red, 90.f * i);
  }
  p.Body(S::Circle, {0, 0}, {26, 26}, red);
}

void GoldBonus(P& p) {
  // Stacked from the bottom up at y = -50, -30 and -10. Each is 28 high, so it overlaps the one
  // below by 8, and the darkening falls from 0.3 to 0.1 towards the top.
  for (int i = 0; i < 3; ++i) p.Body(S::Capsule, {-22, -50.f + 20 * i}, {96, 28}, P::Darker(kGold, 0.1f * (3 - i)));
  Coin(p, {26, 18}, 96);
}

void Defense(P& p) {
  p.Body(S::Circle, {0, 0}, {136, 136}, P::Darker(kSteel, 0.15f));
  p.Detail(S::Ring, {0, 0}, {112, 112}, P::Lighter(kSteel, 0.3f));
  p.Body(S::Circle, {0, 0}, {46, 46}, kSteel);
  p.Detail(S::Circle, {-8, 8}, {14, 14}, kShine);
}

void Experience(P& p) {
  const Color ribbon = Palette::PlayerBlue;
  // The ribbon tails come first so that the medal hides their upper ends; the opposite turns
  // spread the lower ends apart.
  p.Body(S::RoundedBox, {-22, -44}, {30, 70}, ribbon, -20);
  p.Body(S::RoundedBox, {22, -44}, {30, 70}, P::Darker(ribbon, 0.2f), 20);
  p.Body(S::Circle, {0, 14}, {110, 110}, kGold);
  Star(p, {0, 12}, 60, P::Lighter(kGold, 0.5f), kGold);
}

// Currencies and the wheel's gift.
void Gold(P& p) { Coin(p, {0, 0}, 132); }

void Diamond(P& p) {
  p.Flat(S::Triangle, {0, -20}, {136, 88}, kGem, 180);
  p.Flat(S::Square, {0, 36}, {96, 32}, kGem);
  // A size applies before the turn: 36x32 turned by 90 stands 32 wide and 36 high. The left piece
  // thus spans -68 to -36, level with the lower triangle's edge at -68 and tucked under the band's
  // at -48.
  p.Flat(S::Triangle, {-52, 36}, {36, 32}, kGem, 90);
  p.Flat(S::Triangle, {52, 36}, {36, 32}, kGem, -90);
  p.Detail(S::Triangle, {0, -14}, {60, 60}, P::Lighter(kGem, 0.5f), 180);
  p.Detail(S::RoundedBox, {-10, 38}, {40, 10}, kShine);
}

void Gift(P& p) {
  const Color box = Palette::EnemyRed, ribbon = kGold;
  // The bow is painted before the lid, which covers the inner ends where the two loops dip towards
  // the middle.
  p.Body(S::Capsule, {-26, 52}, {52, 26}, ribbon, -25);
  p.Body(S::Capsule, {26, 52}, {52, 26}, ribbon, 25);
  p.Body(S::RoundedBox, {0, -20}, {112, 88}, box);
  p.Body(S::RoundedBox, {0, 30}, {132, 30}, P::Lighter(box, 0.15f));
  p.Detail(S::Square, {0, -20}, {22, 86}, ribbon);
  p.Detail(S::Square, {0, 30}, {22, 28}, ribbon);
}

// A claimed day's mark.
void Check(P& p) {
  // The short stroke falls to the right and the long one climbs; their lower ends overlap to form
  // the corner.
  p.Flat(S::RoundedBox, {-30, -8}, {62, 30}, Palette::HealthGreen, -45);
  p.Flat(S::RoundedBox, {18, 4}, {116, 30}, Palette::HealthGreen, 50);
}

// Daily missions.
void Kill(P& p) {
  const Color bone = Palette::UIText;
  p.Flat(S::Circle, {0, 12}, {118, 112}, bone);
  p.Flat(S::RoundedBox, {0, -40}, {70, 40}, bone);
  p.Detail(S::Circle, {-24, 10}, {32, 34}, kInk);
  p.Detail(S::Circle, {24, 10}, {32, 34}, kInk);
  p.Detail(S::Triangle, {0, -14}, {16, 16}, kInk);
  // Three dark gaps at x = -18, 0 and 18 split the jaw into teeth.
  for (int i = 0; i < 3; ++i) p.Detail(S::RoundedBox, {-18.f + 18 * i, -46}, {6, 20}, kInk);
}

void Cards(P& p) {
  const Color faces[] = {Palette::PlayerBlue, Palette::HealthGreen, Palette::EnemyOrange};
  for (int i = 0; i < 3; ++i) {
    const float turn = 18.f - 18.f * i;
    // The cards fan out from left to right: turns of 18, 0 and -18, with the outer two 8 lower
    // than the middle. The rightmost is painted last and lies on top.
    p.Body(S::RoundedBox, {-34.f + 34 * i, std::fabs(i - 1.f) * -8}, {70, 104}, Palette::UIText, turn);
    p.Detail(S::RoundedBox, {-34.f + 34 * i, 4 + std::fabs(i - 1.f) * -8}, {48, 56}, faces[i], turn);
  }
}

void Trophy(P& p) {
  // The handles are whole rings; the cup, painted later, hides their inner parts.
  p.Body(S::Ring, {-48, 30}, {50, 50}, P::Darker(kGold, 0.1f));
  p.Body(S::Ring, {48, 30}, {50, 50}, P::Darker(kGold, 0.1f));
  p.Body(S::RoundedBox, {0, -52}, {84, 18}, P::kWood);
  p.Flat(S::RoundedBox, {0, -30}, {20, 40}, kGold);
  p.Flat(S::Circle, {0, 10}, {92, 92}, kGold);
  // Squares off the upper part of the round cup, giving it a flat rim at y = 60.
  p.Flat(S::Square, {0, 40}, {92, 40}, kGold);
  p.Detail(S::RoundedBox, {-22, 26}, {10, 46}, kShine);
}

void Flag(P& p) {
  p.Body(S::RoundedBox, {-44, -6}, {12, 140}, P::kWood);
  // Turned to point right, the cloth spans x = -40 to 56, so its straight edge starts within the
  // pole, which ends at -38.
  p.Body(S::Triangle, {8, 32}, {76, 96}, Palette::EnemyRed, -90);
  p.Body(S::Circle, {-44, 66}, {20, 20}, kGold);
}

void Video(P& p) {
  p.Body(S::RoundedBox, {0, 4}, {140, 104}, Palette::UIPanelLight);
  p.Detail(S::RoundedBox, {0, 4}, {118, 82}, P::Darker(Palette::UIPanel, 0.2f));
  p.Body(S::Triangle, {6, 4}, {50, 42}, Palette::HealthGreen, -90);
  p.Body(S::RoundedBox, {0, -60}, {60, 12}, Palette::UIPanelLight);
}

void Bullet(P& p) {
  const Color brass{0.95f, 0.72f, 0.25f}, copper{0.85f, 0.45f, 0.25f};
  for (float x : {-26.f, 26.f}) {
    p.Body(S::Circle, {x, 30}, {40, 56}, copper);
    // The case has the bullet's width and ends at y = 29, just under the ellipse's centre at 30,
    // so only the rounded upper half shows as the tip.
    p.Body(S::Square, {x, -16}, {40, 90}, brass);
    p.Body(S::Square, {x, -60}, {46, 12}, P::Darker(brass, 0.2f));
    p.Detail(S::RoundedBox, {x - 10, -14}, {6, 70}, kShine);
  }
}

void Burst(P& p) {
  p.Flat(S::Square, {0, 0}, {110, 110}, Palette::EnemyOrange);
  // The same square turned by 45 gives eight points. Its corners reach 55 * 1.414, about 78 units,
  // so a larger square would run off the picture.
  p.Flat(S::Square, {0, 0}, {110, 110}, Palette::EnemyOrange, 45);
  p.Detail(S::Square, {0, 0}, {64, 64}, Palette::AccentYellow, 22.5f);
  p.Detail(S::Circle, {0, 0}, {34, 34}, P::Lighter(Palette::AccentYellow, 0.6f));
}

void Upgrade(P& p) { UpArrow(p, {0, 0}, 120, Palette::HealthGreen); }

void Hurt(P& p) {
  Heart(p, {0, -2}, 128, P::Darker(Palette::EnemyRed, 0.25f));
  // The crack goes over the darkened heart in three strokes that lean alternately, which makes the
  // zigzag.
  p.Detail(S::RoundedBox, {-4, 26}, {8, 40}, kInk, -25);
  p.Detail(S::RoundedBox, {4, -4}, {8, 34}, kInk, 30);
  p.Detail(S::RoundedBox, {-2, -32}, {8, 30}, kInk, -20);
}

// A new icon needs its function above and a row here; the span takes its length from the array.
const IconDrawing kRewards[] = {
    {"talent_health", false, Health},
    {"talent_damage", false, Damage},
    {"talent_speed", false, Speed},
    {"talent_avoid", false, Avoid},
    {"talent_skill_damage", false, SkillDamage},
    {"talent_cooldown", false, Cooldown},
    {"talent_critical", false, Critical},
    {"talent_gold_bonus", false, GoldBonus},
    {"talent_defense", false, Defense},
    {"talent_experience", false, Experience},
    {"gold", false, Gold},
    {"diamond", false, Diamond},
    {"gift", false, Gift},
    {"check", false, Check},
    {"mission_kill", false, Kill},
    {"mission_card", false, Cards},
    {"mission_match", false, Trophy},
    {"mission_round", false, Flag},
    {"mission_video", false, Video},
    {"mission_bullet", false, Bullet},
    {"mission_damage", false, Burst},
    {"mission_upgrade", false, Upgrade},
    {"mission_hurt", false, Hurt},
};

}  // namespace

// The span views a static array, so callers may keep it and own nothing.
std::span<const IconDrawing> RewardIcons::Drawings() { return kRewards; }

}  // namespace game
