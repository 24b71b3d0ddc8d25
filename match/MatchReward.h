// What a decided match earns: its gold, its experience with every level-up that reaches, and its
// share of the results screen's weapon bar. Paid once, in the frame the match is decided, so the
// raised match level and the reward reach the save in one commit: quitting, a crash or a kill
// before the results open loses nothing, and the results screen only shows what was paid.
#pragma once

namespace game {

class MatchReward {
 public:
  int killCount = 0;
  int matchLevel = 1;   // the level paid at: after a win, the raised one
  float exp = 0;        // the match's experience
  int gold = 0;         // the match's gold, whole
  int levelBefore = 1;  // the player's level and experience before the payout: the results bar
  float expBefore = 0;  // counts up from there through the level-ups already written
  bool paid = false;    // false: nothing was paid (a screen opened without a match)

  // The match's experience and gold at that kill count and match level, with the talents' bonuses.
  static float Exp(int killCount, int matchLevel);
  static float Gold(int killCount, int matchLevel);

  // Pays the match now from "KillCount" and "MatchLevel": the gold, the experience and its
  // level-ups (3 talent upgrades and 5 diamonds each), and the weapon bar's share of the gold.
  static MatchReward Pay();
};

}  // namespace game
