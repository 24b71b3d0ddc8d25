// The scene's calculator of a fighter's maximum health, weapon damage and damage taken, from
// skin, level and the player's talents.
#pragma once
#include "platform/core/Component.h"

namespace game {

struct CharacterSkin;
class GameFollowData;

class CharacterStats : public eng::Component {
 public:
  // 1 with no skin; otherwise the skin's health grown per level (12 % as shipped), scaled by the talent.
  static float Health(const CharacterSkin* cSkin, int characterLevel, float talentHealth, float healthBonus);
  // Base damage grown per level (10 % as shipped) and scaled by the damage talent, rounded half to even.
  float Damage(float baseDamage, int level) const;
  // Above 1 when the victim (levelB) is below the attacker (levelA): ÷ 0.92 per level as shipped.
  static float DegreaseDamagePercent(int levelA, int levelB);
  static float GetDamageTaken(float baseDamage, float talentDefense, float card, int levelA, int levelB);

  // Talent values (fractions) by their position in the talent list; 0 when it is missing.
  float TalentHealth() const { return Talent(0); }
  float TalentDamage() const { return Talent(1); }
  float TalentSpeed() const { return Talent(2); }
  float TalentAvoid() const { return Talent(3); }
  float TalentSkillDamage() const { return Talent(4); }
  float TalentCooldown() const { return Talent(5); }
  float TalentCritical() const { return Talent(6); }
  float TalentGoldBonus() const { return Talent(7); }
  float TalentDefense() const { return Talent(8); }
  float TalentExp() const { return Talent(9); }

  static GameFollowData* GfData();

 private:
  float Talent(int position) const;
};

}  // namespace game
