// The in-match pause screen: sound, music and control-side switches, the cards picked so
// far, resume and retreat.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace eng {
class UILabel;
}

namespace game {

class PanelPause : public eng::Component {
 public:
  eng::Ref<eng::UILabel> soundText, musicText, controlText;
  eng::Ref<eng::Object> soundOn, soundOff, musicOn, musicOff;
  eng::Ref<eng::Object> cardParent;

  static void Build(eng::Object& root);
  void OnSoundButton();
  void OnMusicButton();
  void OnControlButton();
  void OnBackButton();
  void OnResumeButton();
  void OnRetreatButton();

 protected:
  void OnEnable() override;

 private:
  void Refresh();
};

}  // namespace game
