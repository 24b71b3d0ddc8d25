// The off-hand button shows the equipped off-hand.
#include "fighter/MovementController.h"

#include "platform/ui/UISprite.h"
#include "progression/GameData.h"

namespace game {

void MovementController::Start() {
  const int id = GameData::CurrentOffHandId();
  if (!blockImage || id < 0 || id >= static_cast<int>(blockList.size())) return;
  blockImage->sprite = blockList[static_cast<size_t>(id)];
  blockImage->MakePixelPerfect();
}

}  // namespace game
