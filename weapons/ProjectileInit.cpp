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
  std::vector<Gun*> guns = fighter.GetAllInChildren<Gun>(true);
  return gunID >= 0 && gunID < static_cast<int>(guns.size()) ? guns[static_cast<size_t>(gunID)] : nullptr;
}

void ProjectileInit::OFFLINE_Init(int senderID, int nrOfProj, float dmgM, float randomSeed, bool AI, Gun* fallback) {
  Gun* gun = HeldGun(senderID);
  if (!gun) gun = fallback;
  if (gun) gun->BulletInit(GetObject(), nrOfProj, dmgM, randomSeed, true);
  if (!AI) DailyMission::AddProgress(kShootBulletPosition, 1);
}

void ProjectileInit::OFFLINE_Init_noAmmoUse(int senderID, int nrOfProj, float dmgM, float randomSeed, bool,
                                            Gun* fallback) {
  Gun* gun = HeldGun(senderID);
  if (!gun) gun = fallback;
  if (gun) gun->BulletInit(GetObject(), nrOfProj, dmgM, randomSeed, false);
}

void ProjectileInit::OFFLINE_Init_SeparateGun(int senderID, int gunID, int nrOfProj, float dmgM, float randomSeed,
                                              Gun* fallback) {
  BaseCharacter* c = Sender(senderID);
  Gun* gun = c ? GetChildGunWithID(gunID, c->GetObject()) : nullptr;
  if (!gun) gun = fallback;
  if (gun) gun->BulletInit(GetObject(), nrOfProj, dmgM, randomSeed, true);
}

}  // namespace game
