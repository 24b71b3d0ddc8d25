// The character screen. Its loadout view (the one the play button opens) shows the equipped
// weapon and off-hand and starts the match; the character view and the equipment lists come
// with the loadout screens.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace eng {
class UILabel;
}

namespace game {

class PanelCharacter : public eng::Component {
 public:
  enum class TitleType { Character, LoadOut };
  TitleType titleType = TitleType::Character;
  eng::Ref<eng::UILabel> titleText;
  eng::Ref<eng::Object> playButton;

  static void Build(eng::Object& root);
  void SetTitleType(TitleType type);
  static bool IsPanelCharacter();
  static void SetIsPanelCharacter(bool value);

  void OnPlayButton();
  void OnBackButton();
};

}  // namespace game
