// The fighter's body against the arena: pushes it out of what its circle overlaps, turns side
// contacts into wall grabs, bounces a thrown fighter off walls, and puts a body that one step
// carried inside a piece back against the surface it went in by.
#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Vector.h"

namespace eng {
class BoxCollider2D;
class Collider2D;
}  // namespace eng

namespace game {

class BaseCharacter;
class PlayerVelocity;

class PlayerCollision : public eng::Component {
 public:
  uint32_t mask = 0;
  // Layers of `mask` the body is pushed out of but never clings to (the arena's invisible bounds).
  uint32_t slideMask = 0;
  eng::Vec2 lastPos;
  bool checkForGoThroughWall = true;
  int ignoreWallFor = 0;  // steps left without the pass-through check; may go negative
  // Parts of this same fighter (this object or an ancestor): they go only when this component goes.
  eng::BoxCollider2D* cirCol = nullptr;
  PlayerVelocity* vel = nullptr;
  BaseCharacter* data = nullptr;
  // (contact point, push, other fighter)
  eng::Event<eng::Vec2, eng::Vec2, BaseCharacter*> collideWithPlayerAction;
  float bounceTreshold = 1;
  bool isBounce = false;

  void IgnoreWallForFrames(int frames) { ignoreWallFor = frames; }
  // Bounces off a surface at `point` with `normal` when moving into it fast enough.
  void DoBounce(eng::Vec2 point, eng::Vec2 normal);
  // The body circle's radius: half the body height at the root's scale.
  float Radius() const;

 protected:
  void Awake() override;
  void OnDisable() override { isBounce = false; }
  void FixedUpdate() override;

 private:
  void CheckGoThroughWall(bool frozen);
  bool IsFlying() const;
  // The step began outside the visible arena (a fighter being thrown back in).
  bool CameFromOutside() const;
  // Puts a centre left inside the piece just beyond the face the motion leaves it by.
  void PassThrough(const eng::Collider2D& piece, eng::Vec2 pos, eng::Vec2 dir);
  eng::Task IDoBounce(eng::Vec2 targetVel);
};

}  // namespace game
