// --autoplay: the human's fighter is driven by the same controller as the computer fighters, and
// every panel that waits for the player is answered as a player would after a moment's look
// (play, the first card, a revive when the video is offered, the next match), so whole matches
// run with nobody at the controls.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
struct Options;
}

namespace game {

class PanelSelectCard;
class Player;
class PlayerAI;

class AutoPlay : public eng::Component {
 public:
  float lookSeconds = 0.6f;  // real seconds a panel is shown before it is answered, and between tries

  static AutoPlay* Find();
  // Adds the autoplayer to the scene when the run asked for it; once per scene.
  static void EnsureFor(eng::World& world);
  // What is wrong with the run's autoplay options (an unknown card kind), empty when nothing.
  static std::string CheckOptions(const eng::Options& options);

  // A card pick as autoplay makes it: the card kind `wanted` names (empty: none) is taken at
  // the match's first pick, drawn onto the offer alone when it is not there, and later whenever
  // it is offered; otherwise the first card shown. Then on to the round.
  static void Pick(PanelSelectCard& panel, const std::string& wanted);

 protected:
  void Update() override;

 private:
  void DriveHuman();
  void AnswerPanel();
  // Without the match runner (which has its own limit), a round still undecided after the
  // runner's limit of game time ends the run with a line saying so: two fighters that cannot
  // finish each other would otherwise play on for ever.
  void WatchProgress();
  // Each fighter's controller, found once: looking it up every frame casts every component the
  // fighter carries.
  PlayerAI* BrainOf(Player& p);

  struct Brain {
    eng::Ref<Player> player;
    eng::Ref<PlayerAI> ai;
  };
  std::vector<Brain> brains;

  int watchedMatch = -1, watchedRound = -1;
  double roundSince = 0;  // engine seconds
  bool stopped = false;

  std::string panelShown;  // the panel seen last frame
  double shownSince = 0;   // when it appeared, real seconds
  double lastTry = -1;     // the last answer given to it
};

}  // namespace game
