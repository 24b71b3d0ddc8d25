// Collider geometry for the walk graph, read through the physics queries.
#include "platform/nav/ColliderSolids.h"

#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace eng {
namespace {

// Boxes that moved less than this are the same for a graph whose cells are a quarter unit.
constexpr float kSameBox = 1e-3f;

bool SameBox(const Bounds2D& a, const Bounds2D& b) {
  return std::fabs(a.min.x - b.min.x) < kSameBox && std::fabs(a.min.y - b.min.y) < kSameBox &&
         std::fabs(a.max.x - b.max.x) < kSameBox && std::fabs(a.max.y - b.max.y) < kSameBox;
}

}  // namespace

bool ColliderSolids::Collect(const Bounds2D& area, uint32_t layerMask) {
  previous.swap(entries);
  entries.clear();
  if (Physics2D::HasCurrent()) {
    for (Collider2D* c : Physics2D::OverlapBoxAll(area.Center(), area.Size(), 0, layerMask)) {
      if (c->IsTrigger()) continue;
      entries.push_back({Ref<Collider2D>(c), c->Id(), c->Bounds(), {c->Id(), c->GeometryVersion()}});
    }
  }
  if (entries.size() != previous.size()) return true;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].id != previous[i].id || !SameBox(entries[i].bounds, previous[i].bounds)) return true;
  }
  return false;
}

bool ColliderSolids::Contains(size_t i, Vec2 point) const {
  const Collider2D* c = entries[i].collider.Get();
  return c && c->OverlapPoint(point);
}

}  // namespace eng
