// Talent summary line.
#include "menus/TalentItemUi.h"

#include <cmath>
#include <sstream>

#include "platform/ui/UILabel.h"
#include "progression/ContentText.h"
#include "progression/UiText.h"

namespace game {

std::string TalentItemUi::Text(const TalentItemInfo& info) {
  // Bonuses below one percent per level (0.3 %) keep their decimal; whole ones show none.
  const float percent = info.Value() * 100.f;
  std::ostringstream value;
  if (std::fabs(percent - std::round(percent)) < 1e-3f)
    value << static_cast<long long>(std::llround(percent));
  else
    value << std::round(percent * 10.f) / 10.f;
  std::string text = UiText::Format(TextId::TalentsSummary, ContentText::Name(info));
  const size_t at = text.find("{1}");
  return at == std::string::npos ? text : text.substr(0, at) + value.str() + text.substr(at + 3);
}

void TalentItemUi::SetTalentUi(const TalentItemInfo& info) {
  itemId = info.itemId;
  if (eng::UILabel* l = talentText.Get()) l->SetText(Text(info));
}

}  // namespace game
