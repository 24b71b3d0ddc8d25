// Runs one match in the game scene: the round counter and match level, the countdown before
// each round, the pause between rounds, the end of the match with its one revive offer, the
// level display, the in-game music switch and the path-graph rescan.
#pragma once
#include <string>
#include <vector>

#include "common/MatchTuning.h"
#include "common/SingletonBehavior.h"
#include "match/MatchReward.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {
class UILabel;
class UIFilledSprite;
class UISprite;
class AudioSource;
}  // namespace eng

namespace game {

class BaseCharacter;
class MovementController;
class MapController;
class PlayerManager;
class UiController;
class ShowDamage;

class GameController : public SingletonBehavior<GameController> {
 public:
  eng::Vec3 screenSize;
  bool gamePaused = true;  // the match's own hold: countdown, map change, card pick
  // The player's pause, kept apart from the match's hold so that neither undoes the other: a
  // countdown ending under the pause must not release the fighters, nor a resume during a map
  // change set them going. Game time stands while either holds.
  bool pausedByPlayer = false;
  bool startGame = true;
  eng::Ref<eng::UILabel> countDownText;
  eng::Ref<eng::UILabel> endRoundText;
  // The kind of every card the player picked this match, in pick order: the pause panel draws
  // them again (the picked cards themselves go with their panel).
  std::vector<int> cardImageList;
  // The card templates every pick of the run shows, in order, instead of a draw (empty: drawn).
  std::vector<std::string> offer;
  // Card templates the computer fighters draw from (empty: every registered card), and the
  // cards each of them holds this match, in order.
  std::vector<std::string> cards;
  std::vector<std::string> previousCardsAI1;
  std::vector<std::string> previousCardsAI2;
  eng::Ref<eng::AudioSource> inGameMusic;
  eng::Ref<eng::AudioSource> counterAudio;
  eng::ClipRef countClip;
  eng::ClipRef fightClip;
  eng::Ref<ShowDamage> showDamage;
  eng::Ref<eng::UIFilledSprite> levelFill;
  eng::Ref<eng::UILabel> levelText;
  eng::Ref<eng::UILabel> roundText;  // on the bar: which round of how many, so it never reads as empty
  float scanDelay = MatchTuning::Shared().pathScanInterval;
  // Taunts, from the string table (never empty there).
  std::vector<std::string> winTextList;
  std::vector<std::string> loseTextList;

  GameController();

  bool GameTimeStopped() const { return gamePaused || pausedByPlayer; }

  void StartRound();
  void NextRound();
  void EndGame(bool win, float timeShowEndPanel);
  void EnableAIPlayer();
  void OnBackButton();
  void SetAudio();
  void SetLevelInfo();

  static int PlayerKillCount();
  static void SetPlayerKillCount(int value);
  // Rounds in a match at the saved match level, and the computer fighters' damage scale.
  static int TotalRound();
  static int TotalRoundFor(int matchLevel);
  static float AIDamageMultiplier();
  static float AIDamageMultiplierFor(int totalRound);

  // The on-screen movement controls, when the scene has them.
  static MovementController* GetMovementController();
  static void ShowMovementControls(bool show);
  static bool MovementControlsShown();
  PlayerManager* GetPlayerManager() const;
  MapController* GetMapController() const;

  // True once the match's outcome (won or lost for good) has been decided; a second outcome
  // in the same frame (the last computer fighter and the human dying together) is ignored.
  bool MatchOver() const { return matchOver; }
  bool RoundWon() const { return roundWon; }
  // Lost, with the revive offer open: over unless someone takes the offer.
  bool LossPending() const { return lossPending; }
  // The revive offer brought the human back: the round goes on and may end either way again.
  void OnPlayerRevived();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  eng::Task RoundStartSequence();
  eng::Task BetweenRoundsSequence();
  eng::Task EndSequence(bool win, float timeShowEndPanel);
  eng::Until PlayerResumed();
  void Count(const std::string& text);
  void PlayCounter(const eng::ClipRef& clip);
  // A fighter's death decides the round or the match; kills by the human are counted here.
  void OnFighterDied(BaseCharacter& dead, BaseCharacter* killer);

  eng::Subscription musicSubscription = 0;
  bool matchOver = false;
  bool lossPending = false;  // lost, the revive offer is open
  bool roundWon = false;     // from a round won with rounds left until the next countdown
  MatchReward reward;        // paid in the frame the match is decided; handed to the results screen
};

}  // namespace game
