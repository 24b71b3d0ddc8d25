// Panel switching.
#include "menus/UiController.h"

#include <algorithm>

#include "menus/PanelRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "progression/DayRewards.h"
#include "progression/Language.h"

namespace game {

// Every panel has its template name: a panel left out here stops the build.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
const char* UiController::NameOf(PanelName name) {
  switch (name) {
#define STICKDUEL_PANEL(p) \
  case PanelName::p:       \
    return #p;
    STICKDUEL_PANEL(PanelMenu)
    STICKDUEL_PANEL(PanelMenuSetting)
    STICKDUEL_PANEL(PanelShop)
    STICKDUEL_PANEL(PanelCharacter)
    STICKDUEL_PANEL(PanelInventory)
    STICKDUEL_PANEL(PanelSpin)
    STICKDUEL_PANEL(PanelTalent)
    STICKDUEL_PANEL(PanelReady)
    STICKDUEL_PANEL(PanelSelectCard)
    STICKDUEL_PANEL(PanelPause)
    STICKDUEL_PANEL(PanelEndgame)
    STICKDUEL_PANEL(PanelDailyReward)
    STICKDUEL_PANEL(DailyMission)
    STICKDUEL_PANEL(PanelContinue)
#undef STICKDUEL_PANEL
  }
  return "";
}
#pragma GCC diagnostic pop

eng::Object* UiController::GetPanel(PanelName panelName) {
  const std::string wanted = NameOf(panelName);
  const PanelRegistry::Entry* entry = PanelRegistry::Find(panelName);
  if (entry && entry->overlay) return OpenOverlay(wanted);

  // While an overlay is open, a panel takes the covered one's place and starts when the overlay
  // closes (say the results at the end of a taunt the player paused in).
  const bool underOverlay = OverlayOpen();
  eng::Ref<eng::Object>& slot = underOverlay ? coveredPanel : currentPanel;
  if (eng::Object* old = slot.Get()) GetWorld().Destroy(*old);
  slot.Reset();
  // Left behind by an overlay that removed itself without closing (the pause's retreat).
  if (eng::Object* old = coveredPanel.Get(); old && !underOverlay) GetWorld().Destroy(*old);
  if (!underOverlay) coveredPanel.Reset();
  if (!HasTemplate(wanted)) return nullptr;
  eng::Object& panel = GetWorld().Instantiate(wanted, underOverlay ? &CoverParent() : UIParent);
  slot = &panel;
  return &panel;
}

eng::Object* UiController::OpenOverlay(const std::string& templateName) {
  if (eng::Object* open = overlayPanel.Get()) return open;
  // An overlay that cannot open leaves the panel it would cover alone.
  if (!HasTemplate(templateName)) return nullptr;
  // The panel shown now waits hidden with its state: a match panel must outlive the pause.
  if (eng::Object* below = currentPanel.Get()) {
    below->GetTransform().SetParent(&CoverParent(), false);
    coveredPanel = below;
  }
  eng::Object& panel = GetWorld().Instantiate(templateName, UIParent);
  overlayPanel = &panel;
  currentPanel = &panel;
  return &panel;
}

eng::Object* UiController::CloseOverlay() {
  if (eng::Object* open = overlayPanel.Get()) GetWorld().Destroy(*open);
  overlayPanel.Reset();
  currentPanel.Reset();
  eng::Object* back = coveredPanel.Get();
  coveredPanel.Reset();
  if (!back) return nullptr;
  back->GetTransform().SetParent(UIParent, false);
  currentPanel = back;
  return back;
}

bool UiController::HasTemplate(const std::string& templateName) const {
  // The exact name: with a substring test the order of the templates decided which panel opened.
  if (std::find(panels.begin(), panels.end(), templateName) != panels.end()) return true;
  eng::Log::Warn("No panel template for " + templateName);
  return false;
}

eng::Transform& UiController::CoverParent() {
  if (eng::Object* holder = coverParent.Get()) return holder->GetTransform();
  eng::Object& holder = GetWorld().CreateObject("Covered", UIParent);
  holder.SetActive(false);
  coverParent = &holder;
  return holder.GetTransform();
}

void UiController::ShowBackdrop(bool particle, bool mask) {
  if (eng::Object* p = bgParticle.Get()) p->SetActive(particle);
  if (eng::Object* m = bgMask.Get()) m->SetActive(mask);
}

void UiController::Start() {
  // A language switch shows at once: the panel on screen is built again in the new language, and
  // every panel opened later is built in it anyway.
  Language::onChanged.Add([this] { RebuildShownPanel(); }, this);
  // The reward calendar opens its own panel on a new day; otherwise the main menu opens here.
  if (GetWorld().ActiveScene() == "menu" && !currentPanel) OpenMenuOnArrival();
}

void UiController::RebuildShownPanel() {
  eng::Object* shown = currentPanel.Get();
  // An overlay (the pause) keeps the match under it; it offers no language switch anyway.
  if (!shown || OverlayOpen()) return;
  for (const PanelRegistry::Entry& e : PanelRegistry::Entries()) {
    if (shown->name == NameOf(e.name)) {
      GetPanel(e.name);
      return;
    }
  }
}

void UiController::OpenMenuOnArrival() {
  eng::Object* shown = currentPanel.Get();
  // Only a calendar that still has a day to pay stays; one already claimed gives way.
  if (shown && shown->name == NameOf(PanelName::PanelDailyReward) && DayRewards::DueToday()) return;
  GetPanel(PanelName::PanelMenu);
}

}  // namespace game
