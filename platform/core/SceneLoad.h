// A scene switch in flight: progress climbs to 0.9 while the scene is prepared and stops
// there until activation is allowed; isDone turns true once it has activated.
#pragma once
#include <atomic>
#include <string>

namespace eng {

struct SceneLoad {
  std::string sceneName;
  bool allowSceneActivation = false;
  float Progress() const { return isDone ? 1.f : (prepared ? 0.9f : preparing.load() * 0.9f); }
  bool Ready() const { return Progress() >= 0.9f; }
  bool IsDone() const { return isDone; }

  // Written by the loader.
  std::atomic<float> preparing{0};
  bool prepared = false;
  bool isDone = false;
};

}  // namespace eng
