// The sandbox scene's layout.
#include "app/sandbox/SandboxScene.h"

#include "app/sandbox/CastProbe.h"
#include "app/sandbox/Orbiter.h"
#include "app/sandbox/RopeLine.h"
#include "menus/UiFactory.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Palette.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/TweenFill.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFilledSprite.h"
#include "platform/ui/UILabel.h"
#include "progression/UiText.h"

namespace sandbox {
namespace {

using eng::Color;
using eng::Palette;
using eng::Vec2;

// A sprite and a matching collider with no rigid body, which makes it fixed scenery for the
// falling bodies to land on.
eng::Object& StaticBox(eng::World& w, const char* name, Vec2 pos, Vec2 size, Color color) {
  eng::Object& o = w.CreateObject(name);
  o.GetTransform().SetPosition({pos.x, pos.y, 0});
  auto* sprite = o.Add<eng::SpriteRenderer>(eng::Sprite::Generated(eng::SpriteShape::RoundedBox, true), color, size);
  sprite->drawMode = eng::SpriteRenderer::DrawMode::Sliced;
  sprite->pixelsPerUnit = 240;
  o.Add<eng::BoxCollider2D>()->SetSize(size);
  return o;
}

// Everything that varies comes from the index, so the layout is the same in each run. Index 7 as a
// ball, for example, is turned 119 degrees, measures 0.75 across and takes the fourth colour,
// green.
void Body(eng::World& w, int i, bool circle, Vec2 pos) {
  eng::Object& o = w.CreateObject((circle ? "Ball" : "Box") + std::to_string(i));
  o.GetTransform().SetPosition({pos.x, pos.y, 0});
  o.GetTransform().SetLocalEulerAngles({0, 0, i * 17.f});
  const Color colors[] = {Palette::PlayerBlue, Palette::EnemyRed, Palette::EnemyOrange, Palette::HealthGreen};
  // Sizes cycle through 0.6, 0.75 and 0.9. The colliders below use the same value, halved for a
  // circle's radius, so shape and picture agree.
  const float size = 0.6f + 0.15f * (i % 3);
  o.Add<eng::SpriteRenderer>(
      eng::Sprite::Generated(circle ? eng::SpriteShape::Circle : eng::SpriteShape::RoundedBox, true), colors[i % 4],
      Vec2{size, size});
  if (circle)
    o.Add<eng::CircleCollider2D>()->SetRadius(size * 0.5f);
  else
    o.Add<eng::BoxCollider2D>()->SetSize({size, size});
  o.Add<eng::RigidBody2D>();
}

// Builds a chain of eight hinged links and hands them to RopeLine in order from the anchor
// outwards, since the line is drawn in list order.
void Rope(eng::World& w) {
  const eng::Vec3 anchor{-4.5f, 4.2f, 0};
  eng::Object& rope = w.CreateObject("Rope");
  auto* line = rope.Add<eng::LineRenderer>();
  line->SetWidth(0.12f);
  line->SetColor(Palette::Outline);
  auto* drawer = rope.Add<RopeLine>();
  drawer->anchor = anchor;
  eng::RigidBody2D* previous = nullptr;
  for (int i = 0; i < 8; ++i) {
    eng::Object& link = w.CreateObject("RopeLink" + std::to_string(i), &rope.GetTransform());
    // The rope starts swung out to the right so it is moving when the picture is taken.
    link.GetTransform().SetPosition({anchor.x + 0.45f * (i + 1), anchor.y - 0.05f * i, 0});
    link.Add<eng::SpriteRenderer>(eng::Sprite::Generated(eng::SpriteShape::Circle, true), Palette::AccentYellow,
                                  Vec2{0.28f, 0.28f});
    // The diameter of 0.28 is less than the 0.45 between links, so neighbouring circles start
    // clear of each other.
    link.Add<eng::CircleCollider2D>()->SetRadius(0.14f);
    auto* body = link.Add<eng::RigidBody2D>();
    auto* hinge = link.Add<eng::HingeJoint2D>();
    hinge->SetConnectedBody(previous);  // the first link hangs from the world
    if (!previous) {
      // The first link starts at x -4.05, so its local anchor of -0.45 lands exactly on the world
      // anchor at -4.5. The joint therefore starts without a gap to close.
      hinge->SetConnectedAnchor({anchor.x, anchor.y});
      hinge->SetAnchor({-0.45f, 0});
    } else {
      // Each later link sits 0.45 further right and 0.05 lower than the one before, so this offset
      // puts its pivot at the previous link's centre. Link 1 at (-3.6, 4.15) pivots at (-4.05,
      // 4.2), where link 0 is. Changing the spacing above means changing these anchors too.
      hinge->SetAnchor({-0.45f, 0.05f});
    }
    previous = body;
    drawer->links.emplace_back(&link);
  }
}

void Effects(eng::World& w) {
  eng::Object& orbit = w.CreateObject("TrailDot");
  // With Orbiter's default speed of 2.5 radians per second a lap takes about 2.5 seconds, so the
  // 0.8 second trail covers roughly a third of it.
  orbit.Add<Orbiter>()->centre = {4.5f, 2.2f};
  orbit.Add<eng::SpriteRenderer>(eng::Sprite::Generated(eng::SpriteShape::Circle, true), Palette::PlayerBlue,
                                 Vec2{0.35f, 0.35f});
  auto* trail = orbit.Add<eng::TrailRenderer>();
  trail->time = 0.8f;
  trail->widthMultiplier = 0.3f;
  trail->startColor = Palette::PlayerBlue;
  trail->endColor = Palette::PlayerBlue.WithAlpha(0);

  eng::Object& burst = w.CreateObject("Burst");
  burst.GetTransform().SetPosition({0, 0.5f, 0});
  auto* fx = burst.Add<eng::ParticleEffect>();
  fx->looping = true;
  // The loop is slightly shorter than the longest particle life of 0.9, so the last sparks of one
  // burst overlap the next.
  fx->duration = 0.8f;
  fx->bursts.push_back({0, 40});
  fx->startSpeed = {2, 5};
  fx->startSize = {0.12f, 0.3f};
  fx->startLifetime = {0.5f, 0.9f};
  fx->gravity = {0, -6};
  fx->startColor = eng::ColorRange(Palette::AccentYellow, Palette::EnemyOrange);

  w.CreateObject("CastProbe").Add<CastProbe>();
}

void Interface(eng::World& w) {
  eng::Object& ui = game::UiFactory::Root(w, "UIRoot");
  game::UiFactory::Label(ui, "Loading", game::UiText::Format(game::TextId::LoadingProgress, "50"), {-380, 300}, 40);
  eng::UILabel& start = game::UiFactory::Label(ui, "Start", game::UiText::Get(game::TextId::MatchFight), {0, 300}, 64);
  start.color = Palette::AccentYellow;
  game::UiFactory::Label(ui, "Latin", "Stick Duel sandbox", {380, 300}, 32);

  eng::UIFilledSprite& bar = game::UiFactory::Bar(ui, "Bar", {-380, 240}, {360, 28}, Palette::HealthGreen);
  auto* fill = bar.GetObject().Add<eng::TweenFill>();
  fill->from = 0;
  fill->to = 1;
  fill->duration = 3;
  // Ping-pong sends the bar back down after it fills, so it keeps moving for as long as the scene
  // is open.
  fill->style = eng::Tween::Style::PingPong;

  eng::Object& ring = game::UiFactory::Node(ui, "Ring", {520, -250});
  auto* radial = ring.Add<eng::UIFilledSprite>(eng::Sprite::Generated(eng::SpriteShape::Circle), Palette::EnemyRed);
  radial->SetSize({110, 110});
  radial->fillKind = eng::UIFilledSprite::FillKind::Radial360;
  radial->depth = 12;
  radial->SetFillAmount(0.7f);

  eng::UIButton& button = game::UiFactory::Button(ui, "TweenButton", "Tween", {-470, -270});
  auto* pop = button.GetObject().Add<eng::TweenScale>();
  pop->from = {1, 1, 1};
  pop->to = {1.25f, 1.25f, 1};
  pop->duration = 0.2f;
  pop->style = eng::Tween::Style::Once;
  // Off until the button is clicked, otherwise the pop would play as soon as the scene opens.
  pop->SetEnabled(false);
  auto* audio = button.GetObject().Add<eng::AudioSource>();
  // The click handler holds refs and checks them on use, so it does nothing for a tween or sound
  // source that has been destroyed, where a raw pointer would dangle.
  eng::Ref<eng::TweenScale> popRef(pop);
  eng::Ref<eng::AudioSource> audioRef(audio);
  button.onClick.Add(
      [popRef, audioRef] {
        if (auto* t = popRef.Get()) {
          // Rewinding first lets a repeated click start again from normal scale, even after the
          // one-shot tween has reached its end.
          t->ResetToBeginning();
          t->PlayForward();
        }
        if (auto* a = audioRef.Get()) a->PlayOneShot(eng::Assets("sounds/click"));
      },
      &button);
}

}  // namespace

// An orthographic size of 5 shows y from -5 to 5, and the layout is fitted to that. The ground's
// top is at -3.6, the walls' inner faces are at x -8.3 and 8.3, and the shelf's top is at -1.
void BuildSandbox(eng::World& w) {
  eng::Object& cam = w.CreateObject("Main Camera");
  cam.GetTransform().SetPosition({0, 0, -10});
  cam.Add<eng::Camera>()->orthographicSize = 5;

  StaticBox(w, "Ground", {0, -4.3f}, {17.8f, 1.4f}, Palette::Ground);
  StaticBox(w, "WallLeft", {-8.6f, 0}, {0.6f, 10}, Palette::Ground);
  StaticBox(w, "WallRight", {8.6f, 0}, {0.6f, 10}, Palette::Ground);
  StaticBox(w, "Shelf", {2.5f, -1.2f}, {3.2f, 0.4f}, Palette::GroundTop);
  // Two rows of six, boxes at even indices and balls at odd ones. The step of 1.2 exceeds the
  // largest size of 0.9, leaving room between neighbours. Index 7 starts at (-1.8, 2.9).
  for (int i = 0; i < 12; ++i) Body(w, i, i % 2 == 1, {-3.0f + (i % 6) * 1.2f, 1.5f + (i / 6) * 1.4f});
  Rope(w);
  Effects(w);
  Interface(w);
}

}  // namespace sandbox
