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
  void operator()(Shape shape, float x, float y, float sx, float sy, C color, float turn = 0, int up = 0) const {
    eng::Object& o = UiFactory::Node(icon, "Part", {x * w, y * w});
    auto* s = o.Add<eng::UISprite>(eng::Sprite::Generated(shape, true), color);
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
  void Heart(float x, float y, float size, C color) const {
    (*this)(Shape::Circle, x - size * 0.22f, y + size * 0.1f, size * 0.5f, size * 0.5f, color);
    (*this)(Shape::Circle, x + size * 0.22f, y + size * 0.1f, size * 0.5f, size * 0.5f, color);
    (*this)(Shape::Triangle, x, y - size * 0.2f, size * 0.86f, size * 0.6f, color, 180);
  }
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
    case CardInfo::BurstFire:  // three shots in a row
      for (int i = 0; i < 3; ++i) p.Bullet(-0.22f + 0.22f * i, 0.1f * (1 - i), 0.2f, kYellow);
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
    case CardInfo::BloodPower:  // a full red heart with a shot
      p.Heart(0, 0.04f, 0.5f, kRed);
      p.Bullet(0.05f, -0.26f, 0.22f, kYellow);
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
    case CardInfo::Hp:  // a big heart
      p.Heart(0, 0, 0.6f, kRed);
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
    case CardInfo::LandMine:  // a mine on the ground
      p(Shape::RoundedBox, 0, -0.22f, 0.7f, 0.06f, kGrey);
      p(Shape::Circle, 0, -0.1f, 0.34f, 0.2f, C{0.25f, 0.25f, 0.3f});
      p(Shape::Circle, 0, 0.0f, 0.08f, 0.08f, kRed, 0, 1);
      break;
    case CardInfo::MoreGun:  // a fan of shots
      for (int i = -1; i <= 1; ++i) p.Bullet(0.08f, 0.2f * static_cast<float>(i), 0.22f, kYellow, 20.f * i);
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
