// Plays whole matches one after another in the game scene and reports each on one line: seed,
// winner, rounds, game time, the human's weapon, off-hand, the health it took from others and
// lost, each round's arena and figures, and its cards. Whatever drives the fighters
// drives them here too; a match still going after the limit is reported stuck and the run fails.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "match/RoundWatch.h"
#include "platform/core/Event.h"
#include "platform/core/World.h"

namespace game {

class BaseCharacter;

class MatchRunner : public eng::FrameSystem {
 public:
  struct Settings {
    long matches = 1;
    double limitSeconds = 600;  // of engine time
    uint64_t firstSeed = 1;     // match k (from 0) plays with firstSeed + k
  };
  struct Outcome {
    long index = 0;  // from 1
    uint64_t seed = 0;
    std::string winner;  // "human", "computer" or "stuck"
    int roundsWon = 0, totalRounds = 0;
    double seconds = 0;
    std::string weapon = "-";   // the catalogue's name ("-" when none)
    std::string offHand = "-";  // likewise
    double dealt = 0;           // health the human's hits took from other fighters
    double taken = 0;           // health the human lost, to anyone
    std::vector<std::string> cards;
    std::vector<RoundWatch::Round> fights;  // each round played, the last one cut off if stuck
  };
  // Opens a fresh match in the world (the game scene as the loading screen leaves it).
  using OpenMatch = std::function<void(eng::World&)>;

  // `out` takes the match lines and the summary; `progress`, when not null, a bar redrawn after
  // each match.
  MatchRunner(eng::World& world, Settings settings, OpenMatch open, std::FILE* out, std::FILE* progress);
  ~MatchRunner() override;
  MatchRunner(const MatchRunner&) = delete;
  MatchRunner& operator=(const MatchRunner&) = delete;

  // Begins the first match; later ones begin as each ends.
  void Begin();
  void EndFrame() override;

  bool Finished() const { return finished; }
  const std::vector<Outcome>& Outcomes() const { return outcomes; }
  long Stuck() const;

  static std::string Line(const Outcome& o);
  // The kinds of the cards the human holds, in pick order; empty without a human.
  static std::vector<std::string> HumanCards(eng::World& world);
  // The catalogue's names of the human's weapon and off-hand ("-" for none or an unknown one).
  static std::string WeaponName(const std::string& weaponTemplate, const std::vector<std::string>& weaponList);
  static std::string OffHandName(int offHandId);

 private:
  void StartMatch();
  void Report(const std::string& winner);
  void CountHealthLost(const BaseCharacter& victim, const BaseCharacter* attacker, float amount);

  eng::World& world;
  Settings settings;
  OpenMatch open;
  std::FILE* out;
  std::FILE* progress;
  std::vector<Outcome> outcomes;
  double startTime = 0;
  int totalRounds = 0;
  double dealt = 0, taken = 0;
  RoundWatch watch;
  eng::Subscription healthLostSubscription = 0;
  bool running = false;
  bool finished = false;
};

}  // namespace game
