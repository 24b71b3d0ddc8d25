// The main menu. For now it carries the title, the settings button and the play button, which
// opens the character screen in its loadout view, where the match starts.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class PanelMenu : public eng::Component {
 public:
  static void Build(eng::Object& root);
  void OnPlayButton();
  void OnSettingButton();

 protected:
  void Start() override;
};

}  // namespace game
