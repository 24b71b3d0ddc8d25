// The match runner: one match after another, each from its own seed.
#include "match/MatchRunner.h"

#include <algorithm>

#include "fighter/CharacterStatModifiers.h"
#include "fighter/HealthHandler.h"
#include "fighter/Holding.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "match/GameController.h"
#include "platform/app/App.h"
#include "platform/app/ProgressBar.h"
#include "platform/core/Rng.h"
#include "platform/core/Time.h"
#include "progression/Catalogue.h"
#include "progression/GameData.h"

namespace game {
namespace {

// Plays a series of matches back to back and keeps an Outcome for each. Begin starts the first;
// EndFrame then watches for a decision or the time limit and hands the winner to Report, which
// records the match and either starts the next or prints the totals and asks the world to quit.
// `running` gates both the frame check and the damage counting. The number of stored outcomes
// doubles as the position in the series, from which the seed and index follow.
constexpr int kHumanID = 0;

// Looks the fighter up by id on each call; the result is null without a manager or when the id is
// not in the live roster, so callers test it.
Player* Human() {
  PlayerManager* pm = PlayerManager::Instance();
  if (!pm) return nullptr;
  for (Player* p : pm->Live())
    if (p->playerID == kHumanID) return p;
  return nullptr;
}

}  // namespace

MatchRunner::MatchRunner(eng::World& w, Settings s, OpenMatch o, std::FILE* lines, std::FILE* bar)
    : world(w), settings(s), open(std::move(o)), out(lines), progress(bar) {
  // The callback captures `this` and the action is static, so the subscription is kept for the
  // destructor to remove. Left in place, a later hit would call into a destroyed runner.
  healthLostSubscription =
      HealthHandler::healthLostAction.Add([this](BaseCharacter& victim, BaseCharacter* attacker, float amount) {
        CountHealthLost(victim, attacker, amount);
      });
}

MatchRunner::~MatchRunner() { HealthHandler::healthLostAction.Remove(healthLostSubscription); }

// The human's losses count as taken whoever caused them, even with no attacker. A self-inflicted
// 20 adds 20 to taken and nothing to dealt.
void MatchRunner::CountHealthLost(const BaseCharacter& victim, const BaseCharacter* attacker, float amount) {
  if (!running) return;
  const Player* hurt = victim.GetPlayer();
  const Player* by = attacker ? attacker->GetPlayer() : nullptr;
  if (hurt && hurt->playerID == kHumanID) taken += amount;
  // A fighter's hits on itself (its own blast) are no damage dealt.
  if (by && by->playerID == kHumanID && attacker != &victim) dealt += amount;
}

void MatchRunner::Begin() {
  outcomes.clear();
  finished = false;
  StartMatch();
}

void MatchRunner::StartMatch() {
  // Any match can be replayed from its own seed: with firstSeed 100 and three outcomes stored, the
  // fourth match gets 103.
  const uint64_t seed = settings.firstSeed + static_cast<uint64_t>(outcomes.size());
  // Seeding comes before `open`, so random draws made while the match is being set up already
  // follow this seed.
  eng::Rng::SeedRun(seed);
  if (open) open(world);
  // Read before the match can change it: a won match raises the level, and with it the count.
  totalRounds = GameController::TotalRound();
  startTime = eng::Time::time;
  dealt = taken = 0;
  watch.Reset();
  // Set last, after the counters are cleared, so health lost while a match opens after a report is
  // not counted.
  running = true;
}

void MatchRunner::EndFrame() {
  if (!running) return;
  watch.Frame(eng::Time::time);
  const GameController* gc = GameController::Find();
  // The decision is tested before the time limit, so a match decided in the very frame the limit
  // is reached keeps its winner.
  if (gc && gc->MatchOver()) {
    const Player* human = Human();
    Report(human && !human->dead ? "human" : "computer");
  } else if (gc && gc->LossPending()) {
    // The revive offer waits on the player; the match as played is lost.
    Report("computer");
  } else if (eng::Time::time - startTime >= settings.limitSeconds) {
    Report("stuck");
    // One stuck match marks the whole run as failed through the exit code, but the remaining
    // matches are still played.
    eng::SetRunExitCode(1);
  }
}

void MatchRunner::Report(const std::string& winner) {
  running = false;
  Outcome o;
  o.index = static_cast<long>(outcomes.size()) + 1;
  // The same sum as in StartMatch; it gives the same seed only because this outcome has not been
  // stored yet.
  o.seed = settings.firstSeed + static_cast<uint64_t>(outcomes.size());
  o.winner = winner;
  o.totalRounds = totalRounds;
  // The round counter has moved past every round won.
  o.roundsWon = std::max(GameData::RoundLevel() - 1, 0);
  o.seconds = eng::Time::time - startTime;
  if (const Player* human = Human()) {
    if (human->holding) o.weapon = WeaponName(human->holding->holdableTemplate, human->weaponList);
    o.offHand = OffHandName(human->OffHandId());
  }
  o.dealt = dealt;
  o.taken = taken;
  o.cards = HumanCards(world);
  // The watch is closed at the current time before its rounds are read.
  watch.Close(eng::Time::time);
  o.fights = watch.Rounds();
  outcomes.push_back(o);
  if (out) {
    // The bar is cleared before the line is printed and drawn again afterwards, so the two do not
    // mix on a shared terminal.
    eng::ProgressBar::Clear(progress);
    std::fprintf(out, "%s\n", Line(o).c_str());
    std::fflush(out);
  }
  eng::ProgressBar::Show(progress, static_cast<long>(outcomes.size()), settings.matches);
  // The next match is opened from inside this call, so `running` is true again when Report
  // returns.
  if (static_cast<long>(outcomes.size()) < settings.matches) {
    StartMatch();
    return;
  }
  finished = true;
  if (out) {
    long won = 0;
    for (const Outcome& r : outcomes) won += r.winner == "human";
    // Lost is what remains: 10 matches with 6 won and 1 stuck give 3 lost.
    std::fprintf(out, "matches %ld: %ld won, %ld lost, %ld stuck\n", settings.matches, won,
                 settings.matches - won - Stuck(), Stuck());
    std::fflush(out);
  }
  world.RequestQuit();
}

long MatchRunner::Stuck() const {
  long n = 0;
  for (const Outcome& o : outcomes) n += o.winner == "stuck";
  return n;
}

// Only the numeric parts go through the fixed buffer; names and cards are appended as strings, so
// a long one is not cut off. An empty weapon or off-hand prints as "-", and no cards as "[]".
std::string MatchRunner::Line(const Outcome& o) {
  char numbers[160];
  std::snprintf(numbers, sizeof numbers, "match %ld seed %llu winner ", o.index,
                static_cast<unsigned long long>(o.seed));
  std::string line = numbers;
  line += o.winner;
  std::snprintf(numbers, sizeof numbers, " rounds %d/%d time %.2f s weapon ", o.roundsWon, o.totalRounds, o.seconds);
  line += numbers;
  line += o.weapon.empty() ? "-" : o.weapon;
  line += " offhand ";
  line += o.offHand.empty() ? "-" : o.offHand;
  std::snprintf(numbers, sizeof numbers, " dealt %.1f taken %.1f fights ", o.dealt, o.taken);
  line += numbers;
  line += RoundWatch::Text(o.fights);
  line += " cards [";
  for (size_t i = 0; i < o.cards.size(); ++i) {
    if (i) line += ',';
    line += o.cards[i];
  }
  line += ']';
  return line;
}

std::vector<std::string> MatchRunner::HumanCards(eng::World&) {
  const Player* human = Human();
  if (!human || !human->stats) return {};
  // Returned by value, so the outcome keeps its own list once the next match replaces the fighter.
  return human->stats->cards;
}

std::string MatchRunner::WeaponName(const std::string& weaponTemplate, const std::vector<std::string>& weaponList) {
  const auto it = std::find(weaponList.begin(), weaponList.end(), weaponTemplate);
  const auto& list = Catalogue::Shared().mainHandList;
  // For a template that is not found this equals the list's size; the return tests for that before
  // the index is used.
  const size_t id = static_cast<size_t>(it - weaponList.begin());
  // The fighter's weapon list is in catalogue order, so its index is the item's.
  return it != weaponList.end() && id < list.size() ? list[id].itemName : "-";
}

std::string MatchRunner::OffHandName(int offHandId) {
  const auto& list = Catalogue::Shared().offHandList;
  // The sign is tested before the cast to size_t, where -1 would wrap to a huge index.
  return offHandId >= 0 && offHandId < static_cast<int>(list.size()) ? list[static_cast<size_t>(offHandId)].itemName
                                                                     : "-";
}

}  // namespace game
