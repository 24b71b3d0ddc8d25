// Props travelling with their map.
#include "match/MapPropSlide.h"

#include "match/MapTweener.h"
#include "platform/core/Object.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/ui/TweenPosition.h"

namespace game {

// Follow has to run once the group's pieces exist, because the bodies it collects are the only
// ones HoldBodies will switch later. Slide and HoldBodies work through the stored handles and skip
// the ones that have gone. A show start holds and slides the bodies, a show end frees them, and a
// hide start holds them again with no release afterwards.
void MapPropSlide::Follow(MapTweener& owner) {
  map = &owner;
  tween = GetObject().GetOrAdd<eng::TweenPosition>();
  tween->SetEnabled(false);
  looseBodies.clear();
  for (eng::RigidBody2D* body : GetObject().GetAllInChildren<eng::RigidBody2D>(true))
    if (body->BodyType() == eng::BodyType2D::Dynamic) looseBodies.emplace_back(body);
  owner.onStartTweenShowEvent.Add(
      [this] {
        HoldBodies(true);
        Slide(50, 0);
      },
      this);
  owner.onDoneTweenShowEvent.Add([this] { HoldBodies(false); }, this);
  owner.onStartTweenHideEvent.Add(
      [this] {
        HoldBodies(true);
        // The exit is measured from where the group stands: from x 3 it ends at -47.
        Slide(GetTransform().LocalPosition().x, GetTransform().LocalPosition().x - 50);
      },
      this);
}

void MapPropSlide::Slide(float fromX, float toX) {
  eng::TweenPosition* t = tween.Get();
  MapTweener* owner = map.Get();
  if (!t || !owner) return;
  const float y = GetTransform().LocalPosition().y;
  t->from = {fromX, y, 0};
  t->to = {toX, y, 0};
  t->duration = owner->TimeTween * 0.75f;
  t->ResetToBeginning();
  t->PlayForward();
}

void MapPropSlide::HoldBodies(bool hold) {
  for (auto& ref : looseBodies)
    if (eng::RigidBody2D* body = ref.Get())
      body->SetBodyType(hold ? eng::BodyType2D::Kinematic : eng::BodyType2D::Dynamic);
}

}  // namespace game
