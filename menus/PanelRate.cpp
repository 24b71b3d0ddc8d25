// Rate prompt.
#include "menus/PanelRate.h"

#include "menus/UiFactory.h"
#include "platform/render/Palette.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISprite.h"
#include "progression/GameData.h"
#include "progression/UiText.h"
#include "services/TalvoBridge.h"

namespace game {

// Builds the rating prompt as a hidden node under the given parent and returns it, so the caller
// must activate it to show it. Depths 60 to 63 stack the dimming layer, frame, title and buttons
// in that order. Both answers hide the prompt, but only rating sets the saved flag.
PanelRate& PanelRate::Build(eng::Object& parent) {
  eng::Object& root = UiFactory::Node(parent, "PanelRate");
  auto* rate = root.Add<PanelRate>();
  eng::UISprite& dim = UiFactory::Panel(root, "Mask", {0, 0}, {1300, 740}, eng::Color(0, 0, 0, 0.55f), 60);
  // Swaps the panel's own sprite for a plain square, so the dimming layer is a flat sheet.
  dim.sprite = eng::Sprite::Generated(eng::SpriteShape::Square);
  UiFactory::Frame(root, {0, 0}, {560, 320}, 61);
  UiFactory::Label(root, "Title", UiText::Get(TextId::RateTitle), {0, 80}, 44, 62);
  eng::UIButton& yes = UiFactory::Button(root, "RateButton", UiText::Get(TextId::RateRate), {120, -60}, {220, 84},
                                         eng::Palette::AccentYellow, 63);
  yes.onClick.Add([rate] { rate->OnRateButton(); }, rate);
  eng::UIButton& later = UiFactory::Button(root, "RateLaterButton", UiText::Get(TextId::RateLater), {-120, -60},
                                           {220, 84}, eng::Palette::UITextDim, 63);
  later.onClick.Add([rate] { rate->OnRateLaterButton(); }, rate);
  root.SetActive(false);
  return *rate;
}

void PanelRate::OnRateButton() {
  if (TalvoBridge* bridge = TalvoBridge::Find()) bridge->RateGame();
  // Set even when no bridge is found, so it records the press, not a completed rating.
  GameData::SetRateType(true);
  GetObject().SetActive(false);
}

void PanelRate::OnRateLaterButton() { GetObject().SetActive(false); }

}  // namespace game
