// The fighter's rule numbers (assets/fighter/tuning.json): level scaling, critical hits, protection
// windows and the ice storm and medic off-hands, checked at load. The body and its forces are in
// FighterConfig (fighter.json); these are the numbers the fighter's formulas and sequences read.
#pragma once
#include <string>

#include "common/TuningFile.h"

namespace game {

struct FighterTuning : TuningFile<FighterTuning> {
  static constexpr const char* kFile = "fighter/tuning.json";
  static constexpr const char* kName = "FighterTuning";

  // Defaults are neutral (no growth, no bonus, no wait) rather than copies of the shipped values: a
  // faulty file shows in every test of the shipped data instead of hiding behind a second copy.
  float healthGrowthPerLevel = 1;  // health × this per level above 1
  float damageGrowthPerLevel = 1;  // weapon damage × this per level above 1
  float levelGapDamageFactor = 1;  // damage taken × 1 / this per level the victim is below its attacker
  // A computer fighter's health grows with its level up to this level only. Its level follows the
  // player's, past where the guns can follow: a gun stops growing at upgrade level 80, and 1.12 a
  // level outgrows 1.1 a level, so above the cap a round lasted minutes.
  int computerHealthCap = 1000;
  float criticalMultiplier = 1;  // damage × this on a critical hit
  // A shot's knockback grows with the square of its damage, read as at most this much: the level
  // growth makes a top-level gun's shot hundreds of times a first gun's, and uncapped it threw its
  // target thousands of kilometres out of the arena.
  float knockbackDamageCap = 1e6f;
  // What a shot's size follows of its damage (its trail, what rides on it, the blasts it leaves),
  // read as at most this much: uncapped, a top-level pistol's trail was two hundred times its
  // width and covered the screen.
  float sizeDamageCap = 1e6f;
  // The damage a shot's size is drawn for.
  float SizingDamage(float damage) const { return damage < sizeDamageCap ? damage : sizeDamageCap; }
  float reviveProtectionSeconds = 0;  // real seconds of immunity after a revive
  float blockProtectionSeconds = 0;   // seconds of immunity of one use of the block off-hand
  float iceStormDamage = 0;           // dealt to each fighter the storm reaches
  float iceStormSlow = 1;             // the movement factor while it lasts
  float iceStormSeconds = 0;
  float medicBaseShare = 0;      // share of maximum health the medic heals at item level 1
  float medicSharePerLevel = 0;  // added per item level above 1

  // The first fault names the file and the field
  // ("…/tuning.json: levels.healthGrowth: expected a number from 0.8 to 1.25").
  static std::string ReadFile(const std::string& file, FighterTuning& out);
};

}  // namespace game
