// Card pick panel: opening and continue.
#include "menus/PanelSelectCard.h"

#include "feel/Sound.h"
#include "match/GameController.h"
#include "match/MapController.h"
#include "match/MapTweener.h"
#include "menus/UiController.h"
#include "menus/UiFactory.h"
#include "platform/core/World.h"
#include "platform/render/Palette.h"
#include "platform/ui/UIButton.h"
#include "progression/UiText.h"

namespace game {

void PanelSelectCard::Build(eng::Object& root) {
  auto* panel = root.Add<PanelSelectCard>();
  UiFactory::Label(root, "Title", UiText::Get(TextId::SelectCardTitle), {0, 250}, 56);
  eng::UIButton& go =
      UiFactory::Button(root, "ContinueButton", UiText::Get(TextId::SelectCardContinue), {0, -250}, {300, 96});
  go.onClick.Add([panel] { panel->OnContinueButton(); }, panel);
}

void PanelSelectCard::Awake() {
  if (UiController* ui = UiController::Find()) ui->ShowBackdrop(false, true);
  GameController::ShowMovementControls(false);
}

void PanelSelectCard::OnContinueButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  if (UiController* ui = UiController::Find()) ui->ShowBackdrop(false, false);
  if (GameController* gc = GameController::Find()) {
    if (gc->startGame) {
      if (MapController* mc = MapController::Find(); mc && mc->CurrentMapTweener()) mc->CurrentMapTweener()->ShowMap();
    } else {
      gc->StartRound();
    }
  }
  GetWorld().Destroy(GetObject());
}

}  // namespace game
