// Back and pause keys through the on-screen buttons.
#include "menus/BackKey.h"

#include "menus/PanelPause.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyPress.h"

namespace game {
namespace {

// Every panel's way back is named so, the match's pause button too ("GameUI/BackButton").
constexpr const char* kBack = "BackButton";

}  // namespace

void BackKey::Update() {
  eng::World& world = GetWorld();
  if (eng::Input::GetKeyDown("Escape") || eng::Input::GetKeyDown("AC Back")) {
    eng::UIKeyPress::PressTopmost(world, kBack);
    return;
  }
  if (!eng::Input::GetKeyDown("P")) return;
  // P is for the match only: the same back button as Escape, as long as it is the pause's or the
  // match's own (a menu's back would leave a screen on a key that says pause).
  eng::UIButton* back = eng::UIKeyPress::TopmostReachable(world, kBack);
  if (!back) return;
  const eng::Object& o = back->GetObject();
  const eng::Object* parent = o.Parent();
  if (o.GetInParent<PanelPause>() || (parent && parent->name == "GameUI" && !parent->Parent()))
    eng::UIKeyPress::PressTopmost(world, kBack);
}

}  // namespace game
