#include "weapons/RemoveAfterSeconds.h"

#include "common/TimeHandler.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace game {

void RemoveAfterSeconds::Update() {
  counter += TimeHandler::deltaTime;
  if (counter >= seconds && !GetObject().IsDestroyed()) GetWorld().Destroy(GetObject());
}

}  // namespace game
