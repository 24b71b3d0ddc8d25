// The roster of the game scene: every fighter, the operations the match flow applies to all
// of them at once, and the targeting queries of the AI, auto-aim and homing attacks.
#pragma once
#include <cstdint>
#include <vector>

#include "fighter/CanSeeInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/math/Curve.h"
#include "platform/math/Vector.h"

namespace game {

class Player;
class PlayerVelocity;
class SpawnPoint;

class PlayerManager : public eng::Component {
 public:
  uint32_t canSeePlayerMask = ~0u;  // layers that block line of sight (authored)
  std::vector<eng::Ref<Player>> players;
  bool playersShouldBeActive = false;
  CanSeeInfo canSeeInfo;

  static PlayerManager* Instance() { return instance.Get(); }
  static void RegisterPlayer(Player& player);

  Player* GetPlayerWithID(int id) const;
  eng::PooledVector<Player*> GetPlayersInID(int id) const;
  eng::PooledVector<Player*> GetPlayersNotInID(int id, bool needAlive) const;
  bool IsAllAIDie() const;
  Player* GetRandomPlayerToAim(int caller, bool needVision) const;
  Player* GetClosestPlayerToAim(eng::Vec3 position, int caller, bool needVision);
  const CanSeeInfo& CanSeePlayer(eng::Vec2 from, const Player* player);
  void SetPlayersPlaying(bool flag, int id);
  void SetPlayersSimulated(bool flag, int id);
  void SetPlayersKinematic(bool flag, int id);
  void SetPlayersCollider(bool flag);
  void EnablePlayersCollider(bool flag) { SetPlayersCollider(flag); }
  void SetPlayerCanTakeDamage(bool flag);
  void SetPlayerRealTargetBasedOnStage(int stage);
  static float TargetDistanceForStage(int stage);
  void MovePlayers(const std::vector<SpawnPoint*>& spawnPoints);
  // The live fighters in roster order (dead ones included).
  eng::PooledVector<Player*> Live() const;

 protected:
  void Awake() override { instance = this; }

 private:
  eng::Task Move(Player& player, eng::Vec3 targetPos);
  static inline eng::Ref<PlayerManager> instance;
};

}  // namespace game
