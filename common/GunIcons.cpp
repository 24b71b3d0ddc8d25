// The guns' icons: each points right on a 320x160 picture, muzzle at the right, in the body and
// accent colours of its look in the match, with the one feature that names it drawn large (the
// revolver's cylinder, the sniper's scope, the gatling's barrels, the driller's bit).
#include "common/GunIcons.h"

#include "platform/render/Palette.h"

namespace game {
namespace {

using eng::Color;
using eng::Palette;
using S = eng::SpriteShape;
using P = IconPainter;
// Draws the gun icons, one function for each, by queueing parts on the painter; nothing is filled
// until IconPainter::Paint runs over the queue. Order is depth: stocks, grips and barrels mostly
// go down before the frame that hides their inner ends, and surface marks follow the part they lie
// on. Paint then fits the whole into about 300x140 pixels, counting Detail parts in the bounds as
// well. The tighter side decides: the pistol is limited by its height and grows by about 1.03, the
// sniper by its width and shrinks to about 0.96. Moving one outermost part therefore rescales the
// entire gun.
constexpr Color kWood = P::kWood, kShine = P::kShine, kInk = Palette::Outline;

// A grip leaning back under the frame, with its trigger guard.
void Grip(P& p, eng::Vec2 at, Color color, float lean = -14) {
  // The guard's place is relative to the grip, so the two move together. The grip is laid second
  // and covers the guard's rear edge; callers lay the frame after both to cover the grip's top.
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
  // Grooves at x -80, -68, -56 and -44, all on the rear of the slide, which spans -110 to 120.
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
  // Laid after frame and barrel because it hides their joint: the frame ends at x -15, the barrel
  // starts at -35, and the cylinder covers -47 to 19.
  p.Body(S::RoundedBox, {-14, 14}, {66, 54}, P::Darker(silver, 0.1f));
  // The flutes fall at y -4, 14 and 32, evenly about the cylinder's centre at 14.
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
  // Bridges the receiver, which ends at x 55, and the barrel, which starts at 58; without it the
  // two would not touch.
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
  // Laid over the tube it slides on; the grooves below, at x 42, 62 and 82, are centred on it and
  // must move with it.
  p.Body(S::RoundedBox, {62, 0}, {72, 30}, P::Lighter(kWood, 0.1f));
  for (int i = 0; i < 3; ++i) p.Detail(S::RoundedBox, {42.f + i * 20, 0}, {6, 22}, P::Darker(kWood, 0.4f));
  // The two shells share the stock's 10 degree turn so that they lie along it.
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
  // The mounts span y 11 to 33 and so close the gap between the body's top at 17 and the scope's
  // underside at 27.
  p.Body(S::Square, {-56, 22}, {8, 22}, kInk);
  p.Body(S::Square, {-10, 22}, {8, 22}, kInk);
  p.Body(S::Capsule, {-32, 40}, {112, 26}, P::Darker(navy, 0.35f));
  p.Body(S::RoundedBox, {26, 40}, {16, 32}, P::Darker(navy, 0.2f));
  // A circle with unequal sides is an ellipse: 10 wide and 22 high, it reads as a lens seen nearly
  // from the side, within the 16x32 housing.
  p.Detail(S::Circle, {27, 40}, {10, 22}, cyan);
  p.Detail(S::Circle, {-122, -4}, {22, 14}, P::Darker(navy, 0.5f));
  p.Detail(S::RoundedBox, {-32, 46}, {80, 5}, kShine);
}

void Gatling(P& p) {
  const Color grey{0.30f, 0.30f, 0.32f}, belt{1, 0.95f, 0.5f};
  p.Body(S::Circle, {-64, -38}, {62, 62}, P::Darker(grey, 0.2f));
  // Five cartridges from x -88 to -40, centred on the drum at -64. The receiver, laid later,
  // reaches down to y -28, while their tops are at -31, so they stay in view.
  for (int i = 0; i < 5; ++i) p.Detail(S::Capsule, {-88.f + i * 12, -40}, {18, 9}, belt, 90);
  p.Body(S::RoundedBox, {-118, 2}, {30, 58}, P::Darker(grey, 0.3f), -10);
  // Barrels at y 24, 8 and -8, centred on the receiver's 8. They are 14 high at a spacing of 16,
  // so the gap of 2 is filled by their seams. The two clamps that follow are taller than the stack
  // and bind it.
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
  // The ball starts at x 83 and the barrel ends at 75, so they do not touch; the bold outlines
  // round each are wide enough to meet and join them in one silhouette.
  p.Body(S::Circle, {114, 16}, {62, 62}, pink);
  p.Detail(S::Circle, {104, 28}, {20, 16}, kShine);
  p.Detail(S::Capsule, {-84, 32}, {40, 8}, kShine);
}

void Driller(P& p) {
  const Color body{0.50f, 0.45f, 0.20f}, steel{0.75f, 0.75f, 0.80f};
  Grip(p, {-76, -40}, P::Darker(body, 0.3f));
  // Size is given before the turn: after -90 degrees the 116 runs along the gun, from x 34 to 150,
  // and the 70 becomes the height at the base.
  p.Body(S::Triangle, {92, 8}, {70, 116}, steel, -90);
  // Each groove is 22 further on and 13 shorter (56, 43, 30, 17), which follows the bit's own
  // taper of about 13 in 22.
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
  // A turn spins a part about its own centre and does not move it, so parts along the tube need
  // positions on its slope too: the mouth band lies 86 right and 54 up from here, which is 32
  // degrees. Changing the angle means moving them as well.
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
  // The barrels, at y 28 and 8, leave a gap of 2 that the seams darken into a dividing line; each
  // shine below sits 4 above its barrel's centre.
  p.Body(S::RoundedBox, {54, 28}, {200, 18}, P::Lighter(dark, 0.15f));
  p.Body(S::RoundedBox, {54, 8}, {200, 18}, P::Lighter(dark, 0.15f));
  p.Body(S::RoundedBox, {-40, 16}, {70, 44}, dark);
  p.Body(S::Circle, {-40, 16}, {16, 16}, P::Darker(dark, 0.5f));
  p.Detail(S::RoundedBox, {-40, -2}, {54, 6}, red);
  p.Detail(S::RoundedBox, {-40, 34}, {54, 6}, red);
  p.Detail(S::RoundedBox, {64, 32}, {170, 4}, kShine);
  p.Detail(S::RoundedBox, {64, 12}, {170, 4}, kShine);
}

void FrostGun(P& p) {
  const Color blue{0.20f, 0.40f, 0.60f}, ice{0.75f, 0.95f, 1};
  Grip(p, {-68, -40}, P::Darker(blue, 0.3f));
  p.Body(S::RoundedBox, {56, 6}, {90, 24}, P::Darker(blue, 0.2f));
  p.Body(S::RoundedBox, {-40, 6}, {130, 50}, blue);
  p.Body(S::Capsule, {-44, 44}, {96, 32}, ice);
  p.Detail(S::Capsule, {-52, 50}, {60, 10}, kShine);
  for (int i = 0; i < 3; ++i) p.Detail(S::RoundedBox, {-72.f + i * 28, 4}, {14, 14}, ice, 45);
  // Its left arm reaches x 90 and overlaps the barrel, which ends at 101. The arms are Flat, so
  // they carry no seam there.
  p.Snowflake({122, 6}, 32, ice);
}

void Destroyer(P& p) {
  const Color black{0.22f, 0.20f, 0.24f}, red{1, 0.2f, 0.1f};
  p.Flat(S::RoundedBox, {-44, -44}, {34, 60}, black, -14);
  p.Body(S::RoundedBox, {40, -22}, {200, 26}, P::Lighter(black, 0.15f));
  p.Body(S::RoundedBox, {14, 18}, {260, 62}, black);
  p.Body(S::RoundedBox, {140, 18}, {22, 74}, P::Lighter(black, 0.2f));
  // The fins' bases at y 47 sink 2 into the body, whose top is at 49, so no gap opens under them.
  p.Body(S::Triangle, {-40, 58}, {26, 22}, P::Lighter(black, 0.2f));
  p.Body(S::Triangle, {0, 58}, {26, 22}, P::Lighter(black, 0.2f));
  p.Body(S::Triangle, {40, 58}, {26, 22}, P::Lighter(black, 0.2f));
  p.Detail(S::RoundedBox, {-80, 18}, {12, 50}, red);
  p.Detail(S::RoundedBox, {-60, 18}, {12, 50}, red);
  p.Detail(S::Circle, {40, 18}, {36, 36}, red);
  // Shares its centre with the red disc above and must follow it, or the larger disc would hide
  // it.
  p.Detail(S::Circle, {40, 18}, {16, 16}, Palette::AccentYellow);
  p.Detail(S::Circle, {140, 18}, {12, 52}, red);
}

// True asks for the 320x160 picture. Lookup goes by the name, not the row's position, so
// reordering changes only the order in which IconArt::Names lists them.
const IconDrawing kGuns[] = {
    {"weapon_0", true, Pistol},       {"weapon_1", true, Revolver},  {"weapon_2", true, BurstRifle},
    {"weapon_3", true, Shotgun},      {"weapon_4", true, Sniper},    {"weapon_5", true, Gatling},
    {"weapon_6", true, Bouncer},      {"weapon_7", true, Driller},   {"weapon_8", true, Mortar},
    {"weapon_9", true, DoubleBarrel}, {"weapon_10", true, FrostGun}, {"weapon_11", true, Destroyer},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const IconDrawing> GunIcons::Drawings() { return kGuns; }

}  // namespace game
