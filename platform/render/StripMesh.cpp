// Mitred triangle strips.
#include "platform/render/StripMesh.h"

#include <algorithm>

#include "platform/render/Sprite.h"

namespace eng {

namespace {
Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }

// Direction of the segment leaving point i, looking past repeated points.
Vec2 SegmentDir(const StripPoint* p, int count, int i) {
  for (int j = i + 1; j < count; ++j) {
    Vec2 d = p[j].pos - p[i].pos;
    if (d.SqrLength() > 1e-12f) return d.Normalized();
  }
  return {};
}
}  // namespace

void AppendStrip(DrawList& list, const SortKey& key, const StripPoint* p, int count, const Affine2& toLogical) {
  if (count < 2) return;
  SpriteFrame solid = SolidFrame();
  Vec2 uv = (solid.uv0 + solid.uv1) * 0.5f;
  list.Begin(key, solid.texture);
  Vec2 prevDir{};
  int prevVertex = -1;
  for (int i = 0; i < count; ++i) {
    Vec2 out = i + 1 < count ? SegmentDir(p, count, i) : Vec2{};
    Vec2 in = prevDir;
    if (out.SqrLength() == 0 && in.SqrLength() == 0) continue;  // repeated point
    if (i + 1 < count && out.SqrLength() == 0) continue;        // later duplicate carries it
    Vec2 n, edge;
    if (in.SqrLength() == 0) {
      n = Perp(out);
      edge = n;
    } else if (out.SqrLength() == 0) {
      n = Perp(in);
      edge = n;
    } else {
      n = Perp((in + out).Normalized());
      if (n.SqrLength() == 0) n = Perp(out);  // doubling straight back
      edge = Perp(out);
    }
    float cosHalf = std::max(Vec2::Dot(n, edge), 0.5f);
    Vec2 offset = n * (p[i].width * 0.5f / cosHalf);
    int a = list.Vertex(toLogical.Apply(p[i].pos + offset), p[i].color, uv);
    list.Vertex(toLogical.Apply(p[i].pos - offset), p[i].color, uv);
    if (prevVertex >= 0) {
      list.Triangle(prevVertex, prevVertex + 1, a);
      list.Triangle(prevVertex + 1, a + 1, a);
    }
    prevVertex = a;
    if (out.SqrLength() > 0) prevDir = out;
  }
}

}  // namespace eng
