// The ownership stamp on every spawned attack object and projectile: which fighter it
// belongs to.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class BaseCharacter;

class SpawnedAttack : public eng::Component {
 public:
  eng::Ref<BaseCharacter> spawner;
  int attackLevel = 0;
  int attackID = -1;
};

}  // namespace game
