// Loadout list and detail pane.
#include "menus/PanelInventory.h"

#include <cmath>

#include "feel/Sound.h"
#include "fighter/CharacterStats.h"
#include "menus/CoinUi.h"
#include "menus/InventoryItem.h"
#include "menus/ItemIcon.h"
#include "menus/PanelCharacter.h"
#include "menus/RefusalShake.h"
#include "menus/UiController.h"
#include "menus/UiFactory.h"
#include "platform/core/World.h"
#include "platform/render/Palette.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UISpriteMask.h"
#include "progression/ContentText.h"
#include "progression/DailyMission.h"
#include "progression/DailyMissionType.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"
#include "progression/UiText.h"
#include "services/GameEventTrackerProRMK.h"

namespace game {
namespace {

// Gives the live list inside GameFollowData rather than a copy, which is what lets OnUpgradeButton
// raise the level through the record itself. The result is null when there is no GameFollowData or
// when the value is outside the three lists, so ShowInventory and Record both test it.
std::vector<ShopItemInfo>* ListOf(PanelInventory::CharacterInfo info) {
  GameFollowData* data = GameFollowData::Find();
  if (!data) return nullptr;
  switch (info) {
    case PanelInventory::CharacterInfo::MainHand:
      return &data->mainHandList;
    case PanelInventory::CharacterInfo::OffHand:
      return &data->offHandList;
    case PanelInventory::CharacterInfo::Skin:
      return &data->skinList;
  }
  return nullptr;
}

// A figure as the catalogue has it: whole numbers without decimals, others with one.
std::string Figure(float v) {
  // The tolerance lets a float that lands a hair off a whole number still print as one: 29.99995
  // becomes "30".
  if (std::abs(v - std::round(v)) < 1e-4f) return std::to_string(std::lround(v));
  std::string s = std::to_string(std::round(v * 10) / 10);
  // to_string writes six decimals, and cutting two places past the point's index keeps the point
  // and one digit: 1.25 is rounded to 1.3, written "1.300000" and cut to "1.3".
  return s.substr(0, s.find('.') + 2);
}

}  // namespace

// Creates the widgets under root and keeps references to those that change later. The title, the
// item texts and the upgrade price start empty: ShowInventory fills the title and the tiles,
// SetItemInfo the pane, so a freshly built panel shows no item yet.
void PanelInventory::Build(eng::Object& root) {
  auto* panel = root.Add<PanelInventory>();
  UiFactory::Frame(root, {0, -25}, {1200, 600}, 2);
  panel->titleText = &UiFactory::Label(root, "Title", "", {0, 238}, 52);
  eng::UIButton& back = UiFactory::Button(root, "BackButton", UiText::Get(TextId::CharacterBack), {-500, 238},
                                          {160, 64}, eng::Palette::UITextDim);
  back.onClick.Add([panel] { panel->OnBackButton(); }, panel);

  eng::Object& list = UiFactory::Node(root, "ScrollView", {-225, -50});
  auto* mask = list.Add<eng::UISpriteMask>();
  mask->SetSize({650, 470});
  panel->scrollView = list.Add<eng::UIScrollView>();
  // The grid lays its cells out rightward from its origin, so starting one cell width left of the
  // list's centre puts the three columns at -210, 0 and 210. Together they take 630 of the mask's
  // 650; a change to the cell width or column count has to move this offset too.
  eng::Object& content = UiFactory::Node(list, "Grid", {-210, 0});
  auto* grid = content.Add<eng::UIGrid>();
  grid->cellWidth = 210;
  grid->cellHeight = 180;
  grid->maxPerLine = 3;
  panel->inventoryGrid = grid;

  eng::Object& pane = UiFactory::Node(root, "Detail", {365, -50});
  UiFactory::Panel(pane, "Back", {0, 0}, {420, 470}, eng::Palette::UIPanelLight, 3);
  panel->icon = &UiFactory::Node(pane, "Icon", {0, 150});
  // One line each, inside the pane: a longer text is drawn smaller.
  const struct {
    // A pointer to member, so that one loop can create each label and store it in its own field of
    // the panel.
    eng::Ref<eng::UILabel> PanelInventory::*label;
    const char* name;
    float y, size;
  } lines[] = {{&PanelInventory::itemName, "ItemName", 65, 36},
               {&PanelInventory::itemLevelText, "ItemLevel", 20, 28},
               {&PanelInventory::damageText, "DamageText", -20, 28},
               {&PanelInventory::magSizeText, "MagSizeText", -60, 28}};
  for (const auto& l : lines) {
    eng::UILabel& label = UiFactory::Label(pane, l.name, "", {0, l.y}, l.size);
    label.SetFitBox({390, l.size * 1.3f});
    panel->*l.label = &label;
  }
  // Both highlight panels sit exactly behind the equip button and are larger than its 180 by 72,
  // leaving a rim of 8 at the sides and 7 above and below. RefreshEquip shows one of the two at a
  // time, so moving or resizing the button means changing both.
  panel->fxEquip = &UiFactory::Panel(pane, "FxEquip", {-100, -170}, {196, 86}, eng::Palette::UIText, 18).GetObject();
  panel->fxEquipped =
      &UiFactory::Panel(pane, "FxEquipped", {-100, -170}, {196, 86}, eng::Palette::HealthGreen, 18).GetObject();
  eng::UIButton& equip = UiFactory::Button(pane, "EquipButton", UiText::Get(TextId::InventoryEquip), {-100, -170},
                                           {180, 72}, eng::Palette::AccentYellow);
  equip.onClick.Add([panel] { panel->OnEquipButton(); }, panel);
  panel->equipButton = &equip;
  eng::UIButton& upgrade =
      UiFactory::Button(pane, "UpgradeButton", "", {100, -170}, {180, 72}, eng::Palette::HealthGreen);
  upgrade.onClick.Add([panel] { panel->OnUpgradeButton(); }, panel);
  // The price is moved right to leave room for the coin placed at the button's left.
  if (eng::UILabel* l = upgrade.Label()) l->GetObject().GetTransform().SetLocalPosition({18, 2, 0});
  eng::Object& coin = UiFactory::Node(upgrade.GetObject(), "Coin", {-58, 0});
  auto* c = coin.Add<eng::UISprite>();
  ItemIcon::Fit(*c, "gold", 38);
  c->depth = 22;
  panel->upgradeButton = &upgrade;
}

// The id comes from GameData on each call, so RefreshEquip sees a change as soon as OnEquipButton
// has stored it. The final return is reached just for a value outside the enum; note that 0 is
// also an id Record accepts.
int PanelInventory::EquippedId(CharacterInfo list) {
  switch (list) {
    case CharacterInfo::MainHand:
      return GameData::CurrentMainHandId();
    case CharacterInfo::OffHand:
      return GameData::CurrentOffHandId();
    case CharacterInfo::Skin:
      return GameData::CurrentSkinId();
  }
  return 0;
}

// Rebuilds the tiles from nothing for the chosen list. characterInfo is set first because
// SetItemInfo, RefreshEquip and Record all read it to know which list an item id belongs to. This
// method does not reset itemId itself.
void PanelInventory::ShowInventory(CharacterInfo info) {
  characterInfo = info;
  for (eng::Ref<InventoryItem>& tile : itemList)
    if (InventoryItem* t = tile.Get()) GetWorld().Destroy(t->GetObject());
  itemList.clear();
  static const TextId kTitles[] = {TextId::CharacterMainHand, TextId::CharacterOffHand, TextId::CharacterSkin};
  // The titles are indexed by the enum's value, so their order must stay that of CharacterInfo: 0
  // main hand, 1 off hand, 2 skin.
  if (eng::UILabel* t = titleText.Get()) t->SetText(UiText::Get(kTitles[static_cast<int>(info)]));
  eng::UIGrid* grid = inventoryGrid.Get();
  std::vector<ShopItemInfo>* list = ListOf(info);
  // Without a grid or a catalogue the screen keeps its new title over an empty list, the old tiles
  // being gone already.
  if (!grid || !list) return;
  for (const ShopItemInfo& item : *list) {
    // Locked items get no tile, so a tile's place in itemList is not its item id. Look tiles up by
    // their itemId, as SetSelectItem does.
    if (!item.IsUnlocked()) continue;
    InventoryItem& tile = InventoryItem::Build(grid->GetObject(), *this, item.itemId);
    itemList.emplace_back(&tile);
    tile.SetItemInfo(item);
  }
  // Laid out once, after the last tile is in, and before the scroll view goes back to its start.
  grid->Reposition();
  if (eng::UIScrollView* sv = scrollView.Get()) sv->ResetPosition();
}

// Fills the pane from one record and remembers it as the item that equip and upgrade act on. The
// record is copied into itemInfo, so later changes to the catalogue do not reach the pane until
// this is called again, as OnUpgradeButton does after a purchase.
void PanelInventory::SetItemInfo(const ShopItemInfo& info, InventoryItem* tile) {
  itemId = info.itemId;
  itemLevel = info.ItemLevel();
  itemInfo = info;
  itemPrice = info.price;
  inventoryItem = tile;
  if (eng::Object* i = icon.Get())
    ItemIcon::Show(*i, info, info.shopItemType == ShopItemType::MainHand ? 220 : 124, 20);
  if (eng::UILabel* n = itemName.Get()) n->SetText(ContentText::Name(info));
  if (eng::UILabel* l = itemLevelText.Get())
    l->SetText(UiText::Format(TextId::InventoryLevel, std::to_string(itemLevel)));
  // Both start empty, so an item without a figure clears the text the previous item left. The two
  // labels are shared between the lists: for an off-hand item they hold its function and cooldown,
  // for a skin its health and speed.
  std::string damage, mag;
  switch (characterInfo) {
    case CharacterInfo::MainHand:
      if (info.damage > 0) {
        // Worked out with default-constructed CharacterStats at the item's present level, not with
        // the stats of a particular fighter.
        const std::string d = Figure(CharacterStats{}.Damage(info.damage, itemLevel));
        damage = info.numPerShot > 1 ? UiText::Format(TextId::InventoryDamageMulti, d, Figure(info.numPerShot))
                                     : UiText::Format(TextId::InventoryDamage, d);
      }
      if (info.magSize > 0) mag = UiText::Format(TextId::InventoryMag, Figure(info.magSize));
      break;
    case CharacterInfo::OffHand:
      damage = ContentText::Function(info);
      mag = UiText::Format(TextId::InventoryCooldown, Figure(info.coolDown));
      break;
    case CharacterInfo::Skin:
      damage = UiText::Format(TextId::InventoryHealth, Figure(info.health));
      mag = UiText::Format(TextId::InventorySpeed, Figure(info.moveSpeed));
      break;
  }
  if (eng::UILabel* d = damageText.Get()) d->SetText(damage);
  if (eng::UILabel* m = magSizeText.Get()) m->SetText(mag);
  SetSelectItem(itemId);
  if (eng::UIButton* up = upgradeButton.Get()) {
    // The button is hidden, not dimmed, when the item cannot be upgraded now.
    up->GetObject().SetActive(info.CanUpgradeNow());
    if (eng::UILabel* l = up->Label())
      l->SetText(UiText::Format(TextId::InventoryUpgrade, std::to_string(static_cast<int>(PriceToUpgrade()))));
  }
  RefreshEquip();
}

// Visits each tile, so the previous mark is cleared in the same pass; an id without a tile leaves
// none marked.
void PanelInventory::SetSelectItem(int id) {
  for (eng::Ref<InventoryItem>& tile : itemList) {
    InventoryItem* t = tile.Get();
    if (t && t->selectItem) t->selectItem->SetActive(t->itemId == id);
  }
}

// Prices from the copied record and the itemLevel field, so both must be current before it is
// called.
float PanelInventory::PriceToUpgrade() const { return itemInfo.PriceToUpgrade(itemLevel); }

// Compares the shown id with the saved one and sets the button and its highlights to match. It
// changes no saved data, so it can be repeated freely; it must run after itemId, characterInfo or
// the saved id changes.
void PanelInventory::RefreshEquip() {
  const bool equipped = itemId == EquippedId(characterInfo);
  if (eng::UIButton* e = equipButton.Get()) {
    e->isEnabled = !equipped;
    // Equipped reads as a state rather than a dimmed button: green words on the pane's dark.
    e->disabledShade = 1;
    if (auto* back = e->GetObject().Get<eng::UISprite>())
      back->color = equipped ? eng::Palette::UIPanel : eng::Palette::AccentYellow;
    if (eng::UILabel* l = e->Label()) {
      l->SetText(UiText::Get(equipped ? TextId::InventoryEquipped : TextId::InventoryEquip));
      l->color = equipped ? eng::Palette::HealthGreen : eng::Palette::Outline;
    }
  }
  if (eng::Object* f = fxEquip.Get()) f->SetActive(!equipped);
  if (eng::Object* f = fxEquipped.Get()) f->SetActive(equipped);
}

// Uses the item id as an index, so each catalogue list must keep the item with id n at position n.
// The initial id of -1, or an id past the end of a shorter list, gives null. The pointer leads
// into the list's own storage and must not be kept across a change in the list's size.
ShopItemInfo* PanelInventory::Record() const {
  std::vector<ShopItemInfo>* list = ListOf(characterInfo);
  if (!list || itemId < 0 || itemId >= static_cast<int>(list->size())) return nullptr;
  return &(*list)[static_cast<size_t>(itemId)];
}

void PanelInventory::OnEquipButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  // Only an owned item can be worn, whatever the pane was left showing.
  const ShopItemInfo* record = Record();
  if (!record || !record->IsUnlocked()) return;
  switch (characterInfo) {
    case CharacterInfo::MainHand:
      GameData::SetCurrentMainHandId(itemId);
      break;
    case CharacterInfo::OffHand:
      GameData::SetCurrentOffHandId(itemId);
      break;
    case CharacterInfo::Skin:
      GameData::SetCurrentSkinId(itemId);
      break;
  }
  RefreshEquip();
}

// Takes the gold, then raises the level, then redraws the pane from the changed record.
void PanelInventory::OnUpgradeButton() {
  ShopItemInfo* record = Record();
  // Checked again on the press: the pane may show a level that has moved on since.
  if (!record || !record->CanUpgradeNow()) return;
  // Must come before PriceToUpgrade, which reads this field; a stale level would charge the price
  // of an earlier step.
  itemLevel = record->ItemLevel();
  const float price = PriceToUpgrade();
  // A refusal leaves the gold and the item's level untouched and answers with the coin alert and a
  // shake of the button.
  if (price > static_cast<float>(GameData::Gold())) {
    if (CoinUi* coins = CoinUi::Find()) coins->Alert(true);
    if (eng::UIButton* b = upgradeButton.Get()) RefusalShake::Play(b->GetObject());
    return;
  }
  // Cut to a whole number just as the button's text is, so the amount taken is the amount shown: a
  // price of 120.5 reads and costs 120.
  GameData::SetGold(GameData::Gold() - static_cast<int>(price));
  record->SetItemLevel(itemLevel + 1);
  GameEventTrackerProRMK::OnPlayerUpgrade(record->itemName);
  // Runs after the new level is stored, so the level, the figures, the next price and the button's
  // visibility all come from the upgraded item. The tile reference is passed back in to keep it.
  SetItemInfo(*record, inventoryItem.Get());
  // Upgrades of off-hand items and skins do not count toward this mission.
  if (characterInfo == CharacterInfo::MainHand)
    DailyMission::AddProgress(static_cast<int>(DailyMissionType::UpgradeWeapon), 1);
  Sound::Play(Sound::SoundData::Upgrade);
}

void PanelInventory::OnBackButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  UiController* ui = UiController::Find();
  if (!ui) return;
  // Asked before GetPanel opens the character screen, so that opening cannot affect the answer. It
  // chooses between the same two titles that the menu's character and play buttons set.
  const bool character = PanelCharacter::IsPanelCharacter();
  if (eng::Object* panel = ui->GetPanel(UiController::PanelName::PanelCharacter)) {
    if (auto* c = panel->Get<PanelCharacter>())
      c->SetTitleType(character ? PanelCharacter::TitleType::Character : PanelCharacter::TitleType::LoadOut);
  }
}

}  // namespace game
