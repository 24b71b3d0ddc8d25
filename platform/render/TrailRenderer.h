// A fading ribbon behind a moving object. Its points live in world space, so they stay put
// when the object moves on or is detached from what carried it.
#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Drawable.h"
#include "platform/render/StripMesh.h"

namespace eng {

class TrailRenderer : public Drawable {
 public:
  float time = 0.5f;                   // seconds a point lives
  float widthMultiplier = 0.2f;        // world units
  float startWidth = 1, endWidth = 0;  // fractions of widthMultiplier at the head and the tail
  Color startColor = Color::White(), endColor = Color::White().WithAlpha(0);
  float minVertexDistance = 0.1f;  // world units between recorded points
  bool emitting = true;            // when false no new points are added; old ones still fade
  // Logical pixels a point may sit off the straight run past it and still be left out of the
  // drawn ribbon (a straight flight needs two points, not one a frame); 0 draws every point.
  float simplifyPixels = 0.35f;

  // Forgets every point (a teleported projectile must not draw a streak across the map).
  void Clear() { points.clear(); }
  int PointCount() const { return static_cast<int>(points.size()); }
  Vec3 Point(int index) const { return index >= 0 && index < PointCount() ? points[index].pos : Vec3{}; }
  void SetColor(Color c) { startColor = endColor = c; }

  void Submit(DrawList& list, const CameraView& view, const Affine2& toLogical) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  struct TrailPoint {
    Vec3 pos;
    double born;
  };
  void DropExpired(double now);
  eng::PooledVector<TrailPoint> points;  // oldest first
  eng::PooledVector<StripPoint> scratch;
};

}  // namespace eng
