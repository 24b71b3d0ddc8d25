// The renderer's pure maths: camera and letterbox conversions, UI reference space, widget
// rects and alpha, and the draw list's ordering and batching.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Rng.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIFilledSprite.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace {
using namespace eng;

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(RenderMathTest, CameraScreenWorldRoundTrips) {
  struct Case {
    float size;
    Vec3 cam;
  };
  const Case cases[] = {{5, {0, 0, -10}}, {2.5f, {3, -4, -10}}, {12, {-40.5f, 7.25f, -3}}, {0.75f, {1000, 1000, -10}}};
  const Vec3 screens[] = {{0, 0, 10}, {1280, 720, 10}, {640, 360, 0}, {17.5f, 700.25f, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size);
    CameraView v{c.cam, c.size};
    for (Vec3 s : screens) ExpectNear(v.WorldToScreen(v.ScreenToWorld(s)), s, 1e-2f);  // float at x = 1000
    // The screen centre is the camera, the top edge is orthographicSize above it, and the
    // bottom-left corner is half the view away on both axes.
    ExpectNear(v.ScreenToWorld({640, 360, 10}), {c.cam.x, c.cam.y, c.cam.z + 10});
    EXPECT_NEAR(v.ScreenToWorld({0, 720, 0}).y, c.cam.y + c.size, 1e-3f);
    Vec2 view = v.ViewSizeWorld();
    EXPECT_NEAR(view.x / view.y, 16.f / 9.f, 1e-5f);
    ExpectNear(v.ScreenToWorld({0, 0, 0}), {c.cam.x - view.x / 2, c.cam.y - view.y / 2, c.cam.z});
    // The drawing map agrees with WorldToScreen once y is flipped to top-left.
    Vec3 w{c.cam.x + 1.5f, c.cam.y - 0.5f, 0};
    Vec2 drawn = v.WorldToLogical().Apply(w.xy());
    Vec3 s = v.WorldToScreen(w);
    EXPECT_NEAR(drawn.x, s.x, 1e-2f);
    EXPECT_NEAR(drawn.y, 720 - s.y, 1e-2f);
  }
}

TEST(RenderMathTest, CameraComponentUsesItsTransformAndIsMainWhileEnabled) {
  World world;
  EXPECT_EQ(Camera::Main(), nullptr);
  ExpectNear(Camera::MainView().position, {0, 0, -10});
  Object& o = world.CreateObject("Camera");
  o.GetTransform().SetPosition({2, 3, -10});
  auto* cam = o.Add<Camera>();
  cam->orthographicSize = 4;
  EXPECT_EQ(Camera::Main(), cam);
  ExpectNear(cam->ScreenToWorld({640, 360 + 90, 0}), {2, 4, -10});  // 90 px per unit at size 4
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  cam->SetEnabled(true);
  world.Destroy(o);
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(RenderMathTest, LetterboxFitsTheLogicalViewAndMapsBack) {
  struct Case {
    float w, h, scale, offX, offY;
  };
  const Case cases[] = {
      {1280, 720, 1, 0, 0},        // exact
      {2560, 1440, 2, 0, 0},       // high-DPI output
      {1920, 1200, 1.5f, 0, 60},   // 16:10: bars above and below
      {2400, 1080, 1.5f, 240, 0},  // tall phone held sideways: bars left and right
      {1000, 1000, 0.78125f, 0, 218.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    Letterbox lb = Letterbox::Fit(c.w, c.h);
    EXPECT_NEAR(lb.scale, c.scale, 1e-5f);
    EXPECT_NEAR(lb.offsetX, c.offX, 1e-3f);
    EXPECT_NEAR(lb.offsetY, c.offY, 1e-3f);
    Vec2 tl = lb.TargetToLogical({c.offX, c.offY});
    Vec2 br = lb.TargetToLogical({c.w - c.offX, c.h - c.offY});
    EXPECT_NEAR(tl.x, 0, 1e-3f);
    EXPECT_NEAR(tl.y, 0, 1e-3f);
    EXPECT_NEAR(br.x, 1280, 1e-2f);
    EXPECT_NEAR(br.y, 720, 1e-2f);
    Vec2 p = lb.LogicalToTarget({123.5f, 456.25f});
    Vec2 back = lb.TargetToLogical(p);
    EXPECT_NEAR(back.x, 123.5f, 1e-3f);
    EXPECT_NEAR(back.y, 456.25f, 1e-3f);
  }
  // A touch in a bar lands outside the logical view.
  EXPECT_LT(Letterbox::Fit(1920, 1200).TargetToLogical({960, 10}).y, 0);
}

TEST(RenderMathTest, ReferenceSpaceIsCentredYUp) {
  struct Case {
    Vec2 screen, reference;
  };
  const Case cases[] = {
      {{0, 0}, {-640, 360}}, {{640, 360}, {0, 0}}, {{1280, 720}, {640, -360}}, {{100, 700}, {-540, -340}}};
  for (const Case& c : cases) {
    EXPECT_EQ(UIRoot::ScreenToReference(c.screen), c.reference);
    EXPECT_EQ(UIRoot::ReferenceToScreen(c.reference), c.screen);
  }
}

class RenderWidgetTest : public testing::Test {
 protected:
  World world;
  Object& root = world.CreateObject("UIRoot");
  UIRoot* uiRoot = root.Add<UIRoot>();
  Object& Child(const char* name, Object& parent) { return world.CreateObject(name, &parent.GetTransform()); }
};

TEST_F(RenderWidgetTest, RectsFollowPivotScaleAndParents) {
  Object& panel = Child("Panel", root);
  panel.GetTransform().SetLocalPosition({100, 50, 0});
  panel.GetTransform().SetLocalScale({2, 2, 1});
  Object& button = Child("Button", panel);
  button.GetTransform().SetLocalPosition({10, -5, 0});
  auto* w = button.Add<UIWidget>();
  w->width = 40;
  w->height = 20;
  w->pivot = {0, 1};  // top-left corner at the node
  // Node at 100 + 2*10 = 120, 50 - 2*5 = 40; the rect hangs right and down, doubled.
  EXPECT_EQ(w->ReferenceRect(), (Rect{120, 0, 80, 40}));
  EXPECT_EQ(w->WindowRect(), (Rect{760, 320, 80, 40}));
  EXPECT_TRUE(w->WindowRect().Contains({800, 340}));
  EXPECT_FALSE(w->WindowRect().Contains({800, 361}));

  // Rects are relative to the root: moving the root moves nothing in reference space.
  root.GetTransform().SetPosition({300, 300, 0});
  EXPECT_EQ(w->ReferenceRect(), (Rect{120, 0, 80, 40}));

  // A quarter turn swaps the bounds' width and height.
  panel.GetTransform().SetLocalEulerAngles({0, 0, 90});
  Rect r = w->ReferenceRect();
  EXPECT_NEAR(r.w, 40, 1e-3f);
  EXPECT_NEAR(r.h, 80, 1e-3f);
}

TEST_F(RenderWidgetTest, AlphaFoldsDownAndVisibilityNeedsARoot) {
  Object& panel = Child("Panel", root);
  auto* pw = panel.Add<UIWidget>();
  Object& label = Child("Label", panel);
  auto* lw = label.Add<UIWidget>();
  pw->alpha = 0.5f;
  lw->alpha = 0.5f;
  EXPECT_FLOAT_EQ(lw->FinalAlpha(), 0.25f);
  EXPECT_FLOAT_EQ(lw->FinalColor().a, 0.25f);
  EXPECT_TRUE(lw->IsVisible());

  pw->alpha = 0;
  EXPECT_FALSE(lw->IsVisible());
  pw->alpha = 1;
  lw->SetEnabled(false);
  EXPECT_FALSE(lw->IsVisible());
  lw->SetEnabled(true);
  panel.SetActive(false);
  EXPECT_FALSE(lw->IsVisible());
  panel.SetActive(true);
  uiRoot->SetEnabled(false);
  EXPECT_FALSE(lw->IsVisible());
  uiRoot->SetEnabled(true);

  Object& loose = world.CreateObject("NotUI");
  EXPECT_FALSE(loose.Add<UIWidget>()->IsVisible());
  EXPECT_EQ(UIRoot::Find(), uiRoot);
}

TEST(RenderMathTest, FillAmountIsClamped) {
  UIFilledSprite fill;
  const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {-1, 0}, {1.5f, 1}, {0, 0}, {1, 1}, {NAN, 0}};
  for (auto [in, out] : cases) {
    fill.SetFillAmount(in);
    EXPECT_EQ(fill.FillAmount(), out) << in;
  }
}

TEST(RenderMathTest, RectIntersection) {
  Rect a{0, 0, 10, 10};
  EXPECT_EQ(a.Intersect({5, 5, 10, 10}), (Rect{5, 5, 5, 5}));
  EXPECT_EQ(a.Intersect({20, 0, 5, 5}).w, 0);
  EXPECT_TRUE(a.Overlaps({9, 9, 5, 5}));
  EXPECT_FALSE(a.Overlaps({10, 0, 5, 5}));  // touching edges do not overlap
}

// One quad per item; returns the item's texture for readability of the table.
void AddItem(DrawList& list, SortKey key, TextureKey tex) {
  const Vec2 p[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  list.Begin(key, tex);
  list.Quad(p, p, Color8{});
}

TEST(RenderMathTest, DrawListSortsThenMergesNeighboursSharingATexture) {
  constexpr TextureKey A = texture_key::kAtlas, I = texture_key::kImageBase;
  struct Item {
    int layer, order;
    float z;
    uint64_t serial;
    TextureKey tex;
  };
  struct Case {
    const char* name;
    std::vector<Item> items;
    std::vector<TextureKey> batches;
  };
  const Case cases[] = {
      {"all atlas", {{0, 0, 0, 1, A}, {2, 1, 0, 2, A}, {-1, 5, 3, 3, A}}, {A}},
      {"an image between two atlas items splits them", {{0, 0, 0, 1, A}, {0, 1, 0, 2, I}, {0, 2, 0, 3, A}}, {A, I, A}},
      {"sorting brings the atlas items together", {{0, 0, 0, 1, A}, {-1, 9, 0, 2, I}, {0, 2, 0, 3, A}}, {I, A}},
      {"far z draws first", {{0, 0, 1, 1, A}, {0, 0, 5, 2, I}}, {I, A}},
      {"creation order breaks ties", {{0, 0, 0, 2, A}, {0, 0, 0, 1, I}}, {I, A}},
  };
  DrawList list;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list.Clear();
    for (const Item& it : c.items) AddItem(list, {0, it.layer, it.order, it.z, it.serial}, it.tex);
    list.Finish();
    std::vector<TextureKey> got;
    int indices = 0;
    for (const auto& b : list.Batches()) {
      got.push_back(b.texture);
      indices += b.indexCount;
      for (int k = 0; k < b.indexCount; ++k) {
        int v = list.SortedIndices()[b.firstIndex + k];
        EXPECT_GE(v, 0);
        EXPECT_LT(v, b.vertexCount);  // indices stay inside their own batch
      }
    }
    EXPECT_EQ(got, c.batches);
    EXPECT_EQ(indices, 6 * static_cast<int>(c.items.size()));
  }
  // The UI pass always comes after the world, whatever the layers say.
  list.Clear();
  AddItem(list, {1, -100, 0, 0, 1}, I);
  AddItem(list, {0, 100, 0, 0, 2}, A);
  list.Finish();
  ASSERT_EQ(list.Batches().size(), 2u);
  EXPECT_EQ(list.Batches()[0].texture, A);
}

TEST(RenderMathTest, DrawListOrderMatchesSortKeyOrder) {
  // Every item gets its own texture, so the batches spell out the drawing order.
  Rng rng(11);
  const float zs[] = {-2.5f, -1, 0, 0.5f, 3};
  std::vector<SortKey> keys;
  for (int i = 0; i < 300; ++i)
    keys.push_back({rng.Range(0, 2), rng.Range(-3, 3), rng.Range(-40000, 40000) / 10000, zs[rng.Range(0, 5)],
                    static_cast<uint64_t>(rng.Range(0, 50))});
  DrawList list;
  for (size_t i = 0; i < keys.size(); ++i) AddItem(list, keys[i], static_cast<TextureKey>(100 + i));
  list.Finish();
  std::vector<int> expected(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) expected[i] = static_cast<int>(i);
  std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return keys[a] < keys[b]; });
  ASSERT_EQ(list.Batches().size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(list.Batches()[i].texture, 100u + expected[i]) << i;
}

}  // namespace
