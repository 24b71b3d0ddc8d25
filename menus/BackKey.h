// The keys that stand for the back and pause buttons: Escape (and a phone's back button, which
// arrives as the AC Back key) taps the back button a finger could tap now, in the menus and in a
// match alike; P taps the match's pause button, or resumes from the pause.
#pragma once
#include "platform/core/Component.h"

namespace game {

class BackKey : public eng::Component {
 protected:
  void Update() override;
};

}  // namespace game
