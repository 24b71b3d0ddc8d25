// Mitred triangle strips.
#include "platform/render/StripMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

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
// Colour levels a dropped point may differ by from its run's blend: under what the eye sees.
constexpr int kColourSlack = 2;

// Whether p would be drawn the same on the straight run from a to b.
bool OnRun(const StripPoint& a, const StripPoint& b, const StripPoint& p, float tolerance) {
  Vec2 ab = b.pos - a.pos;
  float len2 = ab.SqrLength();
  if (len2 <= 1e-12f) return false;
  float f = Vec2::Dot(p.pos - a.pos, ab) / len2;
  if (f < 0 || f > 1) return false;
  if ((p.pos - (a.pos + ab * f)).SqrLength() > tolerance * tolerance) return false;
  if (std::fabs(p.width - (a.width + (b.width - a.width) * f)) > tolerance) return false;
  auto near = [f](uint8_t from, uint8_t to, uint8_t at) {
    return std::fabs(static_cast<float>(at) - (from + (to - from) * f)) <= kColourSlack;
  };
  return near(a.color.r, b.color.r, p.color.r) && near(a.color.g, b.color.g, p.color.g) &&
         near(a.color.b, b.color.b, p.color.b) && near(a.color.a, b.color.a, p.color.a);
}
}  // namespace

int SimplifyStrip(StripPoint* p, int count, float tolerance) {
  if (count < 3 || tolerance <= 0) return count;
  // Writes only ever land at or before the point being looked at, so the originals still
  // needed (the last kept one and those after it) are intact when read.
  int kept = 1, anchor = 0;
  for (int i = 1; i + 1 < count; ++i) {
    bool redundant = true;
    for (int j = anchor + 1; j <= i && redundant; ++j) redundant = OnRun(p[anchor], p[i + 1], p[j], tolerance);
    if (redundant) continue;
    p[kept++] = p[i];
    anchor = i;
  }
  p[kept++] = p[count - 1];
  return kept;
}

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
