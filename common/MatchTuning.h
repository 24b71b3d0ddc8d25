// The match's tunables (assets/match/tuning.json): rounds and AI strength by level, the countdown
// and taunt timings, the path rescan interval, the game clock's speeds, the camera nudge and the
// damage numbers, checked at load.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "common/TuningFile.h"

namespace game {

// A value by level in steps: each row holds for the levels up to its bound (and above the row
// before); `above` holds past the last bound.
struct StepTable {
  std::vector<std::pair<int, float>> upTo;  // (bound, value), bounds rising
  float above = 0;
  float At(int level) const;
};

struct MatchTuning : TuningFile<MatchTuning> {
  static constexpr const char* kFile = "match/tuning.json";
  static constexpr const char* kName = "MatchTuning";

  // The tables have no defaults worth playing: a faulty file leaves one round at full strength,
  // which every test of the shipped data notices. The timings default to the components' own.
  StepTable totalRound{{}, 1};          // rounds in a match, by match level
  StepTable aiDamageMultiplier{{}, 1};  // the computer fighters' off-hand damage, by rounds in the match
  StepTable aiTargetDistance{{}, 0};    // the computer fighters' aim offset, by match level
  float aiAimFullOffsetSpeed = 0;       // a target this fast or faster gets the whole offset; 0: always
  float aiAimSettleSeconds = 0;         // how long a still target takes to lose the whole offset
  int maxPlayers = 3;                   // fighters in a match, the human included: one or two opponents
  float mapTimeUnit = 0.5f;             // the map transitions' time unit in seconds
  float countdownStep = 0.5f;           // seconds between "3", "2", "1" and the fight call, and after it
  float aiStartDelay = 0.5f;            // seconds from the fighters' release to the computer fighters moving
  float offHandGrace = 3;               // seconds from the release before a computer fighter's off-hand is ready
  float tauntSeconds = 2;               // a won round's taunt, before the map changes
  float pathScanInterval = 0.2f;        // game seconds between two rescans of the AI's path graph
  float baseTimeScale = 0.85f;          // game time per engine second
  float slowMotionScale = 0.25f;        // the factor on it after a death
  float slowMotionSeconds = 2;          // real seconds the death slow motion lasts
  float hitStopSeconds = 0.3f;          // the freeze of a hit stop
  float cameraShakeSeconds = 0.2f;      // one camera nudge, there and back
  float cameraShakeMagnitude = 0.01f;   // how far it goes, world units
  float damageNumberSpread = 40;        // a damage number's sideways drift, either way, interface units
  float damageNumberRise = 90;          // and its rise
  float damageNumberSeconds = 1;        // its life

  // The computer fighters' off-hand damage factor at a match level (through the rounds it gives).
  float AiDamageMultiplierAtMatchLevel(int matchLevel) const {
    return aiDamageMultiplier.At(static_cast<int>(totalRound.At(matchLevel)));
  }

  // The first fault names the file and the field
  // ("…/tuning.json: countdown.stepSeconds: expected a number from 0 to 10").
  static std::string ReadFile(const std::string& file, MatchTuning& out);
};

}  // namespace game
