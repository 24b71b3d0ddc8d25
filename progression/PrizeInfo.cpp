// Wheel slots, the draw and the prizes.
#include "progression/PrizeInfo.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonFields.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/Rng.h"
#include "progression/Catalogue.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"
#include "progression/UiText.h"

namespace game {
namespace {

// Picks uniformly among the fitting entries, or returns nullptr when none fits. The pointer refers
// to the caller's own list, so it holds only while that list is not resized.
template <class F>
ShopItemInfo* PickWhere(std::vector<ShopItemInfo>& list, F&& fits) {
  std::vector<ShopItemInfo*> candidates;
  for (ShopItemInfo& item : list)
    if (fits(item)) candidates.push_back(&item);
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(eng::Rng::Global().Range(0, static_cast<int>(candidates.size())))];
}

// Diamond-priced entries fail this test, so the wheel never gives one away.
bool LockedGold(const ShopItemInfo& i) { return i.currencyType == CurrencyType::Gold && !i.IsUnlocked(); }

}  // namespace

std::string PrizeInfo::DefaultPath() { return Catalogue::AssetDir() + "/progression/wheel.json"; }

// Faults come back as text in the result; a missing "icon" is allowed and leaves the name empty.
PrizeInfo::LoadResult PrizeInfo::Load(const std::string& file) {
  LoadResult r;
  r.error = eng::ReadObjectFile<eng::JsonFields>(file, [&](eng::JsonFields& top) {
    // The length is fixed because SlotForDraw returns positions 0 to 9 without looking at the
    // list.
    const nlohmann::json* slots = top.OnlyList("slots", kSlots, kSlots, "expected a list of 10 slots");
    if (!slots) return;
    top.EachObject(*slots, "slots", [&](eng::JsonFields& f, size_t) {
      PrizeInfo p;
      std::string kind;
      if (f.String("kind", kind)) {
        if (kind == "gold")
          p.slotInfo = SlotInfo::Gold;
        else if (kind == "diamond")
          p.slotInfo = SlotInfo::Diamond;
        else if (kind == "skin")
          p.slotInfo = SlotInfo::Skin;
        else if (kind == "gun")
          p.slotInfo = SlotInfo::Gun;
        else
          f.Fail("kind", "expected gold, diamond, skin or gun");
      }
      // A prize of at most 1,000,000 on top of a balance of kMaxCount makes 1,001,000,000, which
      // still fits an int.
      f.Int("amount", p.prizeAmount, 0, 1'000'000);
      f.Int("seed", p.prizeSeed, 0, 1000);
      if (f.Optional("icon")) f.String("icon", p.prizeIcon);
      f.NoOtherFields();
      if (f.Ok()) r.slots.push_back(p);
    });
  });
  // A faulty slot is not pushed, which would shift the positions of those after it, so one fault
  // drops the whole list.
  if (!r.error.empty()) r.slots.clear();
  return r;
}

const std::vector<PrizeInfo>& PrizeInfo::Slots() {
  // Loaded on the first call and kept for the run: a fault is logged once and the list then stays
  // empty without another try.
  static const std::vector<PrizeInfo> shared = [] {
    LoadResult r = Load(DefaultPath());
    if (!r.Ok()) eng::Log::Error("Wheel: " + r.error);
    return std::move(r.slots);
  }();
  return shared;
}

int PrizeInfo::SlotForDraw(float r, bool second) {
  int pair = 4;  // below 1: the rarest pair
  // Tested from the highest bound down, so each branch needs only its lower bound: r = 17 fails
  // 25, passes 15 and gives pair 1, which is slot 2, or slot 3 when second is set.
  if (r >= 25)
    pair = 0;
  else if (r >= 15)
    pair = 1;
  else if (r >= 5)
    pair = 2;
  else if (r >= 4)
    pair = 3;
  return pair * 2 + (second ? 1 : 0);
}

int PrizeInfo::DrawSlot() {
  eng::Rng& rng = eng::Rng::Global();
  // Drawn in its own statement, so the order of the two random draws is fixed: first the pair,
  // then the coin.
  const float r = rng.Range(0.f, kMaxSeed);
  return SlotForDraw(r, rng.Range(0, 2) == 1);
}

// Pays at once, by writing to the saved state; the result only describes what was given. Skin and
// gun slots need a live GameFollowData, while gold and diamond slots do not touch it.
PrizeInfo::Paid PrizeInfo::Pay(const PrizeInfo& slot, const std::vector<PrizeInfo>& all) {
  Paid p;
  p.icon = slot.prizeIcon;
  // Stays empty when the list is too short to hold the consolation slot.
  const std::string consolationIcon =
      all.size() > static_cast<size_t>(kConsolationSlot) ? all[kConsolationSlot].prizeIcon : std::string();
  GameFollowData* data = GameFollowData::Instance();
  switch (slot.slotInfo) {
    case SlotInfo::Gold:
      GameData::SetGold(GameData::Gold() + slot.prizeAmount);
      p.text = UiText::Format(TextId::WheelGold, std::to_string(slot.prizeAmount));
      break;
    case SlotInfo::Diamond:
      GameData::SetDiamond(GameData::Diamond() + slot.prizeAmount);
      p.text = UiText::Format(TextId::WheelDiamond, std::to_string(slot.prizeAmount));
      break;
    case SlotInfo::Skin:
      // The icon of the unlocked skin replaces the slot's own; with no locked gold skin left, 500
      // gold is paid instead.
      if (ShopItemInfo* skin = PickWhere(data->skinList, LockedGold)) {
        data->UnlockItem(*skin);
        p.icon = skin->itemIcon;
        p.text = UiText::Get(TextId::WheelUnlocked);
      } else {
        GameData::SetGold(GameData::Gold() + kConsolationGold);
        p.icon = consolationIcon;
        p.text = UiText::Get(TextId::WheelConsolation);
        p.doubleSize = true;
      }
      break;
    case SlotInfo::Gun:
      if (ShopItemInfo* gun = PickWhere(data->mainHandList, LockedGold)) {
        data->UnlockItem(*gun);
        p.icon = gun->itemIcon;
        p.text = UiText::Get(TextId::WheelUnlocked);
      } else if (ShopItemInfo* owned = PickWhere(data->mainHandList, [](const ShopItemInfo& i) {
                   return i.currencyType == CurrencyType::Gold && i.ItemLevel() < ShopItemInfo::MaxLevel;
                 })) {
        owned->SetItemLevel(owned->ItemLevel() + 1);
        p.icon = owned->itemIcon;
        p.text = UiText::Get(TextId::WheelLevelUp);
      } else {
        GameData::SetGold(GameData::Gold() + kConsolationGold);
        p.icon = consolationIcon;
        p.text = UiText::Get(TextId::WheelConsolation);
      }
      break;
  }
  return p;
}

}  // namespace game
