// The loading screen that performs every switch between "menu" and "game" and, on arrival,
// starts the match's first map or opens the right menu panel. It lives for the whole run.
#pragma once
#include <string>

#include "common/DontDestroy.h"
#include "match/LoadingBar.h"

namespace game {

class Loading : public DontDestroy<Loading> {
 public:
  eng::Ref<eng::Object> bgLoading;
  LoadingBar bar;
  bool isDone = false;

  // Ignored while another switch is in flight (a double tap on play must not load twice).
  void LoadScene(const std::string& sceneName, bool loadGame);
  bool Switching() const { return switching; }

 protected:
  void Awake() override;
  void Update() override { bar.ShowProgress(); }

 private:
  eng::Task SwitchSequence(std::string sceneName, bool loadGame);
  bool switching = false;
};

}  // namespace game
