// The solid colliders of some layers inside an area, as walk-graph geometry. Triggers are left
// out (nothing stands on them). `Collect` also tells whether anything moved since the last call,
// so a rescan of an unchanged scene can keep its graph.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/nav/NavSolids.h"

namespace eng {

class Collider2D;

class ColliderSolids : public NavSolids {
 public:
  // Gathers the colliders on `layerMask` that touch `area`. Returns true when the set or any
  // collider's box differs from the previous call's.
  bool Collect(const Bounds2D& area, uint32_t layerMask);

  size_t Count() const override { return entries.size(); }
  Bounds2D BoundsOf(size_t i) const override { return entries[i].bounds; }
  bool Contains(size_t i, Vec2 point) const override;
  NavStamp Stamp(size_t i) const override { return entries[i].stamp; }

 private:
  struct Entry {
    Ref<Collider2D> collider;
    uint32_t id = 0;
    Bounds2D bounds;
    NavStamp stamp;
  };
  std::vector<Entry> entries;
  std::vector<Entry> previous;  // kept to compare, its storage reused
};

}  // namespace eng
