// A developer's helper: each call saves the next frame as image0.jpg, image1.jpg, … in the
// player's data folder (the working folder outside a run).
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace game {

class ScreenshotTheGame : public eng::Component {
 public:
  int count = 0;
  // The path the next capture goes to.
  std::string NextPath() const;
  void Screenshot();
};

}  // namespace game
