// Pictures painted by code: shapes cover the area their size says, land where their position
// says (y up from the centre), turn and grow as asked, lay over each other, and draw on the
// screen the right way round and in their own colours, on GL and on the software fallback,
// all from one shared page (so they batch), pictures painted after the first frame included.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

namespace {
using namespace eng;

constexpr float kPi = std::numbers::pi_v<float>;

// The summed coverage of a canvas in pixels, and the box of the pixels with any coverage.
struct Coverage {
  float area = 0;
  int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
};

Coverage Measure(const Canvas& c) {
  Coverage m;
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      const float a = c.At(x, y).a;
      m.area += a;
      if (a > 0.5f) {
        m.left = std::min(m.left, x), m.right = std::max(m.right, x);
        m.top = std::min(m.top, y), m.bottom = std::max(m.bottom, y);
      }
    }
  }
  return m;
}

TEST(CanvasTest, ShapesCoverTheAreaOfTheirSize) {
  const struct {
    SpriteShape shape;
    Vec2 size;
    float degrees, grow, area;
  } rows[] = {
      {SpriteShape::Square, {80, 40}, 0, 0, 80 * 40},
      {SpriteShape::Circle, {100, 100}, 0, 0, kPi * 50 * 50},
      {SpriteShape::Triangle, {100, 60}, 0, 0, 100 * 60 / 2.f},
      // A capsule 2:1: a square between two half discs.
      {SpriteShape::Capsule, {120, 60}, 0, 0, 60 * 60 + kPi * 30 * 30},
      // Turning keeps the area.
      {SpriteShape::Square, {80, 40}, 30, 0, 80 * 40},
      // Growing by g widens every side by g and rounds the corners with radius g.
      {SpriteShape::Square, {60, 60}, 0, 5, 70 * 70 - (4 - kPi) * 25},
  };
  for (const auto& r : rows) {
    Canvas c(160, 160);
    c.Fill(r.shape, {0, 0}, r.size, Color::White(), r.degrees, r.grow);
    EXPECT_NEAR(Measure(c).area, r.area, r.area * 0.015f) << static_cast<int>(r.shape) << " at " << r.degrees;
  }
}

TEST(CanvasTest, PositionsAreFromTheCentreWithYUpAndTurnsAreAnticlockwise) {
  Canvas c(200, 100);
  c.Fill(SpriteShape::Square, {40, 20}, {10, 10}, Color::White());
  Coverage m = Measure(c);
  // Centre (140, 30) in rows counted from the top.
  EXPECT_EQ(m.left, 135);
  EXPECT_EQ(m.right, 144);
  EXPECT_EQ(m.top, 25);
  EXPECT_EQ(m.bottom, 34);

  // A tall bar turned a quarter lies flat; a triangle turned -90 points right.
  Canvas turned(100, 100);
  turned.Fill(SpriteShape::RoundedBox, {0, 0}, {10, 60}, Color::White(), 90);
  m = Measure(turned);
  EXPECT_NEAR(m.right - m.left, 59, 1);
  EXPECT_NEAR(m.bottom - m.top, 9, 1);
  Canvas arrow(100, 100);
  arrow.Fill(SpriteShape::Triangle, {0, 0}, {40, 60}, Color::White(), -90);
  EXPECT_GT(arrow.At(70, 50).a, 0.9f);  // the apex, right of the centre
  EXPECT_EQ(arrow.At(30, 30).a, 0.f);   // beside the base is bare
  EXPECT_GT(arrow.At(30, 50).a, 0.9f);  // the base's middle
}

TEST(CanvasTest, LaterShapesLayOverEarlierOnes) {
  Canvas c(20, 20);
  c.Fill(SpriteShape::Square, {0, 0}, {20, 20}, Color(0, 0, 1));
  c.Fill(SpriteShape::Square, {0, 0}, {20, 20}, Color(1, 0, 0, 0.5f));
  const Color over = c.At(10, 10);
  EXPECT_NEAR(over.r, 0.5f, 0.01f);
  EXPECT_NEAR(over.b, 0.5f, 0.01f);
  EXPECT_NEAR(over.a, 1.f, 0.01f);
  // Half over nothing stays half: straight alpha keeps the colour itself.
  Canvas bare(20, 20);
  bare.Fill(SpriteShape::Square, {0, 0}, {20, 20}, Color(1, 0, 0, 0.5f));
  EXPECT_NEAR(bare.At(10, 10).r, 1.f, 0.01f);
  EXPECT_NEAR(bare.At(10, 10).a, 0.5f, 0.01f);
  // Nothing to paint: a shape with no size or no shape leaves the picture bare.
  Canvas empty(20, 20);
  empty.Fill(SpriteShape::Circle, {0, 0}, {0, 30}, Color::White());
  empty.Fill(SpriteShape::None, {0, 0}, {30, 30}, Color::White());
  EXPECT_EQ(Measure(empty).area, 0.f);
}

TEST(CanvasTest, ANameKeepsItsFirstPicture) {
  Canvas first(40, 20), second(10, 10);
  first.Fill(SpriteShape::Square, {0, 0}, {40, 20}, Color::White());
  const Sprite a = first.ToSprite("canvas-test/kept");
  const Sprite b = second.ToSprite("canvas-test/kept");
  EXPECT_EQ(a, b);
  EXPECT_TRUE(a.IsImage());
  EXPECT_EQ(a.NativeSize(), (Vec2{40, 20}));
  EXPECT_NE(second.ToSprite("canvas-test/other"), a);
}

// On screen, as a widget and as a world sprite: red left, blue right, a green strip on top.
class CanvasDrawTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    RenderSettings s;
    s.headless = true;
    s.headlessGl = GetParam();
    renderer = Renderer::Create(s);
    ASSERT_NE(renderer, nullptr);
    world.AddSystem(renderer.get());
    world.CreateObject("Camera").Add<Camera>()->GetTransform().SetPosition({0, 0, -10});
    Canvas c(80, 40);
    c.Fill(SpriteShape::Square, {-20, 0}, {40, 40}, Color(1, 0, 0));
    c.Fill(SpriteShape::Square, {20, 0}, {40, 40}, Color(0, 0, 1));
    c.Fill(SpriteShape::Square, {0, 16}, {80, 8}, Color(0, 1, 0));
    picture = c.ToSprite("canvas-test/flag");
  }
  void TearDown() override {
    if (renderer) world.RemoveSystem(renderer.get());
  }
  FrameImage Frame() {
    renderer->RequestCapture("");
    world.RunFrame(1.f / 60, ++frames / 60.0);
    FrameImage img;
    EXPECT_TRUE(renderer->ReadLastFrame(img));
    return img;
  }
  // Samples the picture drawn 400x200 pixels about the screen's centre.
  void ExpectFlag(const FrameImage& img) {
    const Color8 left = img.At(640 - 100, 360 + 20), right = img.At(640 + 100, 360 + 20), top = img.At(640, 360 - 90);
    EXPECT_GT(left.r, 230);
    EXPECT_LT(left.b, 25);
    EXPECT_GT(right.b, 230);
    EXPECT_LT(right.r, 25);
    EXPECT_GT(top.g, 230);
    EXPECT_LT(top.r + top.b, 50);
  }

  World world;
  std::unique_ptr<Renderer> renderer;
  Sprite picture;
  int frames = 0;
};

TEST_P(CanvasDrawTest, AWidgetShowsThePictureTheRightWayRound) {
  Object& ui = world.CreateObject("UIRoot");
  ui.Add<UIRoot>();
  auto* s = world.CreateObject("Flag", &ui.GetTransform()).Add<UISprite>(picture);
  s->SetSize({400, 200});
  ExpectFlag(Frame());
}

TEST_P(CanvasDrawTest, AWorldSpriteShowsThePictureTheRightWayRound) {
  // 72 pixels to a unit at the default camera size.
  world.CreateObject("Flag").Add<SpriteRenderer>(picture, Color::White(), Vec2{400.f / 72, 200.f / 72});
  ExpectFlag(Frame());
}

TEST_P(CanvasDrawTest, PicturesPaintedLaterStillShowAndAllBatchTogether) {
  // Twenty pictures, painted after the first frame made the page's texture, each a different colour.
  Object& ui = world.CreateObject("UIRoot");
  ui.Add<UIRoot>();
  world.CreateObject("First", &ui.GetTransform()).Add<UISprite>(picture)->SetSize({40, 20});
  Frame();
  for (int i = 0; i < 20; ++i) {
    Canvas c(32, 32);
    c.Fill(SpriteShape::Square, {0, 0}, {32, 32}, Color(i / 19.f, 1 - i / 19.f, 0.5f));
    Object& o = world.CreateObject("Late", &ui.GetTransform());
    o.GetTransform().SetLocalPosition({-600.f + 60 * i, -300, 0});
    o.Add<UISprite>(c.ToSprite("canvas-test/late" + std::to_string(i)))->SetSize({48, 48});
  }
  const FrameImage img = Frame();
  for (int i : {0, 19}) {
    const Color8 got = img.At(640 - 600 + 60 * i, 360 + 300);
    EXPECT_NEAR(got.r, i == 0 ? 0 : 255, 12) << i;
    EXPECT_NEAR(got.g, i == 0 ? 255 : 0, 12) << i;
  }
  EXPECT_EQ(renderer->DrawCallsLastFrame(), 1);  // one page, one call
}

INSTANTIATE_TEST_SUITE_P(Backends, CanvasDrawTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Gl" : "Software"; });

}  // namespace
