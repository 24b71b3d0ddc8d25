// Level scaling of health and damage, and the level-difference factor on damage taken.
#include "fighter/CharacterStats.h"

#include <cmath>

#include "fighter/CharacterSkin.h"
#include "fighter/FighterTuning.h"
#include "platform/math/MathUtil.h"
#include "progression/GameFollowData.h"

namespace game {

// The level growth and talent multiply, and healthBonus is added unscaled at the end. Base 100 at
// level 3 with growth 1.12 is 125.44; a talent of 0.1 makes it about 138, and a bonus of 20 about
// 158. Level 1 has exponent 0, so it gives the plain base.
float CharacterStats::Health(const CharacterSkin* cSkin, int characterLevel, float talentHealth, float healthBonus) {
  // A fighter without a skin still lives: 0 would kill it on its first frame.
  if (!cSkin) return 1;
  return (talentHealth + 1) * (cSkin->health * std::pow(FighterTuning::Shared().healthGrowthPerLevel,
                                                        static_cast<float>(characterLevel - 1))) +
         healthBonus;
}

float CharacterStats::Damage(float baseDamage, int level) const {
  float x = std::pow(FighterTuning::Shared().damageGrowthPerLevel, static_cast<float>(level - 1)) * baseDamage *
            (TalentDamage() + 1);
  // Halves go to the even neighbour, so 12.5 becomes 12 and 13.5 becomes 14.
  return static_cast<float>(eng::RoundHalfEven(x));
}

float CharacterStats::DegreaseDamagePercent(int levelA, int levelB) {
  // The exponent is negative here, so a factor below 1 turns into a rise: levels 5 against 3 give
  // 0.92^-2, about 1.18. A victim of equal or higher level gets exactly 1, not a reduction.
  return levelB < levelA ? std::pow(FighterTuning::Shared().levelGapDamageFactor, static_cast<float>(levelB - levelA))
                         : 1.f;
}

float CharacterStats::GetDamageTaken(float baseDamage, float talentDefense, float card, int levelA, int levelB) {
  // Reductions multiply instead of adding: 100 damage with 0.1 and 0.2 leaves 72, not 70. Nothing
  // is clamped, so both fractions must stay at or below 1.
  return (1 - talentDefense) * baseDamage * (1 - card) * DegreaseDamagePercent(levelA, levelB);
}

GameFollowData* CharacterStats::GfData() { return GameFollowData::Find(); }

float CharacterStats::Talent(int position) const {
  const GameFollowData* gf = GfData();
  // Only the upper end is checked, so position must not be negative. Returning 0 leaves the
  // (talent + 1) factors at 1.
  if (!gf || position >= static_cast<int>(gf->talentItemList.size())) return 0;
  return gf->talentItemList[static_cast<size_t>(position)].Value();
}

}  // namespace game
