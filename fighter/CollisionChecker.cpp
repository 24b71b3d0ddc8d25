// A contact whose normal is within 70 degrees of straight up is ground.
#include "fighter/CollisionChecker.h"

#include "fighter/BaseCharacter.h"
#include "platform/core/Object.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Contact.h"

namespace game {

void CollisionChecker::Awake() { data = Get<BaseCharacter>(); }

void CollisionChecker::Check(const eng::Contact& contact) {
  if (!data || (data->mainCol && contact.collider != data->mainCol)) return;
  if (eng::Angle(contact.normal, {0, 1}) > 70) return;
  eng::Transform* node = contact.otherObject ? &contact.otherObject->GetTransform() : nullptr;
  data->TouchGround({contact.point, 0}, {contact.normal, 0}, contact.otherBody, node);
}

}  // namespace game
