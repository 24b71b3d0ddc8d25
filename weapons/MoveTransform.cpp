// Launch and per-frame flight.
#include "weapons/MoveTransform.h"

#include <algorithm>

#include "common/TimeHandler.h"
#include "platform/core/Transform.h"

namespace game {

namespace {
constexpr eng::Vec3 kDepth{0, 0, 1};
}

void MoveTransform::Start() {
  if (!DontRunStart) Launch();
}

void MoveTransform::Launch() {
  eng::Transform& t = GetTransform();
  velocity += t.TransformDirection(localForce) + worldForce;
  t.LookAlong(velocity, kDepth);
  if (spread != 0) velocity += t.Up() * selectedSpread;
}

void MoveTransform::Update() { Step(TimeHandler::DeltaTime()); }

void MoveTransform::Step(float dt) {
  // Drag reads a clamped frame time, so one long frame cannot stop a shot dead; gravity and
  // motion use the real one.
  const float dtc = std::clamp(dt, 0.f, 0.02f);
  const float a = dt * simulationSpeed;
  if (simulateGravity == 0) velocity += eng::Vec3{0, -gravity, 0} * (a * multiplier);
  const float speed = velocity.Length();
  if ((speed > 2 || allowStop) && speed > dragMinSpeed)
    velocity -= velocity * std::clamp(dtc * simulationSpeed * drag * std::clamp(multiplier, 0.f, 1.f), 0.f, 1.f);
  eng::Transform& t = GetTransform();
  t.Translate(velocity * (a * multiplier));
  distanceTravelled += a * velocity.Length() * multiplier;
  t.LookAlong(velocity, kDepth);
}

}  // namespace game
