// A fighter's card-modified body stats (and, on a card, the record of how the card changes
// them). Movement, jumping, gravity and hits read these; the slow decays every frame.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {
class Object;
class ParticleEffect;
}  // namespace eng

namespace game {

class BaseCharacter;
class DealtDamageEffect;
class WasDealtDamageEffect;

class CharacterStatModifiers : public eng::Component {
 public:
  float soundSlowTime = 0;
  float soundSlowSpeedSec = 0.3f;
  std::string AddObjectToPlayer;  // template name; on a card: object attached to the fighter
  std::vector<eng::Ref<eng::Object>> objectsAddedToPlayer;
  float sizeMultiplier = 1;
  float health = 1;
  float heal = 1;
  float movementSpeed = 1;
  float jump = 1;
  float gravity = 1;
  float slow = 0;
  float slowSlow = 0;
  float fastSlow = 0;
  float secondsToTakeDamageOver = 0;
  int numberOfJumps = 0;
  float regen = 0;
  float lifeSteal = 0;
  float stunTime = 0;
  bool refreshOnDamage = false;
  bool automaticReload = true;
  int respawns = 0;
  int remainingRespawns = 0;
  float tasteOfBloodSpeed = 1;
  float rageSpeed = 1;
  float attackSpeedMultiplier = 1;
  float vampireMultiplier = 0;
  float damageMultiplier = 0;
  float forceMultiplier = 0;
  eng::Event<> OnDamageMultiplierAction;
  std::vector<eng::Ref<WasDealtDamageEffect>> wasDealtDamageEffects;
  std::vector<eng::Ref<DealtDamageEffect>> dealtDamageEffects;
  // The fighter this record sits on (null on a card's own record); it goes only when this goes.
  BaseCharacter* data = nullptr;
  eng::Ref<eng::ParticleEffect> slowPart;
  float soundBigThreshold = 1.5f;
  eng::Event<eng::Vec2, bool> DealtDamageAction;
  eng::Event<eng::Vec2, bool> WasDealtDamageAction;
  eng::Event<int> OnReloadDoneAction;
  eng::Event<int> OutOfAmmpAction;
  float sinceDealtDamage = 0;
  // Kind names of the cards folded into this fighter, in pick order (re-applied gun parts are
  // not counted again).
  std::vector<std::string> cards;

  // The fighter dealt damage: life steal, the dealt-damage hooks and the attacker record.
  void DealtDamage(eng::Vec2 damage, bool selfDamage, BaseCharacter* damagedPlayer);
  void WasDealtDamage(eng::Vec2 damage, bool selfDamage);
  // Slows the fighter to at least `slowToAdd` (slows never add up) and brakes it at once by the
  // part that exceeds the slow it already has.
  void RPCA_AddSlow(float slowToAdd, bool isFastSlow);
  void DoSlowDown(float newSlow);
  // After a card: the push scale follows the body size, and the damage hooks are collected anew.
  void WasUpdated();
  // Body size is not simulated; the card effects call this after changing stats all the same.
  void ConfigureMassAndSize() {}
  void OnReload(int bulletsReloaded) { OnReloadDoneAction.Invoke(bulletsReloaded); }
  void OnOutOfAmmp(int maxAmmo) { OutOfAmmpAction.Invoke(maxAmmo); }
  bool SoundTransformScaleThresholdReached() const;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
