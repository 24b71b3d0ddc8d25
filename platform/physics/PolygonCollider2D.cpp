// Polygon collider shapes. Box2D only takes small convex polygons, so other outlines are cut
// into triangles by ear clipping (deterministic: the same outline always gives the same cut).
#include "platform/physics/PolygonCollider2D.h"

#include <algorithm>

#include "platform/physics/detail/ShapeBuilder.h"

namespace eng {
namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

float SignedArea2(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
  return a;
}

bool IsConvex(const std::vector<Vec2>& p) {
  int sign = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    float turn = Cross(b - a, c - b);
    if (turn == 0) continue;
    int s = turn > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// `pts` counter-clockwise; triangles are appended three points at a time.
void EarClip(const std::vector<Vec2>& pts, std::vector<Vec2>& tris) {
  std::vector<size_t> idx(pts.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  while (idx.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size() && !clipped; ++i) {
      size_t ip = idx[(i + idx.size() - 1) % idx.size()], ic = idx[i], in = idx[(i + 1) % idx.size()];
      Vec2 a = pts[ip], b = pts[ic], c = pts[in];
      if (Cross(b - a, c - b) <= 0) continue;  // reflex corner
      bool empty = true;
      for (size_t k : idx) {
        if (k != ip && k != ic && k != in && InTriangle(pts[k], a, b, c)) empty = false;
      }
      if (!empty) continue;
      tris.insert(tris.end(), {a, b, c});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) return;  // self-intersecting outline: keep what was cut so far
  }
  tris.insert(tris.end(), {pts[idx[0]], pts[idx[1]], pts[idx[2]]});
}

}  // namespace

void PolygonCollider2D::SetPoints(std::vector<Vec2> p) {
  points = std::move(p);
  ShapeChanged();
}

void PolygonCollider2D::BuildShapes(detail::ShapeBuilder& builder) const {
  if (points.size() < 3) return;
  std::vector<Vec2> pts = points;
  for (Vec2& p : pts) p += Offset();
  if (IsConvex(pts) && pts.size() <= b2_maxPolygonVertices &&
      builder.AddConvex(pts.data(), static_cast<int>(pts.size()))) {
    return;
  }
  if (SignedArea2(pts) < 0) std::reverse(pts.begin(), pts.end());
  std::vector<Vec2> tris;
  EarClip(pts, tris);
  for (size_t i = 0; i + 2 < tris.size(); i += 3) builder.AddConvex(&tris[i], 3);
}

}  // namespace eng
