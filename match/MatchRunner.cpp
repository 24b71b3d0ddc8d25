// The match runner: one match after another, each from its own seed.
#include "match/MatchRunner.h"

#include "fighter/BlockRechargeUI.h"
#include "fighter/Holding.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "match/GameController.h"
#include "platform/app/App.h"
#include "platform/app/ProgressBar.h"
#include "platform/core/Rng.h"
#include "platform/core/Time.h"
#include "progression/GameData.h"

namespace game {
namespace {

constexpr int kHumanID = 0;

Player* Human() {
  PlayerManager* pm = PlayerManager::Instance();
  if (!pm) return nullptr;
  for (Player* p : pm->Live())
    if (p->playerID == kHumanID) return p;
  return nullptr;
}

}  // namespace

MatchRunner::MatchRunner(eng::World& w, Settings s, OpenMatch o, std::FILE* lines, std::FILE* bar)
    : world(w), settings(s), open(std::move(o)), out(lines), progress(bar) {}

void MatchRunner::Begin() {
  outcomes.clear();
  finished = false;
  StartMatch();
}

void MatchRunner::StartMatch() {
  const uint64_t seed = settings.firstSeed + static_cast<uint64_t>(outcomes.size());
  eng::Rng::SeedRun(seed);
  if (open) open(world);
  // Read before the match can change it: a won match raises the level, and with it the count.
  totalRounds = GameController::TotalRound();
  startTime = eng::Time::time;
  running = true;
}

void MatchRunner::EndFrame() {
  if (!running) return;
  const GameController* gc = GameController::Find();
  if (gc && gc->MatchOver()) {
    const Player* human = Human();
    Report(human && !human->dead ? "human" : "computer");
  } else if (gc && gc->LossPending()) {
    // The revive offer waits on the player; the match as played is lost.
    Report("computer");
  } else if (eng::Time::time - startTime >= settings.limitSeconds) {
    Report("stuck");
    eng::SetRunExitCode(1);
  }
}

void MatchRunner::Report(const std::string& winner) {
  running = false;
  Outcome o;
  o.index = static_cast<long>(outcomes.size()) + 1;
  o.seed = settings.firstSeed + static_cast<uint64_t>(outcomes.size());
  o.winner = winner;
  o.totalRounds = totalRounds;
  // The round counter has moved past every round won.
  o.roundsWon = std::max(GameData::RoundLevel() - 1, 0);
  o.seconds = eng::Time::time - startTime;
  if (const Player* human = Human()) {
    if (human->holding) o.weapon = human->holding->holdableTemplate;
    o.offHand = BlockRechargeUI::OffHandIdOf(human);
  }
  o.cards = HumanCards(world);
  outcomes.push_back(o);
  if (out) {
    eng::ProgressBar::Clear(progress);
    std::fprintf(out, "%s\n", Line(o).c_str());
    std::fflush(out);
  }
  eng::ProgressBar::Show(progress, static_cast<long>(outcomes.size()), settings.matches);
  if (static_cast<long>(outcomes.size()) < settings.matches) {
    StartMatch();
    return;
  }
  finished = true;
  if (out) {
    long won = 0;
    for (const Outcome& r : outcomes) won += r.winner == "human";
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

std::string MatchRunner::Line(const Outcome& o) {
  char time[32];
  std::snprintf(time, sizeof time, "%.2f", o.seconds);
  std::string cards;
  for (const std::string& c : o.cards) cards += (cards.empty() ? "" : ",") + c;
  return "match " + std::to_string(o.index) + " seed " + std::to_string(o.seed) + " winner " + o.winner + " rounds " +
         std::to_string(o.roundsWon) + "/" + std::to_string(o.totalRounds) + " time " + time + " s weapon " +
         (o.weapon.empty() ? "-" : o.weapon) + " offhand " + std::to_string(o.offHand) + " cards [" + cards + "]";
}

std::vector<std::string> MatchRunner::HumanCards(eng::World&) {
  // The card pick gives fighters their cards; until they hold any there is nothing to list.
  return {};
}

}  // namespace game
