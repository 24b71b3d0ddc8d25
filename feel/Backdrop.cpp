// Heights come from a small hash of the layer's seed rather than the game's random source: the
// skyline is art, and drawing it must not shift the fight's random sequence.
#include "feel/Backdrop.h"

#include <cmath>
#include <cstdint>

#include "feel/EffectLook.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

namespace {

// The camera shows 17.8 x 10 around the origin on a 16:9 screen; a margin keeps the edges covered
// when it shakes. The scenery is laid out from those bounds, and continues out to what the widest
// (21:9, 23.3 wide) and the tallest (4:3, 13.3 high) screens show.
constexpr float kHalfWidth = 10.5f, kBottom = -6, kTop = 6;
constexpr float kCoverHalfWidth = 12.5f, kCoverBottom = -7.5f, kCoverTop = 7.5f;

// 0..1 from (seed, index), the same on every machine.
float Hash01(int seed, int i) {
  uint32_t h = static_cast<uint32_t>(seed) * 747796405u + static_cast<uint32_t>(i) * 2891336453u + 1u;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

void Quad(eng::Object& parent, eng::SpriteShape shape, eng::Color color, eng::Vec2 centre, eng::Vec2 size, int order) {
  eng::Object& o = parent.GetWorld().CreateObject("Piece", &parent.GetTransform());
  o.GetTransform().SetLocalPosition({centre, 0});
  auto* sr = o.Add<eng::SpriteRenderer>(eng::Sprite::Generated(shape, false), color, size);
  sr->sortingLayer = Backdrop::kSortingLayer;
  sr->orderInLayer = order;
}

void Layer(eng::Object& root, const BackdropLayer& l, int order) {
  // The flat part under the shapes, down past the view's bottom edge.
  Quad(root, eng::SpriteShape::Square, l.color, {0, (l.base + kCoverBottom) * 0.5f},
       {kCoverHalfWidth * 2, l.base - kCoverBottom + 0.02f}, order);
  const int count = static_cast<int>(std::ceil(kHalfWidth * 2 / l.width)) + 2;
  const int extra = static_cast<int>(std::ceil((kCoverHalfWidth - kHalfWidth) / l.width)) + 1;
  for (int i = -extra; i < count + extra; ++i) {
    const float x = -kHalfWidth + (static_cast<float>(i) + Hash01(l.seed, i * 3) * 0.5f) * l.width;
    const float h = l.height * (0.45f + 0.55f * Hash01(l.seed, i * 3 + 1));
    if (l.shape == BackdropLayer::Shape::Hills) {
      // A wide circle sunk into the base: only its cap shows.
      const float d = l.width * (1.1f + 0.5f * Hash01(l.seed, i * 3 + 2));
      Quad(root, eng::SpriteShape::Circle, l.color, {x, l.base + h - d * 0.5f}, {d, d}, order);
    } else {
      const float w = l.width * (0.55f + 0.35f * Hash01(l.seed, i * 3 + 2));
      Quad(root, eng::SpriteShape::Square, l.color, {x, l.base + h * 0.5f}, {w, h}, order);
      // A narrow mast on the taller towers breaks the row's flat tops.
      if (h > l.height * 0.8f)
        Quad(root, eng::SpriteShape::Square, l.color, {x, l.base + h + 0.3f}, {0.08f, 0.6f}, order);
    }
  }
}

}  // namespace

void Backdrop::Awake() {
  const EffectLook& look = EffectLook::Shared();
  eng::Object& root = GetObject();
  const int bands = look.skyBands;
  const float bandHeight = (kTop - kBottom) / static_cast<float>(bands);
  for (int i = 0; i < bands; ++i) {
    const float t = bands == 1 ? 0 : static_cast<float>(i) / static_cast<float>(bands - 1);
    // Overlapping a little, so no seam of the camera colour shows between two bands.
    Quad(root, eng::SpriteShape::Square, eng::Color::Lerp(look.skyTop, look.skyBottom, t),
         {0, kTop - bandHeight * (static_cast<float>(i) + 0.5f)}, {kCoverHalfWidth * 2, bandHeight + 0.05f}, -100);
  }
  // The sky's ends continue its first and last colours above and below.
  Quad(root, eng::SpriteShape::Square, look.skyTop, {0, (kTop + kCoverTop) * 0.5f},
       {kCoverHalfWidth * 2, kCoverTop - kTop + 0.05f}, -100);
  Quad(root, eng::SpriteShape::Square, look.skyBottom, {0, (kBottom + kCoverBottom) * 0.5f},
       {kCoverHalfWidth * 2, kBottom - kCoverBottom + 0.05f}, -100);
  int order = 0;
  for (const BackdropLayer& l : look.layers) Layer(root, l, order++);
}

}  // namespace game
