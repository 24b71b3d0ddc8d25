// The computer fighter's controller. It sits on every fighter and is enabled only on computer
// fighters (and on the human under --autoplay). Each frame it writes what a player's controls
// would: a move direction, a shield press, a jump, a trigger pull and what to aim at. It picks a
// living opponent now and then, follows a path towards it, backs off when close and charges
// after backing off too long, and shields and shoots while it sees its target.
#pragma once
#include <vector>

#include "ai/AimHandicap.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {
class Object;
}

namespace game {

class BaseCharacter;
class PathSeeker;
class PlayerMovement;

class PlayerAI : public eng::Component {
 public:
  BaseCharacter* data = nullptr;  // the fighter this sits on
  eng::Vec3 moveDir;              // this frame's move direction; only x is used
  eng::Vec3 aimDir;               // unit direction to targetPos
  eng::Vec3 targetPos;            // where the target was last seen
  eng::Ref<BaseCharacter> target;
  bool canSeeTarget = false;
  bool isShooting = false;
  // Scales the shield chance; nothing changes it, so a fighter's chance stays as authored.
  float distanceToTarget = 5;
  PathSeeker* seeker = nullptr;  // on this fighter, made on first use
  std::vector<eng::Vec3> path;   // waypoints left, the next one first
  float seeDistance = 8;         // closer than this to the target the fighter backs off
  bool enableMovement = false;   // the controller acts only while true
  float seekTime = 0;            // game seconds to the next path request
  float baseSeekTime = 0.8f;
  eng::Ref<eng::Object> fakeDestination;  // moved to the target before each path request
  eng::Ref<eng::Object> aimPoint;         // what the gun aims at, moved every frame
  AimHandicap aim;                        // how far beside its target's body it aims
  eng::Ref<BaseCharacter> aimedAt;        // the target `aim` follows
  float playerAggressiveCounter = 0;      // game seconds spent backing off
  float fightBackLine = 0.75f;            // backing off this long starts a charge
  int fightBackSide = 0;                  // the charge's direction
  float fightBackDuration = 0.5f;
  float fightBackTime = 0;       // left of the current charge
  float jumpCoolDown = 0;        // game seconds since the last jump decided by the approach
  float targetFindCoolDown = 5;  // game seconds to the next target draw
  float stepOffTime = 0;         // left of a step aside from straight over or under the target
  int stepOffSide = 1;

  void EnableMovement(bool flag) { enableMovement = flag; }
  void CreateSeeker();
  void Stand();
  void PanicMove();
  void MoveToPosition(eng::Vec3 movementVector, float cDistance);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ChooseTarget(float dt);
  void FollowPath(float dt);
  void RequestPath();
  // -1 or 1: the side of the nearer wall within reach of the fighter's body; 0 with none.
  int WallSide() const;
  void AimAt(BaseCharacter& foe, PlayerMovement& movement);
  float dt = 0;  // this frame's game time, for the movement steps
};

}  // namespace game
