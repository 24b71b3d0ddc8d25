// Floating platforms.
#include "match/PlatformFloatingPro.h"

#include "platform/core/Object.h"
#include "platform/core/Rng.h"
#include "platform/ui/TweenPosition.h"

namespace game {

// Gives each listed object that has a position tween an endless back-and-forth move with its own
// random target and duration.
void PlatformFloatingPro::StartFloat() {
  eng::Rng& rng = eng::Rng::Global();
  for (auto& ref : objecttofloat) {
    eng::Object* o = ref.Get();
    if (!o) continue;
    auto* tween = o->Get<eng::TweenPosition>();
    if (!tween) continue;
    const eng::Vec3 here = o->GetTransform().LocalPosition();
    const float u1 = rng.Range(0.9f, 1.1f), u2 = rng.Range(0.9f, 1.1f);
    tween->from = here;
    // Scales the local position: x 10 ends between 9 and 11, while a coordinate of 0 stays put.
    tween->to = {here.x * u1, here.y * u2, 0};
    tween->duration = rng.Range(3.f, 6.f);
    tween->style = eng::Tween::Style::PingPong;
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

}  // namespace game
