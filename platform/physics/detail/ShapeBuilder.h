// Private to the physics module: turns a collider's shapes, given in its own space, into
// fixtures on the body it belongs to. Degenerate shapes (zero scale, collapsed outlines) are
// skipped instead of reaching Box2D, which would assert on them.
#pragma once
#include <box2d/box2d.h>

#include <vector>

#include "platform/physics/detail/PhysicsWorld.h"

namespace eng::detail {

class ShapeBuilder {
 public:
  ShapeBuilder(b2Body& body, const PlaneMap& toBody, const b2FixtureDef& def, std::vector<b2Fixture*>& out)
      : body(body), toBody(toBody), def(def), out(out) {}

  void AddCircle(Vec2 center, float radius);
  // An axis-aligned box in collider space, grown outwards by a rounding radius.
  void AddBox(Vec2 center, Vec2 size, float edgeRadius = 0);
  // A convex outline of 3..8 points; false when it collapses.
  bool AddConvex(const Vec2* points, int count, float edgeRadius = 0);
  void AddEdge(Vec2 a, Vec2 b);

 private:
  void Add(const b2Shape& shape);

  b2Body& body;
  PlaneMap toBody;
  const b2FixtureDef& def;
  std::vector<b2Fixture*>& out;
};

}  // namespace eng::detail
