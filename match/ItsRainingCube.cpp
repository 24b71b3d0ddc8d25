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

// A slot may still be empty, so the reference is tested before the block behind it; empty slots
// and blocks put away both count as 0.
int ItsRainingCube::LiveCubes() const {
  int n = 0;
  for (const auto& cube : cubes) n += cube && cube->ActiveSelf() ? 1 : 0;
  return n;
}

// Fallen blocks are put away before the pause check, so one that drops out of the arena under the
// pause is still cleared. The timer restarts from 0 after a drop, so time beyond spawnRate is not
// carried into the next interval.
void ItsRainingCube::FixedUpdate() {
  PutAwayFallenCubes();
  if (const GameController* gc = GameController::Find(); gc && gc->pausedByPlayer) return;
  timer += eng::Time::fixedDeltaTime;
  if (timer < spawnRate) return;
  // One draw from 0 to 9 sets the whole burst: 0 to 3 drops one block, 4 to 6 two, 7 and 8 three,
  // 9 four. That averages two per burst, so 24 slots at 0.6 s come round again after about 7 s.
  const int r = eng::Rng::Global().Range(0, 10);
  SpawnCube();
  if (r > 3) SpawnCube();
  if (r > 6) SpawnCube();
  if (r == 9) SpawnCube();
  timer = 0;
}

// Fills only empty slots, so a repeated call keeps the blocks already made. Without a map, a
// template or a positive maxCubes it does nothing.
void ItsRainingCube::MakeBlocks() {
  MapTweener* owner = map.Get();
  if (!owner || cube.empty() || maxCubes <= 0) return;
  cubes.resize(static_cast<size_t>(maxCubes));
  // Room for every block in the map's list too, so registering them in play allocates nothing.
  owner->customPhysicBlocks.reserve(owner->customPhysicBlocks.size() + cubes.size());
  for (auto& slot : cubes) {
    if (slot) continue;
    slot = &GetWorld().Instantiate(cube, &owner->GetTransform());
    slot->SetActive(false);
  }
}

void ItsRainingCube::PutAwayFallenCubes() {
  const GameController* gc = GameController::Find();
  // With a screenSize.y of 5, or no controller at all, the limit lies at -8.
  const float floor = -(gc ? gc->screenSize.y : 5.f) - kFallenMargin;
  for (auto& ref : cubes) {
    eng::Object* o = ref.Get();
    if (o && o->ActiveSelf() && o->GetTransform().Position().y < floor) o->SetActive(false);
  }
}

void ItsRainingCube::SpawnCube() {
  MapTweener* owner = map.Get();
  eng::Object* marker = top.Get();
  if (!owner || !marker || cube.empty() || maxCubes <= 0) return;
  eng::Rng& rng = eng::Rng::Global();
  const float x = rng.Range(-10.f, 10.f);
  // A marker at height 10 gives a start between 6 and 9, so the blocks of one burst rarely share a
  // height.
  const float y = marker->GetTransform().Position().y * rng.Range(0.6f, 0.9f);
  // Catches a maxCubes changed since the last drop, or blocks never made ahead. The wrap keeps the
  // index valid: next at 20 with the list cut to 8 becomes 4.
  if (cubes.size() != static_cast<size_t>(maxCubes)) {
    cubes.resize(static_cast<size_t>(maxCubes));
    next %= cubes.size();
  }
  eng::Ref<eng::Object>& slot = cubes[next];
  next = (next + 1) % cubes.size();
  if (!slot) {
    slot = &GetWorld().Instantiate(cube, {x, y, 0});
    slot->GetTransform().SetParent(&owner->GetTransform(), true);
  } else {
    // The block whose turn it is may still be lying in the arena; it is then simply moved back to
    // the top and turned upright.
    slot->SetActive(true);
    slot->GetTransform().SetPosition({x, y, 0});
    slot->GetTransform().SetRotation({});
  }
  eng::Object& block = *slot;
  block.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
  auto* body = block.Get<eng::RigidBody2D>();
  if (!body) return;
  // A reused body still carries the speed and spin of its last fall, which would otherwise add to
  // the new push.
  body->SetVelocity({0, 0});
  body->SetAngularVelocity(0);
  body->AddTorque(rng.Range(-100.f, 100.f));
  body->AddForce({0, -rng.Range(0.f, 20.f)}, eng::ForceMode2D::Impulse);
  owner->AddPhysicBlock(*body);
}

}  // namespace game
