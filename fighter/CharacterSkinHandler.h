// Applies a skin to the fighter's head and publishes the fighter's set-up colour, which the
// dust and jump effects take. The face animation comes with the skeletal face player.
#pragma once
#include <vector>

#include "fighter/CharacterSkin.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Color.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class BaseCharacter;

class CharacterSkinHandler : public eng::Component {
 public:
  std::vector<CharacterSkin> skinList;  // indexed by skin id
  const CharacterSkin* skin = nullptr;  // the skin applied
  eng::SpriteRenderer* headSr = nullptr;
  eng::Color color = eng::Color::White();  // last colour put on the head
  eng::Event<> onSetSkinAction;
  int tmpSkinId = 0;  // the skin last drawn for an AI

  BaseCharacter* Data() const;
  eng::Color ColorForSetup() const;
  void SetCharacterSkin();
  // A skin index different from the previous draw (needs at least two skins).
  int GetRandomSkin();

 protected:
  void Awake() override;
};

}  // namespace game
