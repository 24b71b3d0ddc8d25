// The card pick before each round: three different cards, one free pick, and each of the other
// two for a rewarded video; continue (shown once the free pick is made) goes on to the round.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace eng {
class UIButton;
}

namespace game {

class Card;

class PanelSelectCard : public eng::Component {
 public:
  // Distance between the shown cards' centres, in reference pixels.
  static constexpr float kCardSpacing = 410;
  // The cards one offer shows when there are that many to choose from.
  static constexpr int kOfferSize = 3;

  std::vector<std::string> cardTemplates;  // empty: the match's fixed offer, else every registered card
  std::vector<int> tmp;                    // template indices drawn for the cards shown now
  eng::Ref<eng::Object> parent;
  std::vector<eng::Ref<Card>> cardList;
  eng::Ref<eng::UIButton> continueButton;
  bool oneCardPicked = false;

  static void Build(eng::Object& root);
  void ShowRandomCard();
  void OnContinueButton();
  // For runs without a player: the first offered card for free, then continue.
  void AutoPick();
  // A card's pick button: the free pick, or a paid one that already came through.
  void OnSelect(Card& card);
  // A card's extra-card button: asks for a rewarded video; the card comes with its completion.
  void PickOneMoreCard(Card& card);
  // The shown cards, for tests and the dump (empty handles left out).
  std::vector<Card*> ShownCards() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void BuildFace(Card& card, int index);
  void VideoCompleted(Card& card);
  static void VideoAnswered(Card& card);
  bool continued = false;
};

}  // namespace game
