// Headless drawing checked on real pixels, on GL (as in a window) and on the software
// fallback: a captured scene with Chinese labels, draw order of the world and the UI, turned,
// scaled and mirrored pictures, batching of many atlas sprites, masks, and drawables
// destroyed during the frame.
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Palette.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/UIFilledSprite.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UISpriteMask.h"

namespace {
using namespace eng;
namespace fs = std::filesystem;

bool Near(Color8 got, Color want, int tolerance = 12) {
  Color8 w = Color8::From(want);
  return std::abs(got.r - w.r) <= tolerance && std::abs(got.g - w.g) <= tolerance && std::abs(got.b - w.b) <= tolerance;
}

// The parameter: whether the renderer may use GL (it falls back to software where no GL
// context can be made, which the backend property of the test run shows).
class RenderCaptureTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    RenderSettings s;
    s.headless = true;
    s.headlessGl = GetParam();
    renderer = Renderer::Create(s);
    ASSERT_NE(renderer, nullptr) << "headless renderer (is assets/fonts/GameSans.otf there?)";
    RecordProperty("backend", renderer->Backend());
    if (!GetParam()) {
      ASSERT_EQ(renderer->Backend(), "software");
    }
    world.AddSystem(renderer.get());
    camera = world.CreateObject("Camera").Add<Camera>();
    camera->GetTransform().SetPosition({0, 0, -10});
    ui = &world.CreateObject("UIRoot");
    ui->Add<UIRoot>();
  }
  void TearDown() override {
    if (renderer) world.RemoveSystem(renderer.get());
  }

  // Draws one frame and reads it back.
  FrameImage Frame(const std::string& path = "") {
    renderer->RequestCapture(path);
    world.RunFrame(1.f / 60, ++frames / 60.0);
    FrameImage img;
    EXPECT_TRUE(renderer->ReadLastFrame(img));
    return img;
  }
  SpriteRenderer* Square(Vec3 pos, Color c, float size = 2) {
    Object& o = world.CreateObject("Square");
    o.GetTransform().SetPosition(pos);
    return o.Add<SpriteRenderer>(Sprite::Generated(SpriteShape::Square), c, Vec2{size, size});
  }
  Object& UIChild(const char* name, Vec2 pos, Object* parent = nullptr) {
    Object& o = world.CreateObject(name, &(parent ? parent : ui)->GetTransform());
    o.GetTransform().SetLocalPosition({pos.x, pos.y, 0});
    return o;
  }
  // World point -> pixel of the frame (top-left origin).
  Color8 PixelAtWorld(const FrameImage& img, Vec2 w) {
    Vec3 s = camera->WorldToScreen({w.x, w.y, 0});
    return img.At(static_cast<int>(s.x), 719 - static_cast<int>(s.y));
  }
  int CountDifferent(const FrameImage& img, const Rect& windowRect, Color background) {
    int n = 0;
    for (int y = static_cast<int>(windowRect.y); y < static_cast<int>(windowRect.y + windowRect.h); ++y)
      for (int x = static_cast<int>(windowRect.x); x < static_cast<int>(windowRect.x + windowRect.w); ++x)
        if (x >= 0 && y >= 0 && x < img.width && y < img.height && !Near(img.At(x, y), background, 20)) ++n;
    return n;
  }

  World world;
  std::unique_ptr<Renderer> renderer;
  Camera* camera = nullptr;
  Object* ui = nullptr;
  int frames = 0;
};

TEST_P(RenderCaptureTest, CapturedSceneShowsSpriteLabelsAndFill) {
  Square({-6, 2, 0}, Palette::PlayerBlue, 1.5f);
  Object& fighter = world.CreateObject("Fighter");
  fighter.GetTransform().SetPosition({-3, -1, 0});
  fighter.Add<SpriteRenderer>(Sprite::Generated(SpriteShape::Circle, true), Palette::EnemyRed, Vec2{2.5f, 2.5f});
  Object& ground = world.CreateObject("Ground");
  ground.GetTransform().SetPosition({0, -4.2f, 0});
  ground.Add<SpriteRenderer>(Sprite::Generated(SpriteShape::Square), Palette::Ground, Vec2{20, 1.6f});

  auto* panel =
      UIChild("Panel", {200, 120}).Add<UISprite>(Sprite::Generated(SpriteShape::RoundedBox, true), Palette::UIPanel);
  panel->SetSize({560, 300});
  auto* loading = UIChild("Loading", {200, 190}).Add<UILabel>("加载中... 50%", 44);
  loading->SetOutlineWidth(3);
  auto* start = UIChild("Start", {200, 90}).Add<UILabel>("开始!", 64);
  start->color = Palette::AccentYellow;
  start->SetOutlineWidth(5);
  auto* barBack =
      UIChild("BarBack", {200, 10}).Add<UISprite>(Sprite::Generated(SpriteShape::Capsule), Palette::Outline);
  barBack->SetSize({420, 36});
  auto* bar =
      UIChild("Bar", {200, 10}).Add<UIFilledSprite>(Sprite::Generated(SpriteShape::Square), Palette::HealthGreen);
  bar->SetSize({400, 24});
  bar->depth = 1;
  bar->SetFillAmount(0.5f);

  // A rope, a spark burst and a trail drawn behind a moving bullet.
  auto* rope = world.CreateObject("Rope").Add<LineRenderer>();
  const Vec3 ropePoints[] = {{-8, 4.5f, 0}, {-6.5f, 3.6f, 0}, {-5, 3.3f, 0}, {-3.5f, 3.6f, 0}, {-2, 4.5f, 0}};
  rope->SetPositions(ropePoints);
  rope->SetWidth(0.12f);
  rope->SetColor(Palette::Outline);
  auto* sparks = world.CreateObject("Sparks").Add<ParticleEffect>();
  sparks->GetTransform().SetPosition({3, -2.5f, 0});
  sparks->startColor = {Palette::AccentYellow, Palette::EnemyOrange};
  sparks->startSpeed = {0, 0};
  sparks->radius = 1.2f;
  sparks->Emit(40);
  Object& bullet = world.CreateObject("Bullet");
  bullet.Add<SpriteRenderer>(Sprite::Generated(SpriteShape::Circle), Palette::AccentYellow, Vec2{0.35f, 0.35f});
  auto* trail = world.CreateObject("Trail", &bullet.GetTransform()).Add<TrailRenderer>();
  trail->startColor = Palette::AccentYellow;
  trail->endColor = Palette::EnemyOrange.WithAlpha(0);
  trail->widthMultiplier = 0.3f;
  for (int i = 0; i < 12; ++i) {
    bullet.GetTransform().SetPosition({-1 + i * 0.4f, -2 + std::sin(i * 0.5f) * 0.5f, 0});
    world.RunFrame(1.f / 60, ++frames / 60.0);
  }

  // One folder per test process: ctest runs several of these at once.
  fs::path dir = fs::temp_directory_path() / ("stickduel-render-test-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  FrameImage img = Frame((dir / "scene.png").string());
  ASSERT_TRUE(renderer->LastCaptureSucceeded());
  ASSERT_TRUE(fs::exists(dir / "scene.png"));
  EXPECT_GT(fs::file_size(dir / "scene.png"), 2000u);

  // Not blank: the fighter is red at its centre, the blue square blue, the sky elsewhere.
  EXPECT_TRUE(Near(PixelAtWorld(img, {-3, -1}), Palette::EnemyRed));
  EXPECT_TRUE(Near(PixelAtWorld(img, {-6, 2}), Palette::PlayerBlue));
  EXPECT_TRUE(Near(PixelAtWorld(img, {7, -2.5f}), Palette::Sky));
  EXPECT_TRUE(Near(PixelAtWorld(img, {-5, 3.3f}), Palette::Outline));                          // the rope's low point
  EXPECT_FALSE(Near(PixelAtWorld(img, {2.6f, -2 + std::sin(4.5f) * 0.5f}), Palette::Sky, 4));  // where the bullet was
  // The Chinese labels put glyph pixels inside their rects (they sit on the panel).
  Color panelColour = Color::Lerp(Palette::Sky, Palette::UIPanel.WithAlpha(1), Palette::UIPanel.a);
  EXPECT_GT(CountDifferent(img, loading->WindowRect(), panelColour), 300);
  EXPECT_GT(CountDifferent(img, start->WindowRect(), panelColour), 300);
  EXPECT_GT(start->WindowRect().w, 64);  // several glyphs wide, outline included
  // The bar is filled on its left half only.
  Rect br = bar->WindowRect();
  EXPECT_TRUE(
      Near(img.At(static_cast<int>(br.x + br.w * 0.25f), static_cast<int>(br.y + br.h / 2)), Palette::HealthGreen));
  EXPECT_FALSE(
      Near(img.At(static_cast<int>(br.x + br.w * 0.75f), static_cast<int>(br.y + br.h / 2)), Palette::HealthGreen));

  // JPEG by extension.
  Frame((dir / "scene.jpg").string());
  EXPECT_TRUE(renderer->LastCaptureSucceeded());
  EXPECT_GT(fs::file_size(dir / "scene.jpg"), 2000u);
  if (const char* keep = std::getenv("STICKDUEL_KEEP_CAPTURES"); keep && *keep)
    fs::copy_file(dir / "scene.png", fs::path(keep) / "render-scene.png", fs::copy_options::overwrite_existing);
}

TEST_P(RenderCaptureTest, HeadlessDrawsOnlyWhenAsked) {
  Square({0, 0, 0}, Palette::EnemyRed);
  world.RunFrame(1.f / 60, 0);
  FrameImage img;
  EXPECT_FALSE(renderer->ReadLastFrame(img));
  EXPECT_EQ(renderer->DrawCallsLastFrame(), 0);
  Frame();
  EXPECT_GE(renderer->DrawCallsLastFrame(), 1);
  EXPECT_FALSE(renderer->CapturePending());
}

TEST_P(RenderCaptureTest, HigherSortKeyDrawsOnTop) {
  struct Side {
    int layer, order;
    float z;
  };
  struct Case {
    const char* name;
    Side first, second;  // created in this order
    bool secondOnTop;
  };
  const Case cases[] = {
      {"higher order in layer", {0, 1, 0}, {0, 0, 0}, false},
      {"higher order, created later", {0, 0, 0}, {0, 1, 0}, true},
      {"layer beats order", {1, -5, 0}, {0, 9, 0}, false},
      {"nearer z on top", {0, 0, -1}, {0, 0, 1}, false},
      {"ties: later created on top", {0, 0, 0}, {0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpriteRenderer* a = Square({0, 0, c.first.z}, Palette::EnemyRed);
    SpriteRenderer* b = Square({0, 0, c.second.z}, Palette::PlayerBlue);
    a->sortingLayer = c.first.layer;
    a->orderInLayer = c.first.order;
    b->sortingLayer = c.second.layer;
    b->orderInLayer = c.second.order;
    FrameImage img = Frame();
    EXPECT_TRUE(Near(PixelAtWorld(img, {0, 0}), c.secondOnTop ? Palette::PlayerBlue : Palette::EnemyRed));
    world.Destroy(a->GetObject());
    world.Destroy(b->GetObject());
  }
}

TEST_P(RenderCaptureTest, FlipsAndTurnsAboutYMirrorAboutThePivot) {
  struct Case {
    const char* name;
    bool flipX;
    float yawDegrees, rollDegrees;
    bool onRight, onLeft, onTop;
  };
  const Case cases[] = {
      {"plain: right of the pivot", false, 0, 0, true, false, false},
      {"flipX mirrors to the left", true, 0, 0, false, true, false},
      {"half turn about y mirrors too", false, 180, 0, false, true, false},
      {"flip and half turn cancel", true, 180, 0, true, false, false},
      {"quarter turn about y flattens it away", false, 90, 0, false, false, false},
      {"a 2D turn points it up", false, 0, 90, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpriteRenderer* s = Square({0, 0, 0}, Palette::EnemyRed);
    s->pivot = {0, 0.5f};  // the picture hangs to the right of its node
    s->flipX = c.flipX;
    s->GetTransform().SetEulerAngles({0, c.yawDegrees, c.rollDegrees});
    FrameImage img = Frame();
    EXPECT_EQ(Near(PixelAtWorld(img, {1.5f, 0}), Palette::EnemyRed), c.onRight);
    EXPECT_EQ(Near(PixelAtWorld(img, {-1.5f, 0}), Palette::EnemyRed), c.onLeft);
    EXPECT_EQ(Near(PixelAtWorld(img, {0, 1.5f}), Palette::EnemyRed), c.onTop);
    world.Destroy(s->GetObject());
  }
}

TEST_P(RenderCaptureTest, UIDrawsOverTheWorldByDepthThenHierarchy) {
  SpriteRenderer* s = Square({0, 0, 0}, Palette::EnemyRed);
  s->sortingLayer = 1000;
  auto* first = UIChild("First", {0, 0}).Add<UISprite>(Sprite::Generated(SpriteShape::Square), Palette::PlayerBlue);
  auto* second = UIChild("Second", {0, 0}).Add<UISprite>(Sprite::Generated(SpriteShape::Square), Palette::AccentYellow);
  EXPECT_TRUE(Near(Frame().At(640, 360), Palette::AccentYellow));  // later sibling on top
  first->depth = 1;
  EXPECT_TRUE(Near(Frame().At(640, 360), Palette::PlayerBlue));
  first->alpha = 0;
  EXPECT_TRUE(Near(Frame().At(640, 360), Palette::AccentYellow));
  second->alpha = 0;
  EXPECT_TRUE(Near(Frame().At(640, 360), Palette::EnemyRed));
}

TEST_P(RenderCaptureTest, WidgetsDrawWithTheirFullTransform) {
  // Probes are window-pixel offsets from the widget's node, at the screen centre.
  struct Probe {
    int dx, dy;
    bool covered;
  };
  struct Case {
    const char* name;
    SpriteShape shape;
    Vec2 size, scale;
    float roll;  // degrees about z
    float fill;  // below 1: a UIFilledSprite filling left to right
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"a tall bar turned 90 lies flat",
       SpriteShape::Square,
       {20, 120},
       {1, 1},
       90,
       1,
       {{0, 0, true}, {-40, 0, true}, {40, 0, true}, {0, -40, false}, {0, 40, false}}},
      {"scale stretches it sideways",
       SpriteShape::Square,
       {20, 20},
       {6, 1},
       0,
       1,
       {{-40, 0, true}, {40, 0, true}, {0, -40, false}, {0, 40, false}}},
      {"scaled, then turned -90",
       SpriteShape::Square,
       {20, 20},
       {6, 1},
       -90,
       1,
       {{-40, 0, false}, {40, 0, false}, {0, -40, true}, {0, 40, true}}},
      // Nine-sliced: the caps keep their round ends pointing along the turned bar.
      {"a sliced capsule turned 90 stands on round ends",
       SpriteShape::Capsule,
       {160, 40},
       {1, 1},
       90,
       1,
       {{0, -77, true},
        {-16, -77, false},
        {16, -77, false},
        {0, 77, true},
        {-16, 77, false},
        {16, 77, false},
        {-16, 0, true},
        {16, 0, true},
        {-30, 0, false}}},
      // Local x runs down the screen after -90, so the filled left half is the upper one.
      {"a half fill turned -90 fills the upper half",
       SpriteShape::Square,
       {120, 20},
       {1, 1},
       -90,
       0.5f,
       {{0, -30, true}, {0, 30, false}, {-30, 0, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object& o = UIChild("Bar", {0, 0});
    UISprite* s = nullptr;
    if (c.fill < 1) {
      auto* f = o.Add<UIFilledSprite>(Sprite::Generated(c.shape), Palette::EnemyRed);
      f->SetFillAmount(c.fill);
      s = f;
    } else {
      s = o.Add<UISprite>(Sprite::Generated(c.shape), Palette::EnemyRed);
    }
    s->SetSize(c.size);
    o.GetTransform().SetLocalScale({c.scale.x, c.scale.y, 1});
    o.GetTransform().SetLocalEulerAngles({0, 0, c.roll});
    FrameImage img = Frame();
    for (const Probe& p : c.probes)
      EXPECT_EQ(Near(img.At(640 + p.dx, 360 + p.dy), Palette::EnemyRed), p.covered) << p.dx << "," << p.dy;
    world.Destroy(o);
  }
}

TEST_P(RenderCaptureTest, TurnedAndMirroredPicturesPointTheirWay) {
  // A triangle's point is narrow: 40 px towards it from the middle of a 120 px triangle only
  // a sliver is covered, while 40 px the other way the base is wide, so pixels 25 px to
  // either side tell which way it points. Quarter turns matter most: the turned quad is
  // still screen-aligned and only its picture is turned. With the pivot on its left edge
  // the picture hangs right of its node, and a half turn about y mirrors it to the left.
  // World sprites go through the same geometry and submission.
  const Vec2 up{0, -1}, down{0, 1}, left{-1, 0}, right{1, 0};  // window pixels, y down
  struct Case {
    const char* name;
    bool world;  // a SpriteRenderer instead of a UISprite
    Vec3 euler;
    Vec2 pivot;
    int centreX;  // where the triangle's middle lands, window pixels
    Vec2 point;
  };
  const Case cases[] = {
      {"unturned points up", false, {0, 0, 0}, {0.5f, 0.5f}, 640, up},
      {"-90 about z points right", false, {0, 0, -90}, {0.5f, 0.5f}, 640, right},
      {"90 about z points left", false, {0, 0, 90}, {0.5f, 0.5f}, 640, left},
      {"half turn about z points down", false, {0, 0, 180}, {0.5f, 0.5f}, 640, down},
      {"half turn about x points down", false, {180, 0, 0}, {0.5f, 0.5f}, 640, down},
      {"hangs right of a left-edge pivot", false, {0, 0, 0}, {0, 0.5f}, 700, up},
      {"half turn about y mirrors it left", false, {0, 180, 0}, {0, 0.5f}, 580, up},
      {"half turn about z swings it left, point down", false, {0, 0, 180}, {0, 0.5f}, 580, down},
      {"world sprite: -90 about z points right", true, {0, 0, -90}, {0.5f, 0.5f}, 640, right},
  };
  const char* keep = std::getenv("STICKDUEL_KEEP_CAPTURES");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Sprite triangle = Sprite::Generated(SpriteShape::Triangle, true);
    Object* o = nullptr;
    UISprite* widget = nullptr;
    if (c.world) {
      o = &world.CreateObject("Arrow");
      o->Add<SpriteRenderer>(triangle, Palette::PlayerBlue, Vec2{120.f / 72, 120.f / 72})->pivot = c.pivot;
    } else {
      o = &UIChild("Arrow", {0, 0});
      widget = o->Add<UISprite>(triangle, Palette::PlayerBlue);
      widget->SetSize({120, 120});
      widget->pivot = c.pivot;
    }
    o->GetTransform().SetLocalEulerAngles(c.euler);
    bool save = keep && *keep && !c.world && c.euler.z == -90;
    FrameImage img = Frame(save ? (fs::path(keep) / "render-ui-turned.png").string() : "");
    auto covered = [&](Vec2 p) {
      return !Near(img.At(static_cast<int>(p.x), static_cast<int>(p.y)), Palette::Sky, 20);
    };
    const Vec2 middle{static_cast<float>(c.centreX), 360}, across{c.point.y, c.point.x};
    const Vec2 tip = middle + c.point * 40, base = middle - c.point * 40;
    EXPECT_TRUE(covered(tip));
    EXPECT_TRUE(covered(base));
    for (float side : {-25.f, 25.f}) {
      EXPECT_FALSE(covered(tip + across * side)) << side;
      EXPECT_TRUE(covered(base + across * side)) << side;
    }
    if (widget) {
      // Hit testing keeps the axis-aligned bounds, which here is the drawn square.
      Rect r = widget->WindowRect();
      EXPECT_NEAR(r.x, c.centreX - 60, 0.5f);
      EXPECT_NEAR(r.y, 300, 0.5f);
      EXPECT_NEAR(r.w, 120, 0.5f);
      EXPECT_NEAR(r.h, 120, 0.5f);
    }
    world.Destroy(*o);
  }
}

TEST_P(RenderCaptureTest, FullScreenBackdropsFillTheWholeFrame) {
  // Loading screens and dimming masks are one quad the size of the screen (or larger): the
  // software rasteriser once drew them as gradients or not at all, and GL's linear filter
  // faded their border when the square sampled out to the edge of its atlas cell.
  for (Vec2 size : {Vec2{1280, 720}, Vec2{1300, 740}, Vec2{2600, 1500}}) {
    auto* back = UIChild("Backdrop", {0, 0}).Add<UISprite>(Sprite::Generated(SpriteShape::Square), Palette::EnemyRed);
    back->SetSize(size);
    FrameImage img = Frame();
    for (auto [x, y] : {std::pair{2, 2}, {640, 360}, {1277, 717}, {2, 717}, {1277, 2}})
      EXPECT_TRUE(Near(img.At(x, y), Palette::EnemyRed)) << size.x << "x" << size.y << " at " << x << "," << y;
    world.Destroy(back->GetObject());
  }
}

TEST_P(RenderCaptureTest, MaskClipsDescendantsToItsRect) {
  Object& maskObj = UIChild("Mask", {0, 0});
  auto* mask = maskObj.Add<UISpriteMask>();
  mask->SetSize({100, 100});
  auto* content =
      UIChild("Content", {0, 0}, &maskObj).Add<UISprite>(Sprite::Generated(SpriteShape::Square), Palette::PlayerBlue);
  content->SetSize({400, 400});
  auto* sibling =
      UIChild("Sibling", {0, -150}).Add<UISprite>(Sprite::Generated(SpriteShape::Square), Palette::EnemyRed);
  sibling->SetSize({40, 40});
  FrameImage img = Frame();
  EXPECT_TRUE(Near(img.At(640, 360), Palette::PlayerBlue));
  EXPECT_TRUE(Near(img.At(640 + 45, 360 - 45), Palette::PlayerBlue));
  EXPECT_TRUE(Near(img.At(640 + 60, 360), Palette::Sky));        // content outside the mask is cut
  EXPECT_TRUE(Near(img.At(640, 360 + 150), Palette::EnemyRed));  // not a descendant: not clipped
}

TEST_P(RenderCaptureTest, ThousandAtlasSpritesBatchIntoAFewCalls) {
  const SpriteShape shapes[] = {SpriteShape::Circle, SpriteShape::RoundedBox, SpriteShape::Capsule,
                                SpriteShape::Triangle};
  for (int i = 0; i < 1000; ++i) {
    Object& o = world.CreateObject("S");
    o.GetTransform().SetPosition({-8 + (i % 40) * 0.4f, -4 + (i / 40) * 0.32f, static_cast<float>(i % 7)});
    auto* s =
        o.Add<SpriteRenderer>(Sprite::Generated(shapes[i % 4], i % 3 == 0), Palette::EnemyOrange, Vec2{0.3f, 0.3f});
    s->orderInLayer = i % 5;
    s->sortingLayer = i % 2;
  }
  UIChild("Label", {0, 300}).Add<UILabel>("分数 1000", 40);
  const char* keep = std::getenv("STICKDUEL_KEEP_CAPTURES");
  Frame(keep && *keep ? (fs::path(keep) / "render-batch.png").string() : "");
  EXPECT_EQ(renderer->SpritesDrawnLastFrame(), 1001);
  EXPECT_LE(renderer->DrawCallsLastFrame(), 3);  // world atlas run, the label, at most one more
}

// Destroys the victim's object from inside the frame, before drawing.
class Saboteur : public Component {
 public:
  Object* victim = nullptr;
  void LateUpdate() override {
    if (victim) GetWorld().Destroy(*victim);
    victim = nullptr;
  }
};

TEST_P(RenderCaptureTest, DrawableDestroyedDuringTheFrameIsNotDrawn) {
  SpriteRenderer* s = Square({0, 0, 0}, Palette::EnemyRed);
  world.CreateObject("Saboteur").Add<Saboteur>()->victim = &s->GetObject();
  FrameImage img = Frame();
  EXPECT_TRUE(Near(PixelAtWorld(img, {0, 0}), Palette::Sky));
  EXPECT_EQ(renderer->SpritesDrawnLastFrame(), 0);
  // Deactivation hides too, and reactivation brings it back.
  SpriteRenderer* t = Square({0, 0, 0}, Palette::PlayerBlue);
  t->GetObject().SetActive(false);
  EXPECT_TRUE(Near(PixelAtWorld(Frame(), {0, 0}), Palette::Sky));
  t->GetObject().SetActive(true);
  EXPECT_TRUE(Near(PixelAtWorld(Frame(), {0, 0}), Palette::PlayerBlue));
}

INSTANTIATE_TEST_SUITE_P(Backends, RenderCaptureTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Gl" : "Software"; });

// A frame of the kinds of drawing the game does, on the renderer the settings give.
FrameImage DrawMixedScene(bool gl, std::string& backend) {
  World world;
  RenderSettings s;
  s.headless = true;
  s.headlessGl = gl;
  auto renderer = Renderer::Create(s);
  if (!renderer) return {};
  backend = renderer->Backend();
  world.AddSystem(renderer.get());
  world.CreateObject("Camera").Add<Camera>()->GetTransform().SetPosition({0, 0, -10});
  const SpriteShape shapes[] = {SpriteShape::Circle,   SpriteShape::RoundedBox, SpriteShape::Capsule,
                                SpriteShape::Triangle, SpriteShape::Ring,       SpriteShape::Square};
  for (int i = 0; i < 48; ++i) {
    Object& o = world.CreateObject("S");
    o.GetTransform().SetPosition({-7.5f + (i % 8) * 2.1f, -3.5f + (i / 8) * 1.4f, 0});
    o.GetTransform().SetEulerAngles({0, 0, i * 37.f});
    const Color colours[] = {Palette::PlayerBlue, Palette::EnemyRed, Palette::HealthGreen, Palette::AccentYellow};
    o.Add<SpriteRenderer>(Sprite::Generated(shapes[i % 6], i % 2 == 0), colours[i % 4], Vec2{1.1f, 0.9f});
  }
  Object& ui = world.CreateObject("UIRoot");
  ui.Add<UIRoot>();
  Object& panel = world.CreateObject("Panel", &ui.GetTransform());
  panel.Add<UISprite>(Sprite::Generated(SpriteShape::RoundedBox, true), Palette::UIPanel)->SetSize({700, 160});
  Object& label = world.CreateObject("Label", &ui.GetTransform());
  label.Add<UILabel>("加载中... 50%", 56)->SetOutlineWidth(3);
  renderer->RequestCapture("");
  world.RunFrame(1.f / 60, 1 / 60.0);
  FrameImage img;
  if (!renderer->ReadLastFrame(img)) img = {};
  world.RemoveSystem(renderer.get());
  return img;
}

TEST(RenderBackendTest, GlFramesMatchTheSoftwareFallbackBarEdges) {
  // The same scene on both renderers: a row flipped, red and blue swapped in the read-back,
  // lost alpha blending or a missing batch differ over whole shapes, while the renderers'
  // own edge rules (filtering, coverage) only touch the pixels along outlines and glyphs.
  std::string glName, softwareName;
  FrameImage gl = DrawMixedScene(true, glName), software = DrawMixedScene(false, softwareName);
  RecordProperty("backend", glName);
  ASSERT_EQ(softwareName, "software");
  ASSERT_EQ(gl.width, 1280);
  ASSERT_EQ(software.width, 1280);
  ASSERT_EQ(gl.pixels.size(), software.pixels.size());
  int differ = 0;
  for (size_t i = 0; i < gl.pixels.size(); ++i) {
    const Color8 a = gl.pixels[i], b = software.pixels[i];
    if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 64) ++differ;
  }
  RecordProperty("pixels_differing", differ);
  EXPECT_LT(differ, static_cast<int>(gl.pixels.size() / 50)) << "on " << glName;  // under 2 %
}

bool EglMapped() {
  bool found = false;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && std::string_view(info->dlpi_name).find("libEGL") != std::string_view::npos)
          *static_cast<bool*>(out) = true;
        return 0;
      },
      &found);
  return found;
}

TEST(RenderBackendTest, GlLibrariesStayMappedAfterTheRendererGoes) {
  // SDL unloads EGL when video stops; the drivers' memory would then be orphaned (and
  // reported by LeakSanitizer from a module no suppression can name).
  {
    RenderSettings s;
    s.headless = true;
    auto renderer = Renderer::Create(s);
    ASSERT_NE(renderer, nullptr);
    if (renderer->Backend() == "software") GTEST_SKIP() << "no GL context on this machine";
    EXPECT_TRUE(EglMapped());
  }
  EXPECT_TRUE(EglMapped());
}

TEST(RenderWindowTest, WindowsOfEveryShapeFillOrLetterboxAndMapInput) {
  const struct {
    int w, h;           // window points
    int viewW, viewH;   // the logical view it gets
    float scale, barX;  // logical -> window; bars left and right
  } cases[] = {
      {1920, 1200, 1280, 800, 1.5f, 0},                                           // 16:10: taller view, no bars
      {2532, 1170, 1558, 720, 1170.f / 720, (2532 - 1558 * (1170.f / 720)) / 2},  // a phone: wider view
      {1800, 600, 1680, 720, 600.f / 720, 200},  // 3:1 is beyond 21:9: bars on the sides
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    World world;
    RenderSettings s;
    s.windowWidth = c.w;
    s.windowHeight = c.h;
    s.vsync = false;
    auto renderer = Renderer::Create(s);
    if (!renderer) GTEST_SKIP() << "no video driver for a window here";
    world.AddSystem(renderer.get());
    world.CreateObject("Camera").Add<Camera>()->backgroundColor = Palette::SkyDeep;
    Object& o = world.CreateObject("Square");
    o.Add<SpriteRenderer>(Sprite::Generated(SpriteShape::Square), Palette::EnemyRed);
    renderer->RequestCapture("");
    world.RunFrame(1.f / 60, 0);
    EXPECT_EQ(Screen::Width(), c.viewW);
    EXPECT_EQ(Screen::Height(), c.viewH);
    FrameImage img;
    ASSERT_TRUE(renderer->ReadLastFrame(img));
    EXPECT_EQ(img.width, c.viewW);
    EXPECT_EQ(img.height, c.viewH);
    EXPECT_TRUE(Near(img.At(c.viewW / 2, c.viewH / 2), Palette::EnemyRed));  // the world's origin at the centre
    EXPECT_TRUE(Near(img.At(5, 5), Palette::SkyDeep));                       // the capture is the view, not the bars
    Vec2 topMiddle = renderer->WindowToLogical({c.w * 0.5f, 0});
    EXPECT_NEAR(topMiddle.x, c.viewW * 0.5f, 1e-2f);
    EXPECT_NEAR(topMiddle.y, 0, 1e-2f);
    Vec2 corner = renderer->LogicalToWindow({float(c.viewW), float(c.viewH)});
    EXPECT_NEAR(corner.x, c.w - c.barX, 0.5f);
    EXPECT_NEAR(corner.y, c.h, 0.5f);
    // Safe-area insets come in window points, measured from the window's edges: they become
    // logical pixels from the view's edges, and a bar already clears part of them.
    renderer->SetSafeAreaInsets({c.barX + 65, 0, c.barX + 13, 21});
    const Insets in = Screen::SafeInsets();
    EXPECT_NEAR(in.left, 65 / c.scale, 0.01f);
    EXPECT_NEAR(in.right, 13 / c.scale, 0.01f);
    EXPECT_NEAR(in.bottom, 21 / c.scale, 0.01f);
    EXPECT_EQ(in.top, 0);
    world.RemoveSystem(renderer.get());
  }
}

TEST(RenderFontTest, MissingFontFailsNamingTheAssetFile) {
  std::string logged;
  Log::SetSink([&](std::string_view level, std::string_view line) {
    if (level == "error") logged += line;
  });
  EXPECT_EQ(Font::Open("/nonexistent/stickduel-no-font.ttc"), nullptr);
  Log::SetSink({});
  EXPECT_NE(logged.find("fonts/GameSans.otf"), std::string::npos) << logged;
}

TEST(RenderFontTest, MissingCharactersNamesEachUncoveredCodePointOnce) {
  Font* font = Font::Default();
  ASSERT_NE(font, nullptr);
  const struct {
    std::string text;
    std::u32string missing;
  } cases[] = {
      {"开始!\n加载中... 50%\tÉté", U""},
      {"\U0001F600 and \U0001F600 again, then \U0001F680", U"\U0001F600\U0001F680"},
      {"bad \xFF byte, cut \xE5\x8A", U"\uFFFD"},
      {"", U""},
  };
  for (const auto& c : cases) EXPECT_EQ(font->MissingCharacters(c.text), c.missing) << c.text;
}

TEST(RenderFontTest, LabelsMeasureLinesAndOutline) {
  Font* font = Font::Default();
  ASSERT_NE(font, nullptr);
  Vec2 one = font->Measure("开始!", 40);
  Vec2 two = font->Measure("开始!\n加载中... 50%", 40);
  Vec2 rim = font->Measure("开始!", 40, 3);
  EXPECT_GT(one.x, 80);  // three glyphs, two of them full-width
  EXPECT_GT(two.x, one.x);
  EXPECT_NEAR(two.y - one.y, font->LineHeight(40), 1);
  EXPECT_EQ(rim, one + Vec2(6, 6));
  EXPECT_EQ(font->Measure("", 40), Vec2());

  World world;
  UILabel* label = world.CreateObject("L").Add<UILabel>("开始!", 40);
  EXPECT_EQ(label->Size(), one);  // resizes to fit by default
  label->SetOverflow(UILabel::Overflow::ShrinkContent);
  label->SetSize({20, 20});
  label->SetText("加载中... 50%");
  EXPECT_EQ(label->Size(), Vec2(20, 20));
  EXPECT_GT(label->TextSize().x, 20);
}

}  // namespace
