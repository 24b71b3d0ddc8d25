// The persistent holder of the catalogue lists (weapons, off-hands, skins, talents) and the
// questions asked about them as a whole.
#pragma once
#include <vector>

#include "common/DontDestroy.h"
#include "progression/ShopItemInfo.h"
#include "progression/TalentItemInfo.h"

namespace game {

class GameFollowData : public DontDestroy<GameFollowData> {
 public:
  // Loaded from the catalogue at creation; a position in a list equals the entry's id.
  std::vector<ShopItemInfo> mainHandList;
  std::vector<ShopItemInfo> offHandList;
  std::vector<ShopItemInfo> skinList;
  std::vector<TalentItemInfo> talentItemList;  // the ten talents in the order the fighter stats read

  // The shop's unlock: owned from now on, with the badge of its kind shown.
  void UnlockItem(ShopItemInfo& itemInfo);

  // Diamond-priced entries never make these false; an empty list makes them true.
  bool IsAllMainHandGoldUnlock() const;
  bool IsAllMainHandGoldMaxLevel() const;
  bool IsAllSkinGoldUnlock() const;
  bool IsAllTalentMaxLevel() const;

 protected:
  void Awake() override;
};

}  // namespace game
