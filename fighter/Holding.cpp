// Making the weapon, the test key's weapon cycle, and the spring that keeps the weapon in hand.
#include "fighter/Holding.h"

#include <algorithm>

#include "fighter/BaseCharacter.h"
#include "fighter/HandPos.h"
#include "fighter/Holdable.h"
#include "fighter/Player.h"
#include "fighter/PlayerVelocity.h"
#include "platform/core/Object.h"
#include "platform/core/Rng.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody2D.h"
#include "progression/GameData.h"

namespace game {

void Holding::Awake() {
  if (HandPos* h = GetInChildren<HandPos>(true)) handPos = &h->GetTransform();
  rig = Get<PlayerVelocity>();
  data = Get<BaseCharacter>();
}

void Holding::SpawnGun() {
  if (Holdable* old = holdable.Get()) GetWorld().Destroy(old->GetObject());
  holdable.Reset();
  if (holdableTemplate.empty() || !eng::Templates::Has(holdableTemplate)) return;
  const eng::Vec3 at = handPos ? handPos->Position() : GetTransform().Position();
  eng::Object& weapon = GetWorld().Instantiate(holdableTemplate, eng::Vec3{at.x, at.y, 0});
  hasSpawnedGun = true;
  Holdable* h = weapon.GetInChildren<Holdable>(true);
  if (!h) h = weapon.Add<Holdable>();
  rig = Get<PlayerVelocity>();
  data = Get<BaseCharacter>();
  h->holder = data;
  holdable = h;
  // A dead or hidden fighter gets its new weapon hidden too.
  if (!GetObject().ActiveInHierarchy()) weapon.SetActive(false);
}

int Holding::ChangeGunLimit(int roundLevel, int count) {
  // The last weapon of the list is the human's strongest; computers draw below it.
  return std::max(std::min(roundLevel + 1, count - 1), 1);
}

void Holding::ChangeGun() {
  const BaseCharacter* d = data.Get();
  if (!d || d->weaponList.empty()) return;
  const int count = static_cast<int>(d->weaponList.size());
  const int pick = std::min(eng::Rng::Global().Range(0, ChangeGunLimit(GameData::RoundLevel(), count)), count - 1);
  holdableTemplate = d->weaponList[static_cast<size_t>(pick)];
  SpawnGun();
}

void Holding::SetActive(bool active) {
  if (Holdable* h = holdable.Get()) h->GetObject().SetActive(active);
}

void Holding::CycleWeapon() {
  const BaseCharacter* d = data.Get();
  if (!d || d->weaponList.empty()) return;
  const int count = static_cast<int>(d->weaponList.size());
  t = t + 1 >= count ? 0 : t + 1;
  holdableTemplate = d->weaponList[static_cast<size_t>(t)];
  SpawnGun();
}

void Holding::Update() {
#ifndef NDEBUG
  // A test shortcut: in a shipped game it would hand out every weapon for free. O, as P pauses.
  if (!eng::Input::GetKeyDown("O")) return;
  const BaseCharacter* d = data.Get();
  const Player* p = d ? d->GetPlayer() : nullptr;
  if (p && p->playerID == 0 && !d->AI) CycleWeapon();
#endif
}

void Holding::FixedUpdate() {
  Holdable* h = holdable.Get();
  eng::RigidBody2D* body = h ? h->rig.Get() : nullptr;
  const PlayerVelocity* v = rig.Get();
  if (!body || !handPos || !v) return;
  const float m = body->Mass();
  const eng::Vec2 weaponPos = body->Position();
  const eng::Vec2 target = handPos->Position().xy() + v->velocity * 0.04f;
  body->AddForce((target - weaponPos) * (force * m));
  body->AddForce(body->Velocity() * (-drag * m));
  // The weapon's up follows the hand's aim (once something has turned the hand into the plane).
  const eng::Vec3 aim = handPos->Forward();
  if (aim.xy().SqrLength() > 1e-6f) h->GetTransform().LookAlong({0, 0, 1}, {aim.x, aim.y, 0});
}

void Holding::OnDestroy() {
  if (Holdable* h = holdable.Get()) GetWorld().Destroy(h->GetObject());
}

}  // namespace game
