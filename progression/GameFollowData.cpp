// The catalogue holder: loads the lists once per run and answers the all-owned / all-maxed
// questions of the prize draws and the result screen.
#include "progression/GameFollowData.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "progression/Catalogue.h"

namespace game {
namespace {

template <class Pred>
bool AllGoldPriced(const std::vector<ShopItemInfo>& list, Pred pred) {
  return std::all_of(list.begin(), list.end(),
                     [&](const ShopItemInfo& item) { return item.currencyType != CurrencyType::Gold || pred(item); });
}

}  // namespace

void GameFollowData::Awake() {
  // Every copy sets the frame rate, including one that is about to remove itself.
  eng::Time::targetFrameRate = 60;
  DontDestroy::Awake();
  if (IsDestroyed()) return;
  const Catalogue& catalogue = Catalogue::Shared();
  mainHandList = catalogue.mainHandList;
  offHandList = catalogue.offHandList;
  skinList = catalogue.skinList;
  talentItemList = catalogue.talentItemList;
}

void GameFollowData::UnlockItem(ShopItemInfo& itemInfo) { itemInfo.SetIsUnlocked(true); }

bool GameFollowData::IsAllMainHandGoldUnlock() const {
  return AllGoldPriced(mainHandList, [](const ShopItemInfo& item) { return item.IsUnlocked(); });
}

bool GameFollowData::IsAllMainHandGoldMaxLevel() const {
  return AllGoldPriced(mainHandList, [](const ShopItemInfo& item) { return item.IsLevelMax(); });
}

bool GameFollowData::IsAllSkinGoldUnlock() const {
  return AllGoldPriced(skinList, [](const ShopItemInfo& item) { return item.IsUnlocked(); });
}

bool GameFollowData::IsAllTalentMaxLevel() const {
  return std::all_of(talentItemList.begin(), talentItemList.end(),
                     [](const TalentItemInfo& t) { return t.IsLevelMax(); });
}

}  // namespace game
