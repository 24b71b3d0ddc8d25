// Payout formulas.
#include "progression/MatchResults.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.h"
#include "progression/GameData.h"
#include "progression/SaveStore.h"

namespace game {
namespace {

// Rounded half to even, held to the counters' bound: at the top match levels the growth passes
// the range of an int, and converting such a number is undefined.
float RoundedCount(double v) {
  return static_cast<float>(std::nearbyint(std::clamp(v, 0.0, static_cast<double>(SaveStore::kMaxCount))));
}

}  // namespace

float MatchResults::GetExp(int killCount, int matchLevel, float talentExp) {
  const double base = killCount <= 0 ? 100.0 : killCount * 100.0 + matchLevel * 25.0;
  return RoundedCount(base * std::pow(1.09, matchLevel - 1) * (talentExp + 1.0));
}

float MatchResults::GetGold(int killCount, int matchLevel, float talentGold, int multiple) {
  const double base = killCount <= 0 ? 300.0 : killCount * 1000.0 + matchLevel * 250.0;
  const float gold = RoundedCount(base * std::pow(1.1, matchLevel - 1) * (talentGold + 1.0));
  return std::min(gold * static_cast<float>(multiple), static_cast<float>(SaveStore::kMaxCount));
}

float MatchResults::GetTargetExp(int playerLevel) {
  const float need = std::pow(static_cast<float>(playerLevel + 1), 2.8f) * 60.f - 60.f;
  return static_cast<float>(eng::RoundHalfEven(need));
}

MatchResults::Payout MatchResults::ApplyExp(int level, float currentExp, float reward) {
  Payout p{level, currentExp, 0};
  if (level >= GameData::kMaxPlayerLevel) return p;
  float left = currentExp + reward;
  while (p.level < GameData::kMaxPlayerLevel) {
    const float need = GetTargetExp(p.level);
    // A level that needs nothing would loop for ever; such a curve takes one level per pass.
    if (left < need || need <= 0) break;
    left -= need;
    ++p.level;
    ++p.levelsGained;
  }
  p.exp = p.level >= GameData::kMaxPlayerLevel ? 0 : left;
  return p;
}

}  // namespace game
