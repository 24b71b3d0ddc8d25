// The engine clocks. The frame loop advances them; game code reads them. Match code reads
// the game clock layered on top (TimeHandler), not these, except where waits ask for
// engine or real time.
#pragma once
#include <cstdint>

namespace eng {

struct Time {
  static inline float deltaTime = 0;          // this frame, scaled by timeScale
  static inline float unscaledDeltaTime = 0;  // this frame, clamped to maximumDeltaTime
  static inline double time = 0;              // engine seconds since start (scaled)
  static inline double unscaledTime = 0;
  static inline double realtimeSinceStartup = 0;  // the injected clock (wall clock in a window)
  static inline double fixedTime = 0;
  static inline float fixedDeltaTime = 0.02f;  // one physics step
  static inline float timeScale = 1;
  static inline float maximumDeltaTime = 0.1f;  // caps the catch-up after a stall (5 steps)
  static inline int targetFrameRate = 60;
  static inline uint64_t frameCount = 0;
  static inline uint64_t fixedStepCount = 0;
  static inline bool inFixedStep = false;

  static void Reset() {
    deltaTime = unscaledDeltaTime = 0;
    time = unscaledTime = realtimeSinceStartup = fixedTime = 0;
    fixedDeltaTime = 0.02f;
    timeScale = 1;
    maximumDeltaTime = 0.1f;
    targetFrameRate = 60;
    frameCount = fixedStepCount = 0;
    inFixedStep = false;
  }
};

}  // namespace eng
