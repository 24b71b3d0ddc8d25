// Applies a skin to the fighter's head and face and publishes the fighter's set-up colour,
// which the dust and jump effects take.
#pragma once
#include <vector>

#include "fighter/CharacterSkin.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace eng {
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace eng

namespace game {

class BaseCharacter;

class CharacterSkinHandler : public eng::Component {
 public:
  // The classic skin's head on the human's fighter (a computer fighter's is red); the menus'
  // pictures of the fighter take it too, so the skin has one look everywhere.
  static constexpr eng::Color kHumanDefaultHead{0.f, 240 / 255.f, 1.f};
  std::vector<CharacterSkin> skinList;  // indexed by skin id
  const CharacterSkin* skin = nullptr;  // the skin applied
  eng::SpriteRenderer* headSr = nullptr;
  eng::SpriteRenderer* headOutlineSr = nullptr;  // the dark rim behind the head, in the head's shape
  eng::Ref<eng::SkeletonAnimation> faceAnim;     // plays the skin's face
  eng::Color color = eng::Color::White();        // last colour put on the head
  eng::Event<> onSetSkinAction;
  int tmpSkinId = 0;  // the skin last drawn for an AI

  BaseCharacter* Data() const;
  eng::Color ColorForSetup() const;
  void SetCharacterSkin();
  // A skin index different from the previous draw (needs at least two skins) and, while another
  // is left, from the skins the other computer fighters of the roster wear: two computer fighters
  // in one look read as one.
  int GetRandomSkin();
  // The face's victory loop, and back to its resting loop.
  void Win();
  void Idle();

 protected:
  void Awake() override;
};

}  // namespace game
