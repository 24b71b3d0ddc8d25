// The sound, music and control-side switches that the settings and pause screens share: one
// row each with its state label (on or off, left or right) and on/off indicators.
#pragma once
#include <functional>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace eng {
class UILabel;
}

namespace game {

struct SettingsSwitches {
  eng::Ref<eng::UILabel> soundText, musicText, controlText;
  eng::Ref<eng::Object> soundOn, soundOff, musicOn, musicOff;

  // Builds the three rows under `root`, the top one at `top`; each button calls its toggle
  // below and then `changed`.
  static SettingsSwitches Build(eng::Object& root, float top, const eng::Tracked* owner);
  void Refresh() const;
  // The click plays first, so it is heard when sound goes off and not when it comes on.
  void ToggleSound() const;
  void ToggleMusic() const;
  void ToggleControl() const;
};

}  // namespace game
