// Card pictures.
#include "menus/CardArt.h"

#include "cards/CardInfo.h"
#include "menus/UiFactory.h"
#include "platform/core/World.h"
#include "platform/render/Palette.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UISprite.h"

namespace game {
namespace {

using Shape = eng::SpriteShape;
using C = eng::Color;

struct Painter {
  eng::Object& icon;
  float w;
  int depth;

  // A shape at (x, y) and (sx, sy) in fractions of the picture's width, turned by `turn` degrees.
  void operator()(Shape shape, float x, float y, float sx, float sy, C color, float turn = 0, int up = 0,
                  bool rim = true) const {
    eng::Object& o = UiFactory::Node(icon, "Part", {x * w, y * w});
    auto* s = o.Add<eng::UISprite>(eng::Sprite::Generated(shape, rim), color);
    s->SetSize({sx * w, sy * w});
    s->depth = depth + up;
    if (turn != 0) o.GetTransform().SetLocalEulerAngles({0, 0, turn});
  }
  void Bullet(float x, float y, float size, C color, float turn = 0) const {
    (*this)(Shape::Capsule, x, y, size, size * 0.5f, eng::Palette::Outline, turn);
    (*this)(Shape::Capsule, x, y, size * 0.8f, size * 0.36f, color, turn, 1);
  }
  void Cross(float x, float y, float size, C color) const {
    (*this)(Shape::RoundedBox, x, y, size, size * 0.32f, color);
    (*this)(Shape::RoundedBox, x, y, size * 0.32f, size, color);
  }
  // One silhouette: the parts are drawn plain over a dark copy of themselves a little larger, so
  // no rim runs across the heart (an outlined point read as a triangle pointing down: "less").
  void Heart(float x, float y, float size, C color, int up = 0) const {
    const auto parts = [&](float grow, C c, int at) {
      (*this)(Shape::Circle, x - size * 0.22f, y + size * 0.1f, size * 0.5f + grow, size * 0.5f + grow, c, 0, at,
              false);
      (*this)(Shape::Circle, x + size * 0.22f, y + size * 0.1f, size * 0.5f + grow, size * 0.5f + grow, c, 0, at,
              false);
      (*this)(Shape::Triangle, x, y - size * 0.22f - grow * 0.6f, size * 0.9f + grow * 1.6f, size * 0.62f + grow * 1.2f,
              c, 180, at, false);
    };
    parts(size * 0.08f, eng::Palette::Outline, up);
    parts(0, color, up + 1);
  }
  // An arrow pointing up: "more".
  void UpArrow(float x, float y, float size, C color, int up = 0) const {
    (*this)(Shape::RoundedBox, x, y - size * 0.2f, size * 0.36f, size * 0.6f, color, 0, up);
    (*this)(Shape::Triangle, x, y + size * 0.28f, size * 0.9f, size * 0.5f, color, 0, up + 1);
  }
  // A gun side-on, its muzzle (the tip of the middle barrel) at (muzzle, y), `length` from stock
  // to muzzle: a body, a grip and `barrels` barrels fanned apart.
  void Gun(float muzzle, float y, float length, int barrels, C body) const {
    const float bodyW = length * 0.6f, bodyH = length * 0.36f, bodyX = muzzle - length + bodyW * 0.5f;
    const float barrelW = length * 0.5f, barrelH = length * 0.15f;
    for (int i = 0; i < barrels; ++i) {
      const float side = static_cast<float>(i) - static_cast<float>(barrels - 1) * 0.5f;
      (*this)(Shape::RoundedBox, muzzle - barrelW * 0.5f, y + side * length * 0.2f, barrelW, barrelH, kGunGrey,
              side * 12);
    }
    (*this)(Shape::RoundedBox, bodyX, y - bodyH * 0.25f, bodyW, bodyH, body, 0, 1);
    (*this)(Shape::RoundedBox, bodyX - bodyW * 0.22f, y - bodyH * 0.75f - length * 0.1f, length * 0.14f, length * 0.3f,
            body, -15, 1);
  }
  static constexpr C kGunGrey{0.62f, 0.66f, 0.72f};
  void Figure(float x, float y, float size, C color) const {
    (*this)(Shape::Circle, x, y + size * 0.55f, size * 0.4f, size * 0.4f, color);
    (*this)(Shape::RoundedBox, x, y, size * 0.14f, size * 0.7f, color);
    (*this)(Shape::RoundedBox, x - size * 0.15f, y - size * 0.5f, size * 0.12f, size * 0.45f, color, -20);
    (*this)(Shape::RoundedBox, x + size * 0.15f, y - size * 0.5f, size * 0.12f, size * 0.45f, color, 20);
  }
};

const C kRed = eng::Palette::EnemyRed;
const C kYellow = eng::Palette::AccentYellow;
const C kGreen = eng::Palette::HealthGreen;
const C kBlue = eng::Palette::PlayerBlue;
const C kIce{0.55f, 0.85f, 1.0f};
const C kWhite = eng::Palette::UIText;
const C kOrange = eng::Palette::EnemyOrange;
const C kGrey{0.45f, 0.5f, 0.55f};

// Every kind has its picture: a kind without one stops the build.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
void Draw(const Painter& p, CardInfo kind) {
  switch (kind) {
    case CardInfo::Bounce:  // a shot off a wall
      p(Shape::RoundedBox, 0.3f, 0, 0.08f, 0.64f, kGrey);
      p(Shape::RoundedBox, -0.05f, 0.14f, 0.5f, 0.05f, kYellow, -30);
      p(Shape::RoundedBox, -0.05f, -0.14f, 0.5f, 0.05f, kYellow, 30);
      p.Bullet(-0.28f, -0.22f, 0.18f, kYellow, 30);
      break;
    case CardInfo::Fighter:  // a stick figure with a fist raised
      p.Figure(0, 0, 0.42f, kWhite);
      p(Shape::Circle, 0.2f, 0.24f, 0.12f, 0.12f, kOrange);
      break;
    case CardInfo::BurstFire:  // a gun firing three shots one behind the other
      p.Gun(0.0f, -0.04f, 0.44f, 1, C{0.25f, 0.5f, 0.25f});
      for (int i = 0; i < 3; ++i) p.Bullet(0.14f + 0.12f * static_cast<float>(i), -0.04f, 0.14f, kYellow);
      p(Shape::SoftDot, 0.03f, -0.04f, 0.16f, 0.16f, kYellow, 0, 2);
      break;
    case CardInfo::Damage:  // a heavy shot with an impact star
      p(Shape::Triangle, 0.18f, 0, 0.32f, 0.32f, kRed, 90);
      p(Shape::Triangle, 0.18f, 0, 0.32f, 0.32f, kOrange, -90, 1);
      p.Bullet(-0.15f, 0, 0.36f, kRed);
      break;
    case CardInfo::Hunter:  // a crosshair
      p(Shape::Ring, 0, 0, 0.56f, 0.56f, kRed);
      p(Shape::RoundedBox, 0, 0, 0.64f, 0.04f, kRed, 0, 1);
      p(Shape::RoundedBox, 0, 0, 0.04f, 0.64f, kRed, 0, 1);
      p(Shape::Circle, 0, 0, 0.1f, 0.1f, kYellow, 0, 2);
      break;
    case CardInfo::IcyBullet:  // a snowflake and a blue shot
      for (int i = 0; i < 3; ++i) p(Shape::RoundedBox, 0.1f, 0.08f, 0.5f, 0.06f, kIce, 60.f * i);
      p.Bullet(-0.2f, -0.22f, 0.22f, kBlue);
      break;
    case CardInfo::FastHand:  // a shot with speed lines
      for (int i = 0; i < 3; ++i) p(Shape::RoundedBox, -0.2f, -0.12f + 0.12f * i, 0.3f, 0.04f, kWhite);
      p.Bullet(0.15f, 0, 0.3f, kYellow);
      break;
    case CardInfo::Bash:  // a hammer
      p(Shape::RoundedBox, 0, -0.07f, 0.08f, 0.55f, kOrange, -30);
      p(Shape::RoundedBox, 0.12f, 0.13f, 0.4f, 0.2f, kGrey, -30, 1);
      p(Shape::Circle, -0.25f, 0.25f, 0.1f, 0.1f, kYellow);
      break;
    case CardInfo::KeepItCool:  // a magazine with a blue drop
      p(Shape::RoundedBox, -0.1f, -0.05f, 0.26f, 0.5f, kGrey);
      p(Shape::Circle, 0.18f, -0.08f, 0.22f, 0.22f, kIce);
      p(Shape::Triangle, 0.18f, 0.06f, 0.16f, 0.2f, kIce);
      break;
    case CardInfo::KeepItHot:  // a magazine in flames
      p(Shape::RoundedBox, 0, -0.13f, 0.26f, 0.38f, kGrey);
      p(Shape::Triangle, -0.1f, 0.14f, 0.22f, 0.3f, kOrange);
      p(Shape::Triangle, 0.1f, 0.16f, 0.2f, 0.34f, kRed);
      break;
    case CardInfo::BloodPower:  // a full health bar charging a lightning bolt
      p(Shape::RoundedBox, 0, -0.25f, 0.56f, 0.1f, eng::Palette::Outline);
      p(Shape::RoundedBox, 0, -0.25f, 0.5f, 0.06f, kGreen, 0, 1, false);
      p(Shape::RoundedBox, 0.04f, 0.17f, 0.08f, 0.26f, kYellow, -25);
      p(Shape::RoundedBox, -0.01f, 0.04f, 0.2f, 0.07f, kYellow, 10);
      p(Shape::RoundedBox, -0.05f, -0.07f, 0.08f, 0.24f, kYellow, -25);
      p(Shape::SoftDot, 0, 0.05f, 0.42f, 0.42f, C{1.0f, 0.5f, 0.2f, 0.6f}, 0, -1);
      break;
    case CardInfo::BreakThrough:  // a shot through a wall
      p(Shape::RoundedBox, 0, 0.17f, 0.12f, 0.3f, kGrey);
      p(Shape::RoundedBox, 0, -0.17f, 0.12f, 0.3f, kGrey);
      p(Shape::RoundedBox, 0, 0, 0.5f, 0.05f, kYellow, 0, 1);
      p.Bullet(0.25f, 0, 0.2f, kYellow);
      break;
    case CardInfo::Echo:  // rings going out
      for (int i = 0; i < 3; ++i) {
        const float s = 0.22f + 0.18f * i;
        p(Shape::Ring, 0, 0, s, s, C{0.4f, 0.75f, 1.0f, 1.0f - 0.25f * i});
      }
      break;
    case CardInfo::Buff:  // an upward arrow
      p(Shape::RoundedBox, 0, -0.1f, 0.16f, 0.4f, kYellow);
      p(Shape::Triangle, 0, 0.18f, 0.4f, 0.28f, kYellow);
      break;
    case CardInfo::Collide:  // two shots meeting
      p.Bullet(-0.2f, 0, 0.26f, kBlue);
      p.Bullet(0.2f, 0, 0.26f, kRed, 180);
      p(Shape::SoftDot, 0, 0, 0.3f, 0.3f, kYellow, 0, 2);
      break;
    case CardInfo::GlassCanon:  // a cannon with a cracked half heart
      p(Shape::RoundedBox, 0.05f, 0.12f, 0.5f, 0.16f, kGrey, 15);
      p(Shape::Circle, -0.18f, 0.02f, 0.2f, 0.2f, kGrey);
      p(Shape::Circle, 0.15f, -0.22f, 0.2f, 0.2f, C{0.7f, 0.9f, 1.0f, 0.7f});
      break;
    case CardInfo::NatureGrow:  // a sprout
      p(Shape::RoundedBox, 0, -0.12f, 0.05f, 0.4f, kGreen);
      p(Shape::Capsule, -0.12f, 0.08f, 0.24f, 0.12f, kGreen, 30);
      p(Shape::Capsule, 0.12f, 0.12f, 0.24f, 0.12f, kGreen, -30);
      break;
    case CardInfo::Hp:  // a big heart, and an arrow up for the larger health
      p.Heart(-0.04f, 0.02f, 0.52f, kRed);
      p.UpArrow(0.22f, -0.14f, 0.26f, kGreen, 3);
      break;
    case CardInfo::Vampire:  // fangs
      p(Shape::Circle, 0, 0.06f, 0.5f, 0.36f, C{0.35f, 0.1f, 0.2f});
      p(Shape::Triangle, -0.1f, -0.06f, 0.12f, 0.2f, kWhite, 180, 1);
      p(Shape::Triangle, 0.1f, -0.06f, 0.12f, 0.2f, kWhite, 180, 1);
      break;
    case CardInfo::Immortal:  // a halo over a figure
      p.Figure(0, -0.04f, 0.4f, kWhite);
      p(Shape::Ring, 0, 0.29f, 0.28f, 0.08f, kYellow);
      break;
    case CardInfo::Giant:  // a big figure by a small one
      p.Figure(-0.08f, 0, 0.44f, kWhite);
      p.Figure(0.24f, -0.14f, 0.22f, kGrey);
      break;
    case CardInfo::Velocity:  // a long, thin, fast shot
      p(Shape::RoundedBox, -0.12f, 0, 0.4f, 0.03f, kWhite);
      p.Bullet(0.18f, 0, 0.34f, kIce);
      break;
    case CardInfo::Thirst:  // a drop
      p(Shape::Circle, 0, -0.08f, 0.36f, 0.36f, kRed);
      p(Shape::Triangle, 0, 0.14f, 0.26f, 0.3f, kRed);
      break;
    case CardInfo::Push:  // a fist with push lines
      p(Shape::RoundedBox, 0.1f, 0, 0.3f, 0.26f, kOrange);
      for (int i = 0; i < 3; ++i) p(Shape::RoundedBox, -0.22f, -0.1f + 0.1f * i, 0.18f, 0.04f, kWhite);
      break;
    case CardInfo::LandMine:  // a spiked dome half sunk in the ground, its light blinking
      for (int i = -1; i <= 1; ++i)
        p(Shape::Triangle, 0.12f * static_cast<float>(i), 0.06f + (i == 0 ? 0.04f : 0.f), 0.08f, 0.1f, kGrey,
          -35.f * static_cast<float>(i));
      p(Shape::Circle, 0, -0.08f, 0.38f, 0.38f, C{0.3f, 0.32f, 0.36f}, 0, 1);
      p(Shape::RoundedBox, 0, -0.2f, 0.62f, 0.18f, C{0.5f, 0.38f, 0.25f}, 0, 2);
      p(Shape::SoftDot, 0, 0.12f, 0.2f, 0.2f, kYellow, 0, 3);
      p(Shape::Circle, 0, 0.12f, 0.08f, 0.08f, kRed, 0, 4);
      break;
    case CardInfo::MoreGun:  // a gun of three barrels and a fan of shots out of them
      p.Gun(0.04f, -0.04f, 0.46f, 3, C{0.6f, 0.4f, 0.25f});
      for (int i = -1; i <= 1; ++i)
        p.Bullet(0.22f, -0.04f + 0.16f * static_cast<float>(i), 0.12f, kYellow, 12.f * static_cast<float>(i));
      break;
    case CardInfo::Heal:  // a green cross
      p.Cross(0, 0, 0.5f, kGreen);
      break;
  }
}
#pragma GCC diagnostic pop

}  // namespace

void CardArt::Show(eng::Object& holder, int kind, float width, int depth) {
  const auto& children = holder.GetTransform().Children();
  const std::vector<eng::Transform*> old(children.begin(), children.end());
  for (eng::Transform* child : old) holder.GetWorld().Destroy(child->GetObject());
  eng::Object& icon = UiFactory::Node(holder, "Picture");
  // A number that names no kind (a damaged save) draws nothing.
  if (kind >= 0 && kind < kCardKindCount) Draw(Painter{icon, width, depth}, static_cast<CardInfo>(kind));
}

}  // namespace game
