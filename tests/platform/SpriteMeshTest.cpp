// A sprite with a hole left out: the bands around it cover exactly the rest of the quad with the
// texture where the whole quad would have put it, and the hole a fill leaves out of its outline
// is opaque in the atlas itself.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/DrawList.h"
#include "platform/render/SpriteMesh.h"
#include "platform/render/detail/Atlas.h"

namespace {
using namespace eng;

// Local units to logical pixels: 100 px per unit about the view's centre, y down.
constexpr Affine2 kToLogical = Affine2::ScaleTranslate(100, -100, 640, 360);

float Cross(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

bool InTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
  float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
  return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

struct Mesh {
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
};

Mesh Append(const SpriteFrame& frame, const Rect& local, const Rect& hole) {
  DrawList list;
  SpriteMeshOptions opt;
  opt.hole = hole;
  EXPECT_TRUE(AppendSprite(list, {}, frame, kToLogical, local, {255, 255, 255, 255}, opt));
  list.Finish();
  return {list.SortedVertices(), list.SortedIndices()};
}

TEST(SpriteMeshTest, HoleIsLeftOutAndTheRestTiledOnceWithTheWholeQuadsTexture) {
  SpriteFrame frame;
  frame.texture = texture_key::kAtlas;
  frame.uv0 = {0.25f, 0.5f};
  frame.uv1 = {0.75f, 0.625f};
  const Rect local{-1.5f, -0.5f, 3, 1};
  struct Case {
    const char* what;
    Rect hole;
    Rect expectEmpty;  // where nothing may be drawn
    size_t vertices;
  };
  const Case cases[] = {
      {"centred hole", {-1, -0.3f, 2, 0.6f}, {-1, -0.3f, 2, 0.6f}, 16},
      {"hole reaching past the right edge", {0.5f, -0.2f, 3, 0.4f}, {0.5f, -0.2f, 1, 0.4f}, 12},
      {"no hole", {}, {}, 4},
      {"hole outside the quad", {5, 5, 1, 1}, {}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mesh m = Append(frame, local, c.hole);
    EXPECT_EQ(m.vertices.size(), c.vertices);
    // The full quad's texture map: every vertex must sit on it, wherever the bands cut.
    for (const DrawVertex& v : m.vertices) {
      Vec2 p{(v.pos.x - 640) / 100, (360 - v.pos.y) / 100};
      EXPECT_NEAR(v.uv.x, frame.uv0.x + (frame.uv1.x - frame.uv0.x) * (p.x - local.x) / local.w, 1e-5f);
      EXPECT_NEAR(v.uv.y, frame.uv1.y - (frame.uv1.y - frame.uv0.y) * (p.y - local.y) / local.h, 1e-5f);
    }
    // Sample points off every band edge: once outside the hole, never inside it.
    for (float y = local.y + 0.013f; y < local.y + local.h; y += 0.05f) {
      for (float x = local.x + 0.017f; x < local.x + local.w; x += 0.05f) {
        Vec2 p = kToLogical.Apply({x, y});
        int covered = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3)
          covered += InTriangle(m.vertices[m.indices[i]].pos, m.vertices[m.indices[i + 1]].pos,
                                m.vertices[m.indices[i + 2]].pos, p);
        const bool inHole = c.expectEmpty.w > 0 && c.expectEmpty.Contains({x, y});
        EXPECT_EQ(covered, inHole ? 0 : 1) << "at " << x << ", " << y;
      }
    }
  }
}

// Bilinear filtering reads the texels around a sample, so every texel within one of the core
// (the core mapped onto the cell) must be wholly opaque, in the plain and the outlined capsule.
TEST(SpriteMeshTest, CapsuleCoreIsOpaqueInTheAtlasAndCoversMostOfIt) {
  const std::vector<uint8_t> px = detail::GenerateAtlasPixels();
  for (bool outlined : {false, true}) {
    SCOPED_TRACE(outlined ? "outlined" : "plain");
    const detail::AtlasCell cell = detail::CellOf(SpriteShape::Capsule, outlined);
    const Vec2 size{0.3f, 0.1f};
    const Rect core = OpaqueCore(SpriteShape::Capsule, size);
    EXPECT_GT(core.w * core.h, 0.5f * size.x * size.y);
    const float x0 = (core.x / size.x + 0.5f) * cell.w - 1, x1 = ((core.x + core.w) / size.x + 0.5f) * cell.w + 1;
    const float y0 = (core.y / size.y + 0.5f) * cell.h - 1, y1 = ((core.y + core.h) / size.y + 0.5f) * cell.h + 1;
    int checked = 0;
    // Texels whose centres (index + 0.5) lie in [x0, x1] x [y0, y1].
    for (int ty = static_cast<int>(std::ceil(y0 - 0.5f)); ty <= static_cast<int>(std::floor(y1 - 0.5f)); ++ty) {
      for (int tx = static_cast<int>(std::ceil(x0 - 0.5f)); tx <= static_cast<int>(std::floor(x1 - 0.5f)); ++tx) {
        ASSERT_TRUE(tx >= 0 && tx < cell.w && ty >= 0 && ty < cell.h);
        const uint8_t alpha = px[((cell.y + ty) * detail::kAtlasWidth + cell.x + tx) * 4 + 3];
        ASSERT_EQ(alpha, 255) << "texel " << tx << ", " << ty;
        ++checked;
      }
    }
    EXPECT_GT(checked, cell.w * cell.h / 2);
  }
  EXPECT_EQ(OpaqueCore(SpriteShape::Circle, {1, 1}).w, 0);
}

}  // namespace
