// A talent's summary line on the character screen: "<name>: +<bonus>%".
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "progression/TalentItemInfo.h"

namespace eng {
class UILabel;
}

namespace game {

class TalentItemUi : public eng::Component {
 public:
  int itemId = 0;
  eng::Ref<eng::UILabel> talentText;

  void SetTalentUi(const TalentItemInfo& talentItemInfo);
  // The line's text: a 2 % talent at level 10 reads "<name>: +20%".
  static std::string Text(const TalentItemInfo& talentItemInfo);
};

}  // namespace game
