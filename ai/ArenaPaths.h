// The walk graph of the arena in play, for every fighter's path requests. The match controller
// rescans it at a fixed interval of game time, so moving map pieces and blocks are seen; a rescan
// of an arena where nothing moved keeps the graph as it is.
#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/nav/ColliderSolids.h"
#include "platform/nav/NavGraph.h"

namespace game {

class ArenaPaths : public eng::Component {
 public:
  uint32_t groundMask = 0;  // the layers fighters stand on (the arena's pieces)
  // The graph's area; empty: the screen, widened by the authored margin.
  eng::Bounds2D area;

  static ArenaPaths* Instance() { return instance.Get(); }
  // Reads the arena's colliders again and rebuilds the graph if any of them appeared, went or
  // moved (or always, with `force`). Returns whether the graph changed.
  bool Rescan(bool force = false);
  // The graph, built on first use.
  const eng::NavGraph& Graph();
  int Builds() const { return builds; }

 protected:
  void Awake() override { instance = this; }

 private:
  eng::Bounds2D Area() const;

  eng::NavGraph graph;
  eng::ColliderSolids solids;
  bool built = false;
  int builds = 0;
  static inline eng::Ref<ArenaPaths> instance;
};

}  // namespace game
