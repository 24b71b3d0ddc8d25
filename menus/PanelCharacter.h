// The character screen: level and experience, the talent summary, the fighter with what it
// wears, its health and damage, and the way to the three equipment lists and the talents. The
// loadout view (from the main menu's play button) adds the button that starts the match.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace eng {
class UILabel;
class UIButton;
class UIFilledSprite;
}  // namespace eng

namespace game {

class FighterPreview;

class PanelCharacter : public eng::Component {
 public:
  enum class TitleType { Character, LoadOut };
  TitleType titleType = TitleType::Character;
  eng::Ref<eng::Object> characterTitle, loadOutTitle, startButton;
  float currentExp = 0, targetExp = 0;
  eng::Ref<eng::UIFilledSprite> fillExpBar;
  eng::Ref<eng::UILabel> level, expProgress;
  std::vector<eng::Ref<eng::UILabel>> talentItemUiList;  // one summary line per talent
  eng::Ref<eng::Object> parent;                          // holds the summary lines
  eng::Ref<eng::Object> talentWarning;
  eng::Ref<FighterPreview> characterAnim;
  eng::Ref<eng::Object> mainHandWaring, offHandWarning, skinWarning;
  eng::Ref<eng::UILabel> hpText, damageText, matchLevelText;
  eng::Ref<eng::UIButton> talentButton;

  static void Build(eng::Object& root);
  // Sets the view and remembers it ("IsPanelCharacter"), so the lists and talents come back to it.
  void SetTitleType(TitleType type);
  static bool IsPanelCharacter();
  static void SetIsPanelCharacter(bool value);
  float TargetExp() const;

  void OnMainHandButton();
  void OnOffHandButton();
  void OnSkinButton();
  void OnTalentButton();
  void OnPlayButton();
  void OnBackButton();

 protected:
  void Start() override;

 private:
  void ShowView();
  void ShowFigures();
  void OpenList(int list);
  bool leaving = false;  // the play button loads once
};

}  // namespace game
