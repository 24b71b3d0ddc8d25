/*
 * Spawn makes each registered template here and passes it to ConfigureObject for its stamp, scale
 * and event. Removal comes last, because both steps still read this object and its root.
 */
#include "weapons/SpawnObjects.h"

#include "fighter/BaseCharacter.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "weapons/SpawnedAttack.h"

namespace game {

void SpawnObjects::Spawn() {
  eng::World& world = GetWorld();
  const eng::Transform& tr = GetTransform();
  for (const std::string& name : objectToSpawn) {
    if (!eng::Templates::Has(name)) continue;
    const eng::Quat rot = spawnRot == SpawnRot::TransformRotation ? tr.Rotation() : eng::Quat::Identity();
    eng::Object& go = world.Instantiate(name, tr.Position(), rot);
    ConfigureObject(go);
    mostRecentlySpawnedObject = &go;
  }
  if (destroyObject && !GetObject().IsDestroyed()) world.Destroy(GetObject());
  if (destroyRoot && !GetObject().Root().IsDestroyed()) world.Destroy(GetObject().Root());
}

void SpawnObjects::ConfigureObject(eng::Object& go) {
  SpawnedAttack* stamp = go.GetOrAdd<SpawnedAttack>();
  if (BaseCharacter* owner = GetObject().Root().Get<BaseCharacter>()) {
    // The spawner sits on a fighter itself, so there is no level to copy and the stamp's
    // attackLevel is left as it is.
    stamp->spawner = owner;
  } else if (const SpawnedAttack* mine = GetInParent<SpawnedAttack>()) {
    mine->CopySpawnedAttackTo(go);
  }
  // A template at scale 2 under a spawner at 1.5 ends at 3.
  if (inheritScale) go.GetTransform().SetLocalScale(go.GetTransform().LocalScale() * GetTransform().LocalScale().x);
  // Listeners see the finished stamp and scale, but mostRecentlySpawnedObject still holds the
  // spawn before this one.
  SpawnedAction.Invoke(go);
}

}  // namespace game
