// Edge pieces.
#include "match/MapGround.h"

#include "match/GameController.h"
#include "platform/core/Object.h"

namespace game {

// Centres the piece on the edge that direction names, in its parent's space, so both authored
// coordinates are replaced: with a screenSize of (9, 5), direction 3 gives (0, -5).
void MapGround::Place() {
  GameController* gc = GameController::Find();
  if (!gc) return;
  x = gc->screenSize.x;
  y = gc->screenSize.y;
  eng::Transform& t = GetTransform();
  switch (direction) {
    case 0:
      t.SetLocalPosition({-x, 0, 0});
      break;
    case 1:
      t.SetLocalPosition({x, 0, 0});
      break;
    case 2:
      t.SetLocalPosition({0, y, 0});
      break;
    case 3:
      t.SetLocalPosition({0, -y, 0});
      break;
    default:
      break;
  }
}

}  // namespace game
