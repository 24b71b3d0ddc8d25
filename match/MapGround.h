// Pins a map's edge piece to an edge of the screen, so walls and floors meet the edges of any
// view the match controller measured.
#pragma once
#include "platform/core/Component.h"

namespace game {

class MapGround : public eng::Component {
 public:
  int direction = 0;  // 0 left, 1 right, 2 top, 3 bottom; any other value leaves the piece alone
  float x = 0, y = 0;

  // Moves the piece now; without a match controller it stays where it was authored.
  void Place();

 protected:
  // At creation rather than on the first frame: the map's transition records every piece's
  // place while the map is made, and it must record the pinned one.
  void Awake() override { Place(); }
};

}  // namespace game
