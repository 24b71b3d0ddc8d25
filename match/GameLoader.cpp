// The start-up load sequence: the bar always takes its full random 1 to 2 s after a first
// second, however fast the scene is ready.
#include "match/GameLoader.h"

#include "menus/UiController.h"
#include "platform/core/World.h"
#include "platform/ui/UILabel.h"
#include "progression/GameData.h"

namespace game {

void GameLoader::Start() {
  GameData::SetShopWarning(true);
  if (eng::UILabel* label = bar.loadingText.Get()) label->SetText(LoadingBar::Caption(0));
  LoadScene("menu");
}

void GameLoader::LoadScene(const std::string& sceneName, std::function<void()> onLoaded) {
  StartTask(LoadSequence(sceneName, std::move(onLoaded)));
}

eng::Task GameLoader::LoadSequence(std::string sceneName, std::function<void()> onLoaded) {
  auto load = GetWorld().LoadSceneAsync(sceneName);
  if (!load) co_return;
  isDone = false;
  co_await eng::Seconds{1};
  const float duration = bar.Begin();
  co_await eng::Seconds{duration};
  isDone = true;
  while (!(load->Ready() && isDone)) co_await eng::NextFrame{};
  bar.Complete();
  if (onLoaded) onLoaded();
  load->allowSceneActivation = true;
  co_await eng::Seconds{0.5f};
  co_await eng::Seconds{0.5f};
  if (UiController* ui = UiController::Instance()) ui->OpenMenuOnArrival();
  GetObject().SetActive(false);  // the loader's screen has done its job; this ends the sequence
}

}  // namespace game
