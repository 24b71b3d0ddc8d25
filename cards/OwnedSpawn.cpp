// Making an attack for the fighter that used its off-hand here.
#include "cards/OwnedSpawn.h"

#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "weapons/SpawnedAttack.h"

namespace game {

void OwnedSpawn::Start() {
  const eng::Vec3 at = GetTransform().Position();
  Player* owner = nullptr;
  float best = 0.25f;  // the block spawns exactly on its fighter; anything farther is not it
  if (PlayerManager* pm = PlayerManager::Instance()) {
    for (Player* p : pm->Live()) {
      const float d = (p->GetTransform().Position() - at).Length();
      if (d < best) {
        best = d;
        owner = p;
      }
    }
  }
  if (eng::Templates::Has(attack)) {
    eng::Object& made = GetWorld().Instantiate(attack, eng::Vec3{at.x, at.y, 0});
    if (owner) made.GetOrAdd<SpawnedAttack>()->spawner = owner;
  }
  GetWorld().Destroy(GetObject());
}

}  // namespace game
