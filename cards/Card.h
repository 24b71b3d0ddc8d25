// A card's face and kind. The template gives the kind, name and description; the pick panel
// builds the face around it (labels, art, buttons, check marks) and listens to its choices.
#pragma once
#include <string>

#include "cards/CardInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace eng {
class Object;
class UIButton;
class UILabel;
}  // namespace eng

namespace game {

class Card : public eng::Component {
 public:
  CardInfo cardInfo = CardInfo::Bounce;
  std::string cardTitle;        // the authored name the name label keeps
  std::string cardDescription;  // shown by the content label
  eng::Ref<eng::UILabel> cardName;
  eng::Ref<eng::UILabel> cardContent;
  eng::Ref<eng::UIButton> pickButton;
  eng::Ref<eng::UIButton> pickOneMoreCardButton;
  eng::Ref<eng::Object> iconCheckOff;
  eng::Ref<eng::Object> iconCheckOn;
  // The panel decides what a pick means for the match; the card only shows it.
  eng::Event<Card&> selectedAction;
  eng::Event<Card&> pickOneMoreAction;
  // An extra pick asked for and not answered yet: one request per card at a time.
  bool videoPending = false;
  bool picked = false;

  // Sound, tick mark, pick button gone; then the panel's part.
  void OnSelect();
  void PickOneMoreCard() { pickOneMoreAction.Invoke(*this); }

 protected:
  void Start() override;
};

}  // namespace game
