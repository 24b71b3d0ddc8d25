// Reward calendar rules.
#include "progression/DayRewards.h"

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Rng.h"
#include "progression/ContentText.h"
#include "progression/DailyMission.h"
#include "progression/DailyMissionInfo.h"
#include "progression/DrSlotList.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"
#include "progression/SaveStore.h"
#include "progression/SavedFormats.h"
#include "progression/UiText.h"

namespace game {
namespace {

// Works out which calendar day is due, pays it, and starts each new date with a free spin and
// fresh missions. The class holds no state of its own: DueOrder reads a saved stamp of date and
// cycle position, and Claim writes it once the day's slots are paid. RunDayChange keeps a separate
// date, so it runs whether or not the day is claimed, and touches the stamp only to correct one
// dated ahead.
constexpr const char* kDayChangeKey = "DailyChangeDate";

eng::LocalDate DateOf(const SavedFormats::DailyRewardStamp& s) { return {s.year, s.month, s.day}; }

// Returns a pointer into `list`, not a copy, so the caller changes the real entry; adding or
// removing entries would leave it dangling.
template <class T, class F>
T* PickWhere(std::vector<T>& list, F&& fits) {
  std::vector<T*> candidates;
  for (T& item : list)
    if (fits(item)) candidates.push_back(&item);
  // An empty list of candidates would leave the draw below nothing to index.
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(eng::Rng::Global().Range(0, static_cast<int>(candidates.size())))];
}

bool GoldPriced(const ShopItemInfo& item) { return item.currencyType == CurrencyType::Gold; }

}  // namespace

std::optional<int> DayRewards::DueOrder(eng::LocalDate today, const SavedFormats::DailyRewardStamp& last) {
  if (!(DateOf(last) < today) && !ClockWasAhead(today, DateOf(last))) return std::nullopt;
  // The default stamp's -1 leads to 0, 3 leads to 4, and 6, the last of the seven, wraps to 0.
  // Days missed since the claim do not move the position.
  return last.position >= DrSlotList::kDays - 1 ? 0 : last.position + 1;
}

std::optional<int> DayRewards::DueToday() {
  return DueOrder(eng::Calendar::Today(), SavedFormats::ParseDailyReward(GameData::DailyReward()));
}

// With today the 10th, a stamp of the 11th is tolerated (11 < 11 is false) and one of the 12th
// counts as ahead.
bool DayRewards::ClockWasAhead(eng::LocalDate today, eng::LocalDate stored) { return today.AddDays(1) < stored; }

bool DayRewards::RunDayChange(eng::LocalDate today) {
  const std::string date = today.ToString();
  if (SaveStore::ReadString(kDayChangeKey, "") == date) return false;
  // The claim keeps its place in the cycle and moves to the day before today, so waiting for a date
  // the clock once showed by mistake holds nothing back; the day change's own date is written below.
  const SavedFormats::DailyRewardStamp last = SavedFormats::ParseDailyReward(GameData::DailyReward());
  if (ClockWasAhead(today, DateOf(last))) {
    const eng::LocalDate before = today.AddDays(-1);
    eng::Log::Warn("The last calendar claim is dated " + DateOf(last).ToString() + ", after today (" + date +
                   "): a clock set ahead; it now counts as claimed on " + before.ToString());
    GameData::SetDailyReward(SavedFormats::FormatDailyReward({before.year, before.month, before.day, last.position}));
  }
  SaveStore::WriteString(kDayChangeKey, date);
  GameData::SetFreeSpin(true);
  DailyMission::SetNewDailyMission(true);
  for (DailyMissionType type : DailyMissionInfo::kTypes) {
    // A throwaway object is enough: Reset works on the saved keys, which are formed from the type,
    // so the range and reward can stay at their defaults.
    DailyMissionInfo mission;
    mission.type = type;
    mission.Reset();
  }
  // The game may have run through midnight: the keeper draws the new day's set now.
  if (DailyMission* keeper = DailyMission::Find()) keeper->Refresh();
  return true;
}

DayRewards::Granted DayRewards::UpgradeRandomTalent(int t) {
  Granted g;
  GameFollowData* data = GameFollowData::Instance();
  TalentItemInfo* talent = data
                               ? PickWhere(data->talentItemList,
                                           [](const TalentItemInfo& i) { return i.Level() < TalentItemInfo::MaxLevel; })
                               : nullptr;
  // Also taken when the catalogue holder does not exist, not just when every talent is maxed.
  if (!talent) {
    GameData::SetGold(GameData::Gold() + kConsolationGold);
    GameData::SetDiamond(GameData::Diamond() + kConsolationDiamond);
    g.consolation = true;
    g.talent = 5;
    g.text = UiText::Get(TextId::CalendarTalentConsolation);
    return g;
  }
  // Stops at the maximum: a level past it would never count as maxed and stay a candidate.
  talent->SetLevel(std::min(talent->Level() + t, TalentItemInfo::MaxLevel));
  GameData::SetTalentUpgradedCount(GameData::TalentUpgradedCount() + t);
  // PickWhere gave a pointer into this same vector, so the subtraction yields the talent's index.
  g.talent = static_cast<int>(talent - data->talentItemList.data());
  g.icon = talent->itemIcon;
  g.text = UiText::Format(TextId::CalendarTalentLevels, ContentText::Name(*talent), std::to_string(t));
  return g;
}

DayRewards::Granted DayRewards::RandomItem() {
  Granted g;
  GameFollowData* data = GameFollowData::Instance();
  if (!data) return g;
  // These questions look at gold-priced entries only, as `locked` does, so a false answer about
  // ownership means that PickWhere will find a candidate.
  const bool allWeapons = data->IsAllMainHandGoldUnlock();
  const bool allSkins = data->IsAllSkinGoldUnlock();
  const bool allMax = data->IsAllMainHandGoldMaxLevel();
  auto locked = [](const ShopItemInfo& i) { return GoldPriced(i) && !i.IsUnlocked(); };
  auto unlock = [&](std::vector<ShopItemInfo>& list, bool weapon) {
    if (ShopItemInfo* item = PickWhere(list, locked)) {
      data->UnlockItem(*item);
      g.weapon = weapon;
      g.icon = item->itemIcon;
      g.text = UiText::Format(TextId::CalendarUnlocked, ContentText::Name(*item));
    }
  };
  if (allWeapons && allSkins && allMax) {
    GameData::SetGold(GameData::Gold() + kFullGold);
    GameData::SetDiamond(GameData::Diamond() + kFullDiamond);
    g.consolation = true;
    g.text = UiText::Get(TextId::CalendarFullAll);
  } else if (!allWeapons && !allSkins) {
    // Range leaves out its upper bound, so this is 0 or 1: a toss between weapon and skin.
    if (eng::Rng::Global().Range(0, 2) == 0)
      unlock(data->mainHandList, true);
    else
      unlock(data->skinList, false);
  } else if (!allWeapons) {
    unlock(data->mainHandList, true);
  } else if (!allSkins) {
    unlock(data->skinList, false);
  } else if (ShopItemInfo* item = PickWhere(data->mainHandList, [](const ShopItemInfo& i) {
               return GoldPriced(i) && i.ItemLevel() < ShopItemInfo::MaxLevel;
             })) {
    item->SetItemLevel(item->ItemLevel() + 1);
    g.weapon = true;
    g.icon = item->itemIcon;
    g.text = UiText::Format(TextId::CalendarWeaponLevel, ContentText::Name(*item));
  }
  return g;
}

DayRewards::ClaimResult DayRewards::Claim(bool doubled) {
  ClaimResult r;
  // Read once, so that the check and the stamp saved below use the same date even if midnight
  // passes in between.
  const eng::LocalDate today = eng::Calendar::Today();
  // Checked again at the claim: a second press, or a second panel, pays nothing.
  const std::optional<int> order = DueOrder(today, SavedFormats::ParseDailyReward(GameData::DailyReward()));
  const std::vector<DrSlotList>& days = DrSlotList::Days();
  // An empty calendar after a load fault ends here too, before the stamp is written, so the day is
  // not used up.
  if (!order || *order >= static_cast<int>(days.size())) return r;
  const int factor = doubled ? 2 : 1;
  for (const DrSlot& slot : days[static_cast<size_t>(*order)].drSlots) {
    switch (slot.drTypes) {
      case DrType::Gold:
        GameData::SetGold(GameData::Gold() + slot.value * factor);
        break;
      case DrType::Diamond:
        GameData::SetDiamond(GameData::Diamond() + slot.value * factor);
        break;
      case DrType::Talent:
        r.talent = UpgradeRandomTalent(factor);
        break;
      case DrType::Random:
        // `factor` is not passed on: a doubled claim still gives one item.
        r.item = RandomItem();
        break;
    }
  }
  // Saves the position just paid, from which DueOrder works out the next one; for the same date it
  // now returns nothing, which stops a second payment.
  GameData::SetDailyReward(SavedFormats::FormatDailyReward({today.year, today.month, today.day, *order}));
  GameData::SetNewDayOpen(false);
  r.paid = true;
  return r;
}

}  // namespace game
