// The scenery behind the arenas: a sky gradient and rows of hills and towers that fade with
// distance, built once from assets/match/effects.json out of atlas shapes, so it draws in the same
// batch as the world and costs nothing per frame but its quads.
#pragma once
#include "platform/core/Component.h"

namespace game {

class Backdrop : public eng::Component {
 public:
  static constexpr int kSortingLayer = -20;  // behind the arena pieces (0) and all that fights on them

 protected:
  void Awake() override;
};

}  // namespace game
