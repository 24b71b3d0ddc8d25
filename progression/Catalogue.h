// The authored equipment and talent lists, read and checked from assets/catalogue/*.json.
#pragma once
#include <string>
#include <vector>

#include "progression/ShopItemInfo.h"
#include "progression/TalentItemInfo.h"

namespace game {

struct Catalogue {
  std::vector<ShopItemInfo> mainHandList;      // weapons.json
  std::vector<ShopItemInfo> offHandList;       // offhands.json: block, bombard, ice storm, ring, medic
  std::vector<ShopItemInfo> skinList;          // skins.json
  std::vector<TalentItemInfo> talentItemList;  // talents.json: the ten talents in stat order

  struct LoadResult;
  // Reads <assetDir>/catalogue/. On the first fault the catalogue is empty and the error names the
  // file and the field ("…/weapons.json: [2].price: expected a number").
  static LoadResult Load(const std::string& assetDir);
  // The run's asset folder (eng::AssetRoot::Dir()).
  static std::string AssetDir();
  // The run's catalogue, loaded from AssetDir() on first use; empty (with the error logged) when
  // the data is faulty.
  static const Catalogue& Shared();
};

struct Catalogue::LoadResult {
  Catalogue catalogue;
  std::string error;  // empty on success
  bool Ok() const { return error.empty(); }
};

}  // namespace game
