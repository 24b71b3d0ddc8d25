// Frame-time singleton with its own pause switch, in frames of the target rate.
#pragma once
#include "common/SingletonBehavior.h"

namespace game {

class GameTimer : public SingletonBehavior<GameTimer> {
 public:
  float getDeltaTime() const { return _pausing ? 0.f : _deltaTime; }
  float getDeltaFrameCount() const { return _pausing ? 0.f : _deltaFrameCount; }
  bool pausing() const { return _pausing; }
  void Pause() { _pausing = true; }
  void Resume() { _pausing = false; }
  void UpdateTimes();

 protected:
  void Awake() override {
    SingletonBehavior::Awake();
    UpdateTimes();
  }
  void Update() override { UpdateTimes(); }

 private:
  bool _pausing = false;
  float _deltaTime = 0;
  float _deltaFrameCount = 0;
};

}  // namespace game
