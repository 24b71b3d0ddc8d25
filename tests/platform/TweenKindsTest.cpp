// The value-carrying tweens: what each one writes, where, and the clamping of values that
// must stay within 0..1 when a curve overshoots.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenColor.h"
#include "platform/ui/TweenFill.h"
#include "platform/ui/UIFilledSprite.h"
#include "platform/ui/UIRoot.h"

namespace {
using namespace eng;

// Runs the fill, alpha and colour tweens through whole world frames, then reads back both the
// tween and the component it writes to. The fixture owns the world and makes one shared UI root on
// demand, so a test adds a component and its tween, sets the curve, and only then steps time. The
// step of 1/16 s is exact in binary, which lets sampled times land exactly on curve keys and ends.
constexpr float kDt = 0.0625f;

// Time moves in whole frames only: 0.5 s is 8 frames, and a span that is not a multiple of kDt is
// rounded to the nearest one.
void RunFor(World& world, double seconds) {
  int frames = static_cast<int>(std::lround(seconds / kDt));
  for (int i = 0; i < frames; ++i) world.RunFrame(kDt, Time::realtimeSinceStartup + kDt);
}

// Rises past 1 half-way and comes back to 1: a bounce that overshoots.
Curve Overshoot() { return Curve({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}}); }

class TweenKindsTest : public ::testing::Test {
 protected:
  // The root is made on the first call and reused after that, so all objects of one test are
  // siblings under it.
  Object& UIObject(const char* name) {
    if (!root) {
      root = &world.CreateObject("UIRoot");
      root->Add<UIRoot>();
    }
    return world.CreateObject(name, &root->GetTransform());
  }
  World world;
  Object* root = nullptr;
};

TEST_F(TweenKindsTest, FillDrivesTheBarAndReportsItsValue) {
  Object& bar = UIObject("Bar");
  auto* fill = bar.Add<UIFilledSprite>();
  fill->SetFillAmount(0);
  auto* t = bar.Add<TweenFill>();
  t->duration = 2;
  t->curve = Curve::Linear();
  struct Row {
    double at;  // seconds since the start
    float value;
  };
  double now = 0;
  // Times are absolute, so each pass runs only the difference from the last. With a 2 s duration,
  // 0.5 s gives 0.25; the last row runs past the end and must hold at 1.
  for (Row r : {Row{0.5, 0.25f}, Row{1.0, 0.5f}, Row{1.5, 0.75f}, Row{2.5, 1.f}}) {
    SCOPED_TRACE(r.at);
    RunFor(world, r.at - now);
    now = r.at;
    EXPECT_NEAR(t->Value(), r.value, 1e-4f);
    EXPECT_NEAR(fill->FillAmount(), r.value, 1e-4f);
  }
  EXPECT_FALSE(t->IsPlaying());
  t->ResetToBeginning();  // the loading screen's reset puts the bar back to empty
  EXPECT_EQ(t->Value(), 0.f);
  EXPECT_EQ(fill->FillAmount(), 0.f);
}

TEST_F(TweenKindsTest, FillValueWorksWithoutABarAndStaysWithinRange) {
  Object& o = UIObject("NoBar");
  auto* t = o.Add<TweenFill>();
  t->curve = Overshoot();
  RunFor(world, 0.5);
  EXPECT_EQ(t->Value(), 1.f);  // the curve reads 1.5 here
}

TEST_F(TweenKindsTest, AlphaFadesAWidgetOrAWorldSprite) {
  Object& panel = UIObject("Panel");
  auto* w = panel.Add<UIWidget>();
  Object& ghost = world.CreateObject("Ghost");
  auto* sprite = ghost.Add<SpriteRenderer>();
  sprite->color = {1, 0, 0, 1};
  // One helper serves both kinds of target: the panel has a widget, the ghost only a sprite
  // renderer.
  for (Object* o : {&panel, &ghost}) {
    TweenAlpha* t = TweenAlpha::Begin(*o, 1, 0);
    t->curve = Curve::Linear();
  }
  RunFor(world, 0.25);
  EXPECT_NEAR(w->alpha, 0.75f, 1e-4f);
  EXPECT_NEAR(sprite->color.a, 0.75f, 1e-4f);
  EXPECT_EQ(sprite->color.r, 1.f);  // only alpha changes
  // This passes the end of the one-second fade, so alpha must be exactly 0, which also hides the
  // widget.
  RunFor(world, 1);
  EXPECT_EQ(w->alpha, 0.f);
  EXPECT_FALSE(w->IsVisible());
}

TEST_F(TweenKindsTest, AlphaAndColourNeverLeaveTheirRange) {
  Object& o = UIObject("Flash");
  auto* w = o.Add<UIWidget>();
  auto* a = o.Add<TweenAlpha>();
  a->from = 0;
  a->to = 1;
  a->curve = Overshoot();
  auto* c = o.Add<TweenColor>();
  c->from = Color::Black();
  c->to = Color::White();
  c->curve = Overshoot();
  // Half-way the curve reads 1.5, so unclamped blends from 0 to 1 would write 1.5.
  RunFor(world, 0.5);
  EXPECT_EQ(w->alpha, 1.f);
  EXPECT_EQ(w->color, Color::White());
}

TEST_F(TweenKindsTest, ColourBlendsFromTheCurrentColour) {
  Object& o = UIObject("Tint");
  auto* w = o.Add<UIWidget>();
  w->color = {0, 0, 1, 1};
  // No start colour is given: opaque blue is picked up from the widget, and alpha blends along
  // with the channels, 1 to 0 giving 0.5.
  TweenColor* t = TweenColor::Begin(o, 1, {1, 0, 0, 0});
  t->curve = Curve::Linear();
  RunFor(world, 0.5);
  EXPECT_NEAR(w->color.r, 0.5f, 1e-4f);
  EXPECT_NEAR(w->color.b, 0.5f, 1e-4f);
  EXPECT_NEAR(w->color.a, 0.5f, 1e-4f);
}

}  // namespace
