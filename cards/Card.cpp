// A card's own reactions.
#include "cards/Card.h"

#include "feel/Sound.h"
#include "platform/core/Object.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

namespace game {

// Fills in the card's description at start and, when the card is chosen, updates its face before
// telling listeners. Face parts that are not set are skipped.
void Card::Start() {
  if (eng::UILabel* content = cardContent.Get()) content->SetText(cardDescription);
}

void Card::OnSelect() {
  Sound::Play(Sound::SoundData::CardSelected);
  picked = true;
  if (eng::Object* off = iconCheckOff.Get()) off->SetActive(false);
  if (eng::Object* on = iconCheckOn.Get()) {
    on->SetActive(true);
    if (auto* fade = on->Get<eng::TweenAlpha>()) fade->PlayForward();
    if (auto* grow = on->Get<eng::TweenScale>()) grow->PlayForward();
  }
  if (eng::UIButton* b = pickButton.Get()) b->GetObject().SetActive(false);
  // Comes last, so listeners find the card already marked as picked and its pick button hidden.
  selectedAction.Invoke(*this);
}

}  // namespace game
