// What the match runner learns of each round while it is fought: the arena, how long the fight
// lasted from the fighters' release, when the human fell, how much of the time the fighters
// were out of view (past a screen edge, or under the stage label or the pause button), and how many
// fighters stood under an on-screen control when they were released.
#pragma once
#include <string>
#include <vector>

namespace game {

class RoundWatch {
 public:
  struct Round {
    std::string map;
    double fight = 0;        // engine seconds from the release to the round's end
    double humanDied = -1;   // engine seconds from the release; -1 when it did not fall
    long fighterFrames = 0;  // a living fighter in a frame of the fight
    long outOfView = 0;      // of those, its body or health bar out of the fighting area
    int underControls = 0;   // fighters under an on-screen control at the release
  };

  // The height the stage label and its level bar cover at the top of the 720 high screen.
  static constexpr float kStageBarPixels = 95;

  void Reset();
  // Once a frame: opens a round at the release, counts the fight and closes the round when
  // the human falls or the round level moves on.
  void Frame(double now);
  // The match ended (or was cut off): the open round closes where it stands.
  void Close(double now);
  const std::vector<Round>& Rounds() const { return rounds; }
  // "map:fight:died:out/frames:under" per round, comma separated; "-" with none.
  static std::string Text(const std::vector<Round>& rounds);

 private:
  std::vector<Round> rounds;
  bool open = false;
  bool held = false;  // the match's hold was seen since the last round closed
  double releasedAt = 0;
  int roundLevel = 0;
};

}  // namespace game
