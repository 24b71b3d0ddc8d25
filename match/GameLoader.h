// The start-up loader: shows its bar and loads "menu" as soon as it starts, then opens the
// main menu. It sits on the persistent interface so it outlives the start-up scene it loads away.
#pragma once
#include <functional>
#include <string>

#include "match/LoadingBar.h"
#include "platform/core/Component.h"

namespace game {

class GameLoader : public eng::Component {
 public:
  LoadingBar bar;
  bool isDone = false;

  void LoadScene(const std::string& sceneName, std::function<void()> onLoaded = {});

 protected:
  void Start() override;
  void Update() override { bar.ShowProgress(); }

 private:
  eng::Task LoadSequence(std::string sceneName, std::function<void()> onLoaded);
};

}  // namespace game
