// --autoplay: the human's fighter is driven by the same controller as the computer fighters, and
// every panel that waits for the player is answered as a player would after a moment's look
// (play, the first card, a revive when the video is offered, the next match), so whole matches
// run with nobody at the controls.
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace game {

class AutoPlay : public eng::Component {
 public:
  float lookSeconds = 0.6f;  // real seconds a panel is shown before it is answered, and between tries

  static AutoPlay* Find();
  // Adds the autoplayer to the scene when the run asked for it; once per scene.
  static void EnsureFor(eng::World& world);

 protected:
  void Update() override;

 private:
  void DriveHuman();
  void AnswerPanel();

  std::string panelShown;  // the panel seen last frame
  double shownSince = 0;   // when it appeared, real seconds
  double lastTry = -1;     // the last answer given to it
};

}  // namespace game
