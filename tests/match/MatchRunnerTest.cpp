// The match runner through whole matches: what each line says for a match won, one lost and one
// that cannot end, each match from its own seed.
#include <cstdio>

#include "cards/CardInfo.h"
#include "fighter/Player.h"
#include "match/MatchRunner.h"
#include "menus/PanelSelectCard.h"
#include "progression/GameData.h"
#include "tests/match/MatchTestWorld.h"
#include "tests/support/WordPattern.h"

namespace game::testing {
namespace {

class MatchRunnerTest : public MatchTestWorld {
 protected:
  // What happens in each match: the human wins it, loses it, or nobody does anything.
  enum class Plot { Win, Lose, Idle };

  // Plays the runner to its end, passing each card panel and acting out `plots` in turn; returns the
  // lines it printed.
  std::vector<std::string> Play(const std::vector<Plot>& plots, double limit) {
    std::FILE* out = std::tmpfile();
    MatchRunner::Settings s;
    s.matches = static_cast<long>(plots.size());
    s.limitSeconds = limit;
    s.firstSeed = 70;
    runner = std::make_unique<MatchRunner>(
        *world, s, [](eng::World& w) { OpenScene(w, "game"); }, out, nullptr);
    world->AddSystem(runner.get());
    runner->Begin();
    for (int frame = 0; frame < 60 * 120 && !runner->Finished(); ++frame) {
      Frame();
      const Plot plot = plots[runner->Outcomes().size() % plots.size()];
      // Once the panel shows its cards: a panel made this frame has not drawn them yet.
      if (eng::Object* o = world->FindByPath("UI/Panels/PanelSelectCard"); o && plot != Plot::Idle)
        if (auto* panel = o->Get<PanelSelectCard>(); panel && !panel->ShownCards().empty()) panel->AutoPick();
      GameController* gc = Gc();
      const bool fighting = gc && !gc->startGame && !gc->gamePaused && !gc->MatchOver() && !gc->LossPending();
      if (!fighting || plot == Plot::Idle) continue;
      const size_t match = runner->Outcomes().size();
      expectedDealt.resize(match + 1);
      expectedTaken.resize(match + 1);
      if (plot == Plot::Lose) {
        if (Player* human = Fighter(0); human && !human->dead) {
          expectedTaken[match] += human->health;
          Kill(*human, Fighter(1));
        }
      } else {
        for (int id : {1, 2})
          if (Player* ai = Fighter(id); ai && !ai->dead) {
            expectedDealt[match] += ai->health;
            Kill(*ai, Fighter(0));
          }
      }
    }
    world->RemoveSystem(runner.get());
    std::vector<std::string> lines;
    std::rewind(out);
    char buf[512];
    while (std::fgets(buf, sizeof buf, out)) lines.emplace_back(buf, std::strcspn(buf, "\n"));
    std::fclose(out);
    return lines;
  }
  std::unique_ptr<MatchRunner> runner;
  // Health the kills took, by match: what the runner's damage figures must add up to.
  std::vector<double> expectedDealt, expectedTaken;
};

TEST_F(MatchRunnerTest, EachMatchIsReportedWonLostOrStuckOnItsOwnLine) {
  GameData::SetMatchLevel(5);  // three rounds a match
  const std::vector<std::string> lines = Play({Plot::Win, Plot::Lose, Plot::Idle}, 30);
  ASSERT_TRUE(runner->Finished());
  ASSERT_EQ(lines.size(), 4u);
  const auto& o = runner->Outcomes();
  ASSERT_EQ(o.size(), 3u);
  EXPECT_EQ(o[0].winner, "human");
  EXPECT_EQ(o[0].roundsWon, 3);
  EXPECT_EQ(o[0].totalRounds, 3) << "the count of the match played, not of the level it raised";
  EXPECT_EQ(o[1].winner, "computer");
  EXPECT_EQ(o[1].roundsWon, 0);
  EXPECT_EQ(o[1].totalRounds, 3) << "the first match's win raised the level, not past the next step";
  EXPECT_EQ(o[2].winner, "stuck");
  EXPECT_NEAR(o[2].seconds, 30, 0.05);
  for (size_t i = 0; i < o.size(); ++i) {
    EXPECT_EQ(o[i].seed, 70 + i);
    EXPECT_NE(o[i].weapon, "-") << i;
    EXPECT_NE(o[i].offHand, "-") << i;
    EXPECT_GT(o[i].seconds, 0) << i;
    EXPECT_EQ(lines[i], MatchRunner::Line(o[i]));
  }
  EXPECT_LT(o[0].seconds, o[2].seconds);
  // Each round played is timed from the release: the won match's three, the lost match's one
  // (the human falling in its first frame of fight); the idle match never got past its card pick.
  ASSERT_EQ(o[0].fights.size(), 3u);
  ASSERT_EQ(o[1].fights.size(), 1u);
  EXPECT_TRUE(o[2].fights.empty());
  for (const RoundWatch::Round& r : o[0].fights) {
    EXPECT_EQ(r.humanDied, -1);
    EXPECT_LT(r.fight, 0.1);
    EXPECT_NE(r.map.find("Map"), std::string::npos) << r.map;
  }
  EXPECT_GE(o[1].fights[0].humanDied, 0);
  EXPECT_NEAR(o[1].fights[0].humanDied, o[1].fights[0].fight, 1e-9);
  EXPECT_GT(o[1].fights[0].fighterFrames, 0);
  // The figures are the health the kills took (not the hits' far larger amounts), counted afresh
  // for each match; the idle match never fought.
  expectedDealt.resize(3);
  expectedTaken.resize(3);
  for (size_t i = 0; i < o.size(); ++i) {
    EXPECT_NEAR(o[i].dealt, expectedDealt[i], 0.01) << i;
    EXPECT_NEAR(o[i].taken, expectedTaken[i], 0.01) << i;
  }
  EXPECT_GT(o[0].dealt, 0);
  EXPECT_GT(o[1].taken, 0);
  // A card picked before each round played, by kind, in pick order.
  EXPECT_EQ(o[0].cards.size(), 3u);
  EXPECT_EQ(o[1].cards.size(), 1u);
  EXPECT_TRUE(o[2].cards.empty());
  for (const std::string& c : o[0].cards) EXPECT_TRUE(CardKindFromName(c).has_value()) << c;
  std::vector<std::string> stars;
  EXPECT_TRUE(MatchesWords(
      lines[0], {"match",   "1", "seed",  "70", "winner", "human", "rounds", "3/3", "time",  "*", "s", "weapon", "*",
                 "offhand", "*", "dealt", "*",  "taken",  "*",     "fights", "*",   "cards", "*"},
      &stars))
      << lines[0];
  ASSERT_EQ(stars.size(), 7u);
  EXPECT_EQ(stars[0].find('.'), stars[0].size() - 3) << "seconds with two decimals: " << stars[0];
  EXPECT_EQ(lines[3], "matches 3: 1 won, 1 lost, 1 stuck");
  EXPECT_EQ(runner->Stuck(), 1);
  EXPECT_TRUE(world->QuitRequested());
}

}  // namespace
}  // namespace game::testing
