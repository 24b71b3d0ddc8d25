// Panel switching.
#include "menus/UiController.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "progression/GameData.h"

namespace game {

const char* UiController::NameOf(PanelName name) {
  static const char* const kNames[] = {"PanelMenu",       "PanelMenuSetting", "PanelShop",    "PanelCharacter",
                                       "PanelInventory",  "PanelSpin",        "PanelTalent",  "PanelReady",
                                       "PanelSelectCard", "PanelPause",       "PanelEndgame", "PanelDailyReward",
                                       "DailyMission",    "PanelContinue"};
  return kNames[static_cast<int>(name)];
}

eng::Object* UiController::GetPanel(PanelName panelName) {
  if (eng::Object* old = currentPanel.Get()) GetWorld().Destroy(*old);
  currentPanel.Reset();
  const std::string wanted = NameOf(panelName);
  for (const std::string& templateName : panels) {
    // Substring test in authored order: the main menu's template must come first.
    if (templateName.find(wanted) == std::string::npos) continue;
    eng::Object& panel = GetWorld().Instantiate(templateName, UIParent);
    currentPanel = &panel;
    return &panel;
  }
  eng::Log::Warn(std::string("No panel template for ") + wanted);
  return nullptr;
}

void UiController::ShowBackdrop(bool particle, bool mask) {
  if (eng::Object* p = bgParticle.Get()) p->SetActive(particle);
  if (eng::Object* m = bgMask.Get()) m->SetActive(mask);
}

void UiController::Start() {
  // The reward calendar opens its own panel on a new day; otherwise the main menu opens here.
  if (!GameData::NewDayOpen() && GetWorld().ActiveScene() == "menu" && !currentPanel) GetPanel(PanelName::PanelMenu);
}

}  // namespace game
