// The match tests' shared set-up, out of line so that the saved state and the fighter's hub stay
// out of the fixture's header.
#include "tests/match/MatchTestWorld.h"

#include "fighter/HealthHandler.h"
#include "fighter/Player.h"
#include "progression/GameData.h"

namespace game::testing {

void MatchTestWorld::SetUp() {
  save = std::make_unique<TestSave>("match");
  dir = save->Dir();
  // A fixed day whose calendar reward is already claimed: the menu arrivals open the main
  // menu, as on every visit after the day's first. The calendar's own tests undo this.
  eng::Calendar::SetOverride(kTestDate);
  GameData::SetDailyReward("2026:12:24:0");
  eng::Log::SetQuiet(true);
  eng::Log::SetSink([this](std::string_view, std::string_view line) {
    std::lock_guard<std::mutex> lock(logMutex);
    logLines.emplace_back(line);
  });
  eng::Rng::Global().Seed(1234);
  const std::string fault = RegisterGame();
  ASSERT_EQ(fault, "");
  world = std::make_unique<eng::World>();
  physics = std::make_unique<eng::Physics2D>(*world);
}

void MatchTestWorld::Kill(Player& victim, Player* by) { victim.healthHandler->TakeDamage({0, 8}, 1e6f, by); }

}  // namespace game::testing
