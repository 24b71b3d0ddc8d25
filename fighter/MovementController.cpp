// The off-hand button shows the equipped off-hand.
#include "fighter/MovementController.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "progression/GameData.h"

namespace game {

void MovementController::OnEnable() { ApplySide(GameData::ControlLeft()); }

void MovementController::ApplySide(bool movementLeft) {
  eng::Object* root = movementGo.Get();
  if (!root) return;
  if (placed.empty()) {
    for (const char* name : {"Left", "Right", "Jump", "Attack", "OffHand"}) {
      if (eng::Object* b = root->Find(name))
        placed.push_back({b, b->GetTransform().LocalPosition(), name[0] == 'L' || name[0] == 'R'});
    }
  }
  for (const bool movement : {true, false}) {
    float lo = 0, hi = 0;
    bool any = false;
    for (const Placed& p : placed) {
      if (p.movement != movement) continue;
      lo = any ? std::min(lo, p.built.x) : p.built.x;
      hi = any ? std::max(hi, p.built.x) : p.built.x;
      any = true;
    }
    // [lo, hi] becomes [-hi, -lo]: every button of the cluster moves by -(lo + hi).
    const float shift = movementLeft ? 0.f : -(lo + hi);
    for (const Placed& p : placed) {
      if (p.movement != movement) continue;
      eng::Object* b = p.button.Get();
      if (!b) continue;
      const eng::Vec3 at = p.built + eng::Vec3{shift, 0, 0};
      b->GetTransform().SetLocalPosition(at);
      // Kept from the edge it now sits by, so a wider screen moves it outward on its new side.
      if (auto* w = b->Get<eng::UIWidget>()) w->anchor.x = at.x < 0 ? -1.f : at.x > 0 ? 1.f : 0.f;
    }
  }
}

void MovementController::Start() {
  const int id = GameData::CurrentOffHandId();
  if (!blockImage || id < 0 || id >= static_cast<int>(blockList.size())) return;
  blockImage->sprite = blockList[static_cast<size_t>(id)];
  blockImage->MakePixelPerfect();
}

}  // namespace game
