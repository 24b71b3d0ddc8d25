/*
 * Loads the off-hand gun records, registers a projectile template for each, and builds a gun from
 * a record on request. Loading comes first and checks the whole file; registering then replaces
 * the stored records that Find and Build search by name. Build links the gun to its projectile
 * only through the template name, so both sides must take it from ProjectileTemplateName.
 */
#include "weapons/OffHandGuns.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "progression/Catalogue.h"
#include "weapons/Gun.h"
#include "weapons/ShootPos.h"
#include "weapons/SpawnObjects.h"
#include "weapons/WeaponTemplates.h"

namespace game {

namespace {
// Registering again overwrites this list, so a pointer obtained from Find must not be kept across
// a Register call.
std::vector<WeaponRecord>& Stored() {
  static std::vector<WeaponRecord> records;
  return records;
}
}  // namespace

std::string OffHandGuns::DefaultPath() { return Catalogue::AssetDir() + "/catalogue/offhandguns.json"; }

WeaponTemplates::LoadResult OffHandGuns::Load(const std::string& file) {
  WeaponTemplates::LoadResult r = WeaponTemplates::Load(file, false);
  // What an off-hand makes on use must exist: the attacks are registered before the off-hands.
  for (size_t i = 0; i < r.records.size() && r.Ok(); ++i) {
    for (const std::string& name : r.records[i].spawnOnUse) {
      if (eng::Templates::Has(name)) continue;
      r.error = file + ": [" + std::to_string(i) + "].spawnOnUse: no attack template named \"" + name + "\"";
      break;
    }
  }
  // One bad record rejects the whole file, so a caller never receives a partial list.
  if (!r.Ok()) r.records.clear();
  return r;
}

bool OffHandGuns::Register() {
  WeaponTemplates::LoadResult r = Load(DefaultPath());
  if (!r.Ok()) {
    eng::Log::Error("Off-hand guns: " + r.error);
    return false;
  }
  Register(r.records);
  return true;
}

void OffHandGuns::Register(const std::vector<WeaponRecord>& records) {
  Stored() = records;
  for (const WeaponRecord& w : records) {
    // The builder captures its own copy of the record, because it can run long after the caller's
    // vector is gone.
    eng::Templates::Register(ProjectileTemplateName(w.name),
                             [w](eng::Object& root) { WeaponTemplates::BuildProjectile(root, w); });
  }
}

const WeaponRecord* OffHandGuns::Find(const std::string& itemName) {
  for (const WeaponRecord& w : Stored())
    if (w.name == itemName) return &w;
  return nullptr;
}

bool OffHandGuns::Build(eng::Object& into, const std::string& itemName) {
  for (const WeaponRecord& w : Stored()) {
    if (w.name != itemName) continue;
    // As on a held gun, the muzzle faces along the gun's up axis, which is turned to the aim.
    eng::Object& muzzle = into.GetWorld().CreateObject("ShootPos", &into.GetTransform());
    muzzle.GetTransform().SetLocalRotation(eng::Quat::LookRotation({0, 1, 0}, {0, 0, 1}));
    muzzle.Add<ShootPos>();
    auto* gun = into.Add<Gun>();
    w.ApplyTo(*gun);
    // Set after ApplyTo, so these two values stand whatever the record wrote to the gun.
    gun->gunBlock = true;
    gun->projectiles = {ProjectilesToSpawn{ProjectileTemplateName(w.name), 1}};
    if (!w.spawnOnUse.empty()) into.Add<SpawnObjects>()->objectToSpawn = w.spawnOnUse;
    return true;
  }
  return false;
}

}  // namespace game
