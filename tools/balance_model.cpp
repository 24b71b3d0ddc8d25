// The progression the balance report assumes for later matches: what a player who plays on
// from a fresh save has by a given match level or player level, worked out with the game's own
// payout and price formulas. The model: at every match level the player loses `--losses` matches
// (killing one computer fighter in each) before winning one (killing both fighters of every
// round); each payout's gold goes at once into upgrades of the first weapon, the one a fresh
// save holds, while one is affordable. No talents, no doubled rewards, no daily prizes.
//
//   balance_model --match-level L [--losses K]    the state on reaching match level L
//   balance_model --player-level P [--losses K]   the state on first reaching player level P
// One line: "matchLevel L playerLevel P exp E gold G weaponLevel W matches N".
#include <cstdio>
#include <cstdlib>
#include <string>

#include "match/GameController.h"
#include "progression/Catalogue.h"
#include "progression/GameData.h"
#include "progression/MatchResults.h"
#include "progression/ShopItemInfo.h"

namespace {

struct State {
  int matchLevel = 1, playerLevel = 1, weaponLevel = 1;
  float exp = 0;
  double gold = 0;
  long matches = 0;
};

void Pay(State& s, int kills, const game::ShopItemInfo& weapon) {
  ++s.matches;
  const game::MatchResults::Payout p =
      game::MatchResults::ApplyExp(s.playerLevel, s.exp, game::MatchResults::GetExp(kills, s.matchLevel, 0));
  s.playerLevel = p.level;
  s.exp = p.exp;
  s.gold += game::MatchResults::GetGold(kills, s.matchLevel, 0);
  while (s.weaponLevel < game::ShopItemInfo::MaxLevel && s.gold >= weapon.PriceToUpgrade(s.weaponLevel)) {
    s.gold -= weapon.PriceToUpgrade(s.weaponLevel);
    ++s.weaponLevel;
  }
}

int Usage() {
  std::fprintf(stderr, "usage: balance_model --match-level L | --player-level P [--losses K]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int matchLevel = 0, playerLevel = 0, losses = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    const int v = std::atoi(argv[i + 1]);
    if (a == "--match-level" && v >= 1 && v <= game::GameData::kMaxMatchLevel)
      matchLevel = v;
    else if (a == "--player-level" && v >= 1 && v <= game::GameData::kMaxPlayerLevel)
      playerLevel = v;
    else if (a == "--losses" && v >= 0 && v <= 10)
      losses = v;
    else
      return Usage();
  }
  if ((matchLevel == 0) == (playerLevel == 0) || argc % 2 == 0) return Usage();
  const auto& list = game::Catalogue::Shared().mainHandList;
  if (list.empty()) return Usage();
  const game::ShopItemInfo& weapon = list.front();
  State s;
  while (matchLevel ? s.matchLevel < matchLevel : s.playerLevel < playerLevel) {
    if (s.matchLevel >= game::GameData::kMaxMatchLevel) break;
    for (int k = 0; k < losses; ++k) Pay(s, 1, weapon);
    Pay(s, 2 * game::GameController::TotalRoundFor(s.matchLevel), weapon);
    ++s.matchLevel;
  }
  std::printf("matchLevel %d playerLevel %d exp %.0f gold %.0f weaponLevel %d matches %ld\n", s.matchLevel,
              s.playerLevel, static_cast<double>(s.exp), s.gold, s.weaponLevel, s.matches);
  return 0;
}
