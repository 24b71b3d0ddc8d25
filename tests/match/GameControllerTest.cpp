// The match controller's tables and displays: rounds per match level, the computer fighters'
// damage scale, how far from the body opponents aim at each stage, the level display and the
// in-game music switch.
#include <gtest/gtest.h>

#include "MatchTestWorld.h"
#include "fighter/Player.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIFilledSprite.h"
#include "platform/ui/UILabel.h"
#include "progression/GameData.h"
#include "progression/UiText.h"

namespace game::testing {
namespace {

class GameControllerTest : public MatchTestWorld {};

TEST_F(GameControllerTest, RoundsAndDamageScaleFollowTheSavedMatchLevel) {
  struct Case {
    int matchLevel;
    int rounds;
    float multiplier;
  };
  // Both ends of every band; 9 rounds never occurs.
  const Case cases[] = {{0, 1, 0.7f},   {1, 1, 0.7f},   {2, 2, 0.8f},  {4, 2, 0.8f},  {5, 3, 0.9f},   {8, 3, 0.9f},
                        {9, 4, 1.0f},   {13, 4, 1.0f},  {14, 5, 1.0f}, {21, 5, 1.0f}, {22, 6, 1.0f},  {34, 6, 1.0f},
                        {35, 7, 1.05f}, {55, 7, 1.05f}, {56, 8, 1.1f}, {89, 8, 1.1f}, {90, 10, 1.2f}, {400, 10, 1.2f}};
  for (const Case& c : cases) {
    GameData::SetMatchLevel(c.matchLevel);
    EXPECT_EQ(GameController::TotalRound(), c.rounds) << "match level " << c.matchLevel;
    EXPECT_FLOAT_EQ(GameController::AIDamageMultiplier(), c.multiplier) << "match level " << c.matchLevel;
  }
}

TEST_F(GameControllerTest, AimPointMovesCloserToTheBodyAsStagesRise) {
  OpenGame();
  ASSERT_EQ(Roster()->players.size(), 3u);
  struct Case {
    int stage;
    float localX;  // the offset plus one
  };
  const Case cases[] = {{1, 4}, {10, 4}, {11, 3}, {20, 3}, {21, 2}, {30, 2}, {31, 1.5f}, {40, 1.5f}, {41, 1}, {90, 1}};
  for (const Case& c : cases) {
    Roster()->SetPlayerRealTargetBasedOnStage(c.stage);
    for (Player* p : Roster()->Live()) {
      ASSERT_NE(p->targetToShoot, nullptr);
      const eng::Vec3 local = p->targetToShoot->GetTransform().LocalPosition();
      EXPECT_FLOAT_EQ(local.x, c.localX) << "stage " << c.stage << ", fighter " << p->playerID;
      EXPECT_FLOAT_EQ(local.y, 0) << "stage " << c.stage;
    }
  }
}

TEST_F(GameControllerTest, TheCountdownAimsByTheSavedMatchLevel) {
  GameData::SetMatchLevel(41);
  OpenGame();
  Roster()->SetPlayerRealTargetBasedOnStage(1);
  PlayFirstRound();
  for (Player* p : Roster()->Live()) EXPECT_FLOAT_EQ(p->targetToShoot->GetTransform().LocalPosition().x, 1);
}

TEST_F(GameControllerTest, LevelDisplayShowsTheMatchLevelAndAnEmptyBarNamingTheFirstRoundBeforeTheFirstWin) {
  GameData::SetMatchLevel(7);
  OpenGame();
  EXPECT_EQ(Gc()->levelText->Text(), UiText::Format(TextId::MatchLevel, "7"));
  EXPECT_FLOAT_EQ(Gc()->levelFill->FillAmount(), 0);
  EXPECT_EQ(GameData::RoundLevel(), 1);
  // The empty bar says what it counts: the first of the match's rounds.
  EXPECT_EQ(Gc()->roundText->Text(), UiText::Format(TextId::MatchRound, "1", std::to_string(Gc()->TotalRound())));
}

TEST_F(GameControllerTest, TheMusicSettingMutesTheMatchMusicOnlyWhileItsSceneLives) {
  const size_t listenersBefore = GameData::onMusicChanged.Count();
  GameData::SetMusic(false);
  OpenGame();
  eng::AudioSource& music = *Gc()->inGameMusic.Get();
  EXPECT_TRUE(music.Mute()) << "read when the controller starts";
  GameData::SetMusic(true);
  EXPECT_FALSE(music.Mute());
  GameData::SetMusic(false);
  EXPECT_TRUE(music.Mute());

  eng::Ref<GameController> old(Gc());
  world->LoadScene("menu");
  Frame();
  ASSERT_FALSE(old);
  GameData::SetMusic(true);  // must reach no controller of the scene that is gone
  // The one listener left is the menu's own music.
  EXPECT_EQ(GameData::onMusicChanged.Count(), listenersBefore + 1);
}

}  // namespace
}  // namespace game::testing
