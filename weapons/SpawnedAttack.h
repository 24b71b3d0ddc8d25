// The ownership stamp on every spawned attack object and projectile: which fighter it
// belongs to.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace eng {
class Object;
}

namespace game {

class BaseCharacter;

class SpawnedAttack : public eng::Component {
 public:
  eng::Ref<BaseCharacter> spawner;
  int attackLevel = 0;
  int attackID = -1;

  // Gives `to` this owner and level (its own attack id stays).
  void CopySpawnedAttackTo(eng::Object& to) const;
  // Tints the trails below and the shot's colour.
  void SetColor(eng::Color color);
  // Nothing here is owned by another machine's copy of the match.
  bool IsMine() const { return false; }
};

}  // namespace game
