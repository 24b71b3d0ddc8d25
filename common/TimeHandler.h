// The game clock: 0.85 of engine time normally, a quarter of that in the death slow motion,
// 0 while the match is paused or in a hit stop. Match code reads TimeScale(), DeltaTime() and
// FixedDeltaTime() instead of the engine's clocks, so the game can slow or freeze without touching
// engine time. The scene's clock owns the figures: a new scene (or test world) starts them afresh.
#pragma once
#include "common/MatchTuning.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Curve.h"

namespace game {

class TimeHandler : public eng::Component {
 public:
  eng::Curve slowDown;  // authored, not read
  eng::Curve speedUp = eng::Curve::EaseInOut(0, 0.25f, 1, 1);
  float baseTimeScale = MatchTuning::Shared().baseTimeScale;
  float gameOverTime = 1;
  // Authored as 1 so game time runs from the first round (nothing calls StartGame).
  float gameStartTime = 1;
  float timeStop = 1;

  // This frame's figures, published before anything else updates (a test may set them between
  // frames to drive a reader without running the clock).
  float timeScale = 1;
  float deltaTime = 0;
  float fixedDeltaTime = 0;

  static TimeHandler* Instance() { return instance.Get(); }
  // The scene's clock's figures; without a clock game time runs at full rate and none passes.
  static float TimeScale() {
    const TimeHandler* t = Instance();
    return t ? t->timeScale : 1.f;
  }
  static float DeltaTime() {
    const TimeHandler* t = Instance();
    return t ? t->deltaTime : 0.f;
  }
  static float FixedDeltaTime() {
    const TimeHandler* t = Instance();
    return t ? t->fixedDeltaTime : 0.f;
  }
  // Whether the match is paused. The match controller sits above the clock and installs this;
  // without it the clock never pauses.
  static inline bool (*matchPaused)() = nullptr;

  void DoSlowDown();
  void HitStop();
  void DoSpeedUp();
  void StartGame() { gameStartTime = 1; }
  // The factor product for this frame (0 when the match is paused).
  float ComputeScale() const;

  int ExecutionOrder() const override { return -1000; }

 protected:
  void Awake() override;
  void FixedUpdate() override { Publish(); }
  void Update() override { Publish(); }

 private:
  void Publish();
  eng::Task SlowDownSequence();
  eng::Task HitStopSequence();
  eng::Task SpeedUpSequence();
  static inline eng::Ref<TimeHandler> instance;
};

}  // namespace game
