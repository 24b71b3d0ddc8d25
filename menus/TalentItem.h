// One tile of the talents panel: the talent's icon, name and level; the level hops when it rises.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "progression/TalentItemInfo.h"

namespace eng {
class UILabel;
class UISprite;
class TweenScale;
}  // namespace eng

namespace game {

class TalentItem : public eng::Component {
 public:
  TalentItemInfo itemInfo;
  int itemId = 0;
  eng::Ref<eng::UILabel> itemName, itemLevel;
  eng::Ref<eng::UISprite> icon;
  eng::Ref<eng::TweenScale> levelTween;

  static TalentItem& Build(eng::Object& parent, int index, eng::Vec2 pos);
  // Shows the record; `upgrade` replays the level's hop.
  void SetItem(const TalentItemInfo& info, bool upgrade);
  // Shows the saved level with its hop (the level itself is written when it is paid for).
  void ShowUpgraded() { SetItem(itemInfo, true); }
};

}  // namespace game
