// The falling-block rain.
#include "match/ItsRainingCube.h"

#include "match/GameController.h"
#include "match/MapTweener.h"
#include "platform/core/Object.h"
#include "platform/core/Rng.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody2D.h"

namespace game {

namespace {
// Blocks this far below the view have left the arena for good.
constexpr float kFallenMargin = 3;
}  // namespace

void ItsRainingCube::FixedUpdate() {
  DropFallenCubes();
  if (const GameController* gc = GameController::Find(); gc && gc->pausedByPlayer) return;
  timer += eng::Time::fixedDeltaTime;
  if (timer < spawnRate) return;
  const int r = eng::Rng::Global().Range(0, 10);
  SpawnCube();
  if (r > 3) SpawnCube();
  if (r > 6) SpawnCube();
  if (r == 9) SpawnCube();
  timer = 0;
}

void ItsRainingCube::DropFallenCubes() {
  const GameController* gc = GameController::Find();
  const float floor = -(gc ? gc->screenSize.y : 5.f) - kFallenMargin;
  for (auto it = cubes.begin(); it != cubes.end();) {
    eng::Object* o = it->Get();
    if (o && o->GetTransform().Position().y >= floor) {
      ++it;
      continue;
    }
    if (o) GetWorld().Destroy(*o);
    it = cubes.erase(it);
  }
}

void ItsRainingCube::SpawnCube() {
  MapTweener* owner = map.Get();
  eng::Object* marker = top.Get();
  if (!owner || !marker || cube.empty() || maxCubes <= 0) return;
  while (LiveCubes() >= maxCubes) {
    if (eng::Object* oldest = cubes.front().Get()) GetWorld().Destroy(*oldest);
    cubes.pop_front();
  }
  eng::Rng& rng = eng::Rng::Global();
  const float x = rng.Range(-10.f, 10.f);
  const float y = marker->GetTransform().Position().y * rng.Range(0.6f, 0.9f);
  eng::Object& block = GetWorld().Instantiate(cube, {x, y, 0});
  block.GetTransform().SetParent(&owner->GetTransform(), true);
  block.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
  cubes.emplace_back(&block);
  auto* body = block.Get<eng::RigidBody2D>();
  if (!body) return;
  body->AddTorque(rng.Range(-100.f, 100.f));
  body->AddForce({0, -rng.Range(0.f, 20.f)}, eng::ForceMode2D::Impulse);
  owner->AddPhysicBlock(*body);
}

}  // namespace game
