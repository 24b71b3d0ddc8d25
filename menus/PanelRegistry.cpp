// The panel table.
#include "menus/PanelRegistry.h"

#include "menus/PanelCharacter.h"
#include "menus/PanelContinue.h"
#include "menus/PanelDailyMission.h"
#include "menus/PanelDailyReward.h"
#include "menus/PanelEndGame.h"
#include "menus/PanelInventory.h"
#include "menus/PanelMenu.h"
#include "menus/PanelMenuSetting.h"
#include "menus/PanelPause.h"
#include "menus/PanelSelectCard.h"
#include "menus/PanelShop.h"
#include "menus/PanelSpinWheel.h"
#include "menus/PanelTalents.h"
#include "platform/core/Templates.h"

namespace game {
namespace {

using Name = UiController::PanelName;

// Keeps the panel table and serves every lookup from that one array, so registration, search and
// the name list cannot drift apart. A row pairs a panel name with the function that builds its
// template. The pause row alone sets overlay; the others take its default of false.
const PanelRegistry::Entry kPanels[] = {
    {Name::PanelMenu, PanelMenu::Build},
    {Name::PanelMenuSetting, PanelMenuSetting::Build},
    {Name::PanelCharacter, PanelCharacter::Build},
    {Name::PanelSelectCard, PanelSelectCard::Build},
    {Name::PanelPause, PanelPause::Build, true},
    {Name::PanelEndgame, PanelEndGame::Build},
    {Name::PanelContinue, PanelContinue::Build},
    {Name::PanelDailyReward, PanelDailyReward::Build},
    {Name::DailyMission, PanelDailyMission::Build},
    {Name::PanelTalent, PanelTalents::Build},
    {Name::PanelSpin, PanelSpinWheel::Build},
    {Name::PanelInventory, PanelInventory::Build},
    {Name::PanelShop, PanelShop::Build},
};

}  // namespace

std::span<const PanelRegistry::Entry> PanelRegistry::Entries() { return kPanels; }

// Scans from the top, so the first row would win if a name stood twice. The pointer leads into the
// static table: it stays valid for the whole run and is never the caller's to free. Test it for
// null before use.
const PanelRegistry::Entry* PanelRegistry::Find(UiController::PanelName name) {
  for (const Entry& e : kPanels) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

void PanelRegistry::RegisterTemplates() {
  for (const Entry& e : kPanels) eng::Templates::Register(UiController::NameOf(e.name), e.build);
}

std::vector<std::string> PanelRegistry::TemplateNames() {
  std::vector<std::string> names;
  for (const Entry& e : kPanels) names.emplace_back(UiController::NameOf(e.name));
  return names;
}

}  // namespace game
