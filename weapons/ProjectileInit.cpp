/*
 * Finds the gun that fired a new projectile and lets it set the projectile up through BulletInit.
 * The sender's index picks a fighter from the PlayerManager; the gun is then either the one in
 * hand or one counted out under the fighter's object. When that search finds nothing, the caller's
 * fallback gun is used, and without one the projectile is left as it is.
 */
#include "weapons/ProjectileInit.h"

#include "fighter/BaseCharacter.h"
#include "fighter/Holdable.h"
#include "fighter/Holding.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "platform/core/Object.h"
#include "progression/DailyMission.h"
#include "progression/DailyMissionType.h"
#include "weapons/Gun.h"

namespace game {

namespace {
// The shooting mission's position in the daily mission list.
constexpr int kShootBulletPosition = static_cast<int>(DailyMissionType::ShootBullet);

// Gives null when there is no manager or the index is outside the roster, which leads the callers
// to their fallback.
BaseCharacter* Sender(int senderID) {
  const PlayerManager* pm = PlayerManager::Instance();
  if (!pm || senderID < 0 || senderID >= static_cast<int>(pm->players.size())) return nullptr;
  return pm->players[static_cast<size_t>(senderID)].Get();
}
}  // namespace

Gun* ProjectileInit::HeldGun(int senderID) {
  BaseCharacter* c = Sender(senderID);
  if (!c || !c->holding) return nullptr;
  Holdable* h = c->holding->holdable.Get();
  return h ? h->GetObject().Get<Gun>() : nullptr;
}

Gun* ProjectileInit::GetChildGunWithID(int gunID, eng::Object& fighter) {
  // The gunID-th gun in hierarchy order, counted in place: this runs for every shot of a gun
  // not held in hand, and building a list of the fighter's guns would allocate on each one.
  Gun* found = nullptr;
  int left = gunID;
  if (left < 0) return nullptr;
  fighter.VisitSubtree(true, [&](const eng::Object& o) {
    for (const auto& c : o.Components()) {
      auto* gun = dynamic_cast<Gun*>(c.get());
      // Destroyed guns take no number, so an ID counts only the live ones.
      if (!gun || c->IsDestroyed()) continue;
      // For gunID 2 the first two guns lower the count to 0 and the third matches. The count then
      // turns negative, so no later gun can replace the one found.
      if (left-- == 0) {
        found = gun;
        return false;
      }
    }
    return true;
  });
  return found;
}

// The mission counts the shot even when no gun was found, and once per projectile set up here.
void ProjectileInit::OFFLINE_Init(int senderID, int nrOfProj, float dmgM, float randomSeed, bool AI, Gun* fallback) {
  Gun* gun = HeldGun(senderID);
  if (!gun) gun = fallback;
  if (gun) gun->BulletInit(GetObject(), nrOfProj, dmgM, randomSeed, true);
  if (!AI) DailyMission::AddProgress(kShootBulletPosition, 1);
}

// Differs from OFFLINE_Init in telling the gun not to use ammunition and in adding no mission
// progress.
void ProjectileInit::OFFLINE_Init_noAmmoUse(int senderID, int nrOfProj, float dmgM, float randomSeed, bool,
                                            Gun* fallback) {
  Gun* gun = HeldGun(senderID);
  if (!gun) gun = fallback;
  if (gun) gun->BulletInit(GetObject(), nrOfProj, dmgM, randomSeed, false);
}

// For a gun that is not in hand. A gunID past the last gun also leads to the fallback, and no
// mission progress is added.
void ProjectileInit::OFFLINE_Init_SeparateGun(int senderID, int gunID, int nrOfProj, float dmgM, float randomSeed,
                                              Gun* fallback) {
  BaseCharacter* c = Sender(senderID);
  Gun* gun = c ? GetChildGunWithID(gunID, c->GetObject()) : nullptr;
  if (!gun) gun = fallback;
  if (gun) gun->BulletInit(GetObject(), nrOfProj, dmgM, randomSeed, true);
}

}  // namespace game
