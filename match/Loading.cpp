// Scene switches behind the loading screen.
#include "match/Loading.h"

#include "match/MapController.h"
#include "menus/PanelCharacter.h"
#include "menus/UiController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace game {

void Loading::Awake() {
  DontDestroy::Awake();
  // The frame rate is one engine-wide setting, so setting it once on this lasting object serves
  // both scenes.
  eng::Time::targetFrameRate = 60;
}

void Loading::LoadScene(const std::string& sceneName, bool loadGame) {
  if (switching) {
    eng::Log::Info("Scene switch to " + sceneName + " ignored: another switch is in flight");
    return;
  }
  StartTask(SwitchSequence(sceneName, loadGame));
}

eng::Task Loading::SwitchSequence(std::string sceneName, bool loadGame) {
  auto load = GetWorld().LoadSceneAsync(sceneName);
  if (!load) co_return;
  switching = true;
  if (eng::Object* bg = bgLoading.Get()) bg->SetActive(true);
  isDone = false;
  const float duration = bar.Begin();
  Invoke([this] { isDone = true; }, duration);
  while (!(load->Ready() && isDone)) co_await eng::NextFrame{};
  bar.Complete();
  load->allowSceneActivation = true;
  co_await eng::Seconds{0.5f};
  bar.Reset();
  if (eng::Object* bg = bgLoading.Get()) bg->SetActive(false);
  switching = false;
  UiController* ui = UiController::Instance();
  if (loadGame) {
    if (MapController* mc = MapController::Find()) mc->FirstTimeShowMap();
  } else if (ui && ui->showCharacterPanel) {
    // Once: the arrival after the results' upgrade exit. The controller outlives the scene, so
    // a flag left set would open the character screen on every later arrival too.
    ui->showCharacterPanel = false;
    if (eng::Object* panel = ui->GetPanel(UiController::PanelName::PanelCharacter)) {
      if (auto* character = panel->Get<PanelCharacter>()) character->SetTitleType(PanelCharacter::TitleType::Character);
    }
  } else if (ui) {
    ui->OpenMenuOnArrival();
  }
  co_await eng::Seconds{0.5f};
}

}  // namespace game
