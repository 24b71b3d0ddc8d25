// The software renderer's two traps. Its fixed-point rasteriser overflows on triangles much
// larger than a few hundred pixels (full-screen backdrops came out as gradients or not at
// all), so those are cut smaller. And it draws two triangles that share an edge and span an
// exactly screen-aligned rectangle as one texture copy from the top-left corner's uv to the
// bottom-right's: right for upright, flipped or mirrored pictures, but a picture turned a
// quarter (texture u running down the screen) comes out unturned and mirrored. Such
// triangles get one corner moved by a fraction of a pixel, so they stay triangles.
#include "platform/render/detail/SoftwareGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::detail {

namespace {

constexpr float kMaxTriangle = 256;  // output pixels, well inside the rasteriser's range
// Small enough to change no pixel's coverage visibly, large enough to survive float rounding
// at any on-screen coordinate.
constexpr float kNudge = 1.f / 64;

bool Large(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
  const float w = std::max({a.pos.x, b.pos.x, c.pos.x}) - std::min({a.pos.x, b.pos.x, c.pos.x});
  const float h = std::max({a.pos.y, b.pos.y, c.pos.y}) - std::min({a.pos.y, b.pos.y, c.pos.y});
  return w > kMaxTriangle || h > kMaxTriangle;
}

// An exactly vertical edge along which u changes, or a horizontal one along which v does:
// the texture's axes lie across the screen's, which a rectangle copy cannot show.
bool RunsAcross(const DrawVertex& a, const DrawVertex& b) {
  return (a.pos.x == b.pos.x && a.uv.x != b.uv.x) || (a.pos.y == b.pos.y && a.uv.y != b.uv.y);
}
bool TurnedOnScreen(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
  return RunsAcross(a, b) || RunsAcross(b, c) || RunsAcross(c, a);
}

// Moving one corner off both of its rectangle lines is enough: every rectangle the
// shortcut could find among a pair of triangles includes all of this triangle's corners.
float Nudged(float x) {
  float y = x + kNudge;
  return y != x ? y : std::nextafter(x, std::numeric_limits<float>::infinity());
}
void Nudge(DrawVertex& v) { v.pos = {Nudged(v.pos.x), Nudged(v.pos.y)}; }

DrawVertex Mid(const DrawVertex& a, const DrawVertex& b) {
  auto m8 = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y + 1) / 2); };
  return {(a.pos + b.pos) * 0.5f,
          {m8(a.color.r, b.color.r), m8(a.color.g, b.color.g), m8(a.color.b, b.color.b), m8(a.color.a, b.color.a)},
          (a.uv + b.uv) * 0.5f};
}

}  // namespace

bool SoftwareGeometry::Prepare(DrawVertex* v, int vertexCount, const int* idx, int indexCount) {
  bool large = false, turned = false;
  for (int i = 0; i + 2 < indexCount && !(large && turned); i += 3) {
    const DrawVertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
    large = large || Large(a, b, c);
    turned = turned || TurnedOnScreen(a, b, c);
  }
  if (large) {
    split.clear();
    for (int i = 0; i + 2 < indexCount; i += 3) Split(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], 0);
    // Cutting a rectangle can make new rectangles, so the pieces are checked, not the input.
    // Each piece owns its corners here, so moving one touches no neighbour.
    for (size_t i = 0; i + 2 < split.size(); i += 3)
      if (TurnedOnScreen(split[i], split[i + 1], split[i + 2])) Nudge(split[i]);
    return true;
  }
  if (turned) {
    // Shared corners move once, judged on the positions as they came, so a fan or a grid of
    // nine-slice cells keeps its seams closed.
    nudge.assign(static_cast<size_t>(vertexCount), 0);
    for (int i = 0; i + 2 < indexCount; i += 3)
      if (TurnedOnScreen(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]])) nudge[idx[i]] = 1;
    for (int k = 0; k < vertexCount; ++k)
      if (nudge[k]) Nudge(v[k]);
  }
  return false;
}

void SoftwareGeometry::Split(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, int depth) {
  if (depth >= 6 || !Large(a, b, c)) {
    split.push_back(a);
    split.push_back(b);
    split.push_back(c);
    return;
  }
  const DrawVertex ab = Mid(a, b), bc = Mid(b, c), ca = Mid(c, a);
  Split(a, ab, ca, depth + 1);
  Split(ab, b, bc, depth + 1);
  Split(ca, bc, c, depth + 1);
  Split(ab, bc, ca, depth + 1);
}

}  // namespace eng::detail
