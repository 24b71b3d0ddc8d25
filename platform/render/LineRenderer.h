// A polyline through world-space points (ropes, aim guides), tapering from start to end.
#pragma once
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Drawable.h"
#include "platform/render/StripMesh.h"

namespace eng {

class LineRenderer : public Drawable {
 public:
  float startWidth = 0.1f, endWidth = 0.1f;  // world units
  Color startColor = Color::White(), endColor = Color::White();
  // When false the points are in the object's local space and follow it.
  bool useWorldSpace = true;

  void SetPositions(std::span<const Vec3> points);
  void SetPositionCount(int count);
  void SetPosition(int index, Vec3 p);  // ignored outside 0..count-1
  Vec3 GetPosition(int index) const;
  int PositionCount() const { return static_cast<int>(positions.size()); }
  void SetColor(Color c) { startColor = endColor = c; }
  void SetWidth(float w) { startWidth = endWidth = w; }

  void Submit(DrawList& list, const CameraView& view, const Affine2& toLogical) override;

 private:
  std::vector<Vec3> positions;
  std::vector<StripPoint> scratch;
};

}  // namespace eng
