// Making the weapon, the P key's weapon cycle, and the spring that keeps the weapon in hand.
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

namespace {
constexpr int kWeaponCount = 12;
}

void Holding::Awake() {
  if (HandPos* h = GetInChildren<HandPos>(true)) handPos = &h->GetTransform();
  rig = Get<PlayerVelocity>();
  data = Get<BaseCharacter>();
}

void Holding::SpawnGun() {
  if (Holdable* old = holdable.Get()) GetWorld().Destroy(old->GetObject());
  holdable.Reset();
  if (holdableTemplate.empty() || !eng::Templates::Has(holdableTemplate)) return;
  eng::Object& weapon = GetWorld().Instantiate(holdableTemplate, GetTransform().Position());
  hasSpawnedGun = true;
  Holdable* h = weapon.GetInChildren<Holdable>(true);
  if (!h) h = weapon.Add<Holdable>();
  h->holder = data;
  holdable = h;
  rig = Get<PlayerVelocity>();
  data = Get<BaseCharacter>();
}

void Holding::ChangeGun() {
  if (!data || data->weaponList.empty()) return;
  const int top = std::min({GameData::RoundLevel() + 1, kWeaponCount - 1, static_cast<int>(data->weaponList.size())});
  const int pick = top > 0 ? eng::Rng::Global().Range(0, top) : 0;
  holdableTemplate = data->weaponList[static_cast<size_t>(pick)];
  SpawnGun();
}

void Holding::SetActive(bool active) {
  if (Holdable* h = holdable.Get()) h->GetObject().SetActive(active);
}

void Holding::Update() {
  if (!eng::Input::GetKeyDown("P") || !data || data->weaponList.empty()) return;
  const Player* p = data->GetPlayer();
  if (!p || p->playerID != 0) return;
  t = t + 1 > kWeaponCount - 1 ? 0 : t + 1;
  if (t >= static_cast<int>(data->weaponList.size())) return;
  holdableTemplate = data->weaponList[static_cast<size_t>(t)];
  SpawnGun();
}

void Holding::FixedUpdate() {
  Holdable* h = holdable.Get();
  eng::RigidBody2D* body = h ? h->rig.Get() : nullptr;
  if (!body || !handPos || !rig) return;
  const float m = body->Mass();
  const eng::Vec2 weaponPos = body->Position();
  const eng::Vec2 target = handPos->Position().xy() + rig->velocity * 0.04f;
  body->AddForce((target - weaponPos) * (force * m));
  body->AddForce(body->Velocity() * (-drag * m));
  // Point the weapon's up along the hand's aim (once something has turned the hand into the plane).
  const eng::Vec3 aim = handPos->Forward();
  if (aim.xy().SqrLength() > 1e-6f) h->GetTransform().PointUpAlong({aim.x, aim.y, 0});
}

}  // namespace game
