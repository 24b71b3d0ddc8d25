// What a finished match pays: experience and gold from kills and match level, the experience a
// player level needs, and where a payout leaves the player's level once every level-up is taken.
#pragma once

namespace game {

class MatchResults {
 public:
  MatchResults() = delete;

  // rounded(base × 1.09^(matchLevel − 1) × (talentExp + 1)), base 100 without kills, else
  // kills × 100 + matchLevel × 25; halves go to the even neighbour.
  static float GetExp(int killCount, int matchLevel, float talentExp);
  // rounded(base × 1.1^(matchLevel − 1) × (talentGold + 1)) × multiple, base 300 without kills,
  // else kills × 1000 + matchLevel × 250.
  static float GetGold(int killCount, int matchLevel, float talentGold, int multiple = 1);
  // rounded((playerLevel + 1)^2.8 × 60 − 60), in single precision.
  static float GetTargetExp(int playerLevel);

  struct Payout {
    int level = 1;  // the player level after the payout
    float exp = 0;  // experience inside that level
    int levelsGained = 0;
  };
  // Takes every level-up the reward reaches, in order, up to the top level, where the rest of the
  // experience is not gained (the stored experience then stays as it was).
  static Payout ApplyExp(int level, float currentExp, float reward);
};

}  // namespace game
