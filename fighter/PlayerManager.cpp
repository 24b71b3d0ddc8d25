// Roster operations and targeting queries.
#include "fighter/PlayerManager.h"

#include <limits>

#include "common/MatchTuning.h"
#include "fighter/HealthHandler.h"
#include "fighter/Player.h"
#include "fighter/PlayerVelocity.h"
#include "fighter/SpawnPoint.h"
#include "platform/core/Log.h"
#include "platform/core/Rng.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "weapons/SpawnedAttack.h"

namespace game {

// Keeps the fighters in the order they registered, switches their state for the match flow and
// picks targets among them. The roster operations and queries go through Live, which leaves out
// references whose fighter is gone, so their callers get usable pointers. Registration needs the
// manager to have woken first, because without an instance the fighter is silently not added.
// Line-of-sight results live in one shared member that each check overwrites.
void PlayerManager::RegisterPlayer(Player& player) {
  PlayerManager* pm = Instance();
  if (!pm) return;
  pm->players.emplace_back(&player);
  if (pm->playersShouldBeActive) player.isPlaying = true;
}

// Positions in this list can differ from those in players once a fighter is gone, so don't use one
// to index the other.
eng::PooledVector<Player*> PlayerManager::Live() const {
  eng::PooledVector<Player*> out;
  out.reserve(players.size());
  for (auto& p : players) {
    if (p) out.push_back(p.Get());
  }
  return out;
}

Player* PlayerManager::GetPlayerWithID(int id) const {
  for (Player* p : Live()) {
    if (p->playerID == id) return p;
  }
  return nullptr;
}

eng::PooledVector<Player*> PlayerManager::GetPlayersInID(int id) const {
  eng::PooledVector<Player*> out;
  for (Player* p : Live()) {
    if (p->playerID == id) out.push_back(p);
  }
  return out;
}

eng::PooledVector<Player*> PlayerManager::GetPlayersNotInID(int id, bool needAlive) const {
  eng::PooledVector<Player*> out;
  for (Player* p : Live()) {
    if (p->playerID != id && (!needAlive || !p->dead)) out.push_back(p);
  }
  return out;
}

// Also true when the roster holds no computer fighter at all, including when it is empty.
bool PlayerManager::IsAllAIDie() const {
  for (Player* p : Live()) {
    if (p->AI && !p->dead) return false;
  }
  return true;
}

Player* PlayerManager::GetRandomPlayerToAim(int caller, bool) const {
  auto candidates = GetPlayersNotInID(caller, true);
  // With no living opponent there is nothing to index, so callers must accept null.
  if (candidates.empty()) return nullptr;
  return candidates[eng::Rng::Global().Range(0, static_cast<int>(candidates.size()))];
}

Player* PlayerManager::GetClosestPlayerToAim(eng::Vec3 position, int caller, bool needVision) {
  Player* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (Player* p : GetPlayersNotInID(caller, true)) {
    const float d = eng::Vec2::Distance(position.xy(), p->GetTransform().Position().xy());
    // Distance is tested first, so the ray is cast only for a fighter nearer than the best so far.
    // On a tie the earlier one in the roster stays.
    if (d >= bestDistance) continue;
    // This overwrites canSeeInfo, which afterwards describes the last fighter tested, not
    // necessarily the one returned.
    if (needVision && !CanSeePlayer(position.xy(), p).canSee) continue;
    best = p;
    bestDistance = d;
  }
  return best;
}

// The returned reference is to the shared member, so copy the result if it must outlive the next
// check.
const CanSeeInfo& PlayerManager::CanSeePlayer(eng::Vec2 from, const Player* player) {
  canSeeInfo = CanSeeInfo{};
  if (!player) {
    canSeeInfo.canSee = false;
    return canSeeInfo;
  }
  const eng::Vec2 target = player->playerVel ? player->playerVel->Position() : player->GetTransform().Position().xy();
  const eng::Vec2 delta = target - from;
  // Without a physics world nothing can block, and the freshly reset info is returned as it is.
  if (!eng::Physics2D::HasCurrent()) return canSeeInfo;
  for (const auto& hit : eng::Physics2D::RaycastAll(from, delta, delta.Length(), canSeePlayerMask)) {
    if (!hit.object) continue;
    // Fighters and attack objects (projectiles, blocks, hazards) never block the view.
    eng::Object& root = hit.object->Root();
    if (root.Get<BaseCharacter>() || root.Get<SpawnedAttack>()) continue;
    // Keeps the nearest blocker whatever order the hits come in: hits at 5 and then 3 leave 3, and
    // so do 3 and then 5.
    if (hit.distance < canSeeInfo.distance) {
      canSeeInfo.canSee = false;
      canSeeInfo.hitPoint = hit.point;
      canSeeInfo.distance = hit.distance;
    }
  }
  return canSeeInfo;
}

void PlayerManager::SetPlayersPlaying(bool flag, int id) {
  // One flag serves the whole roster: whatever id is passed, it also decides whether fighters
  // registered later start out playing.
  playersShouldBeActive = flag;
  for (Player* p : GetPlayersInID(id)) p->isPlaying = flag;
}

void PlayerManager::SetPlayersSimulated(bool flag, int id) {
  for (Player* p : GetPlayersInID(id)) {
    if (p->playerVel) p->playerVel->simulated = flag;
  }
}

void PlayerManager::SetPlayersKinematic(bool flag, int id) {
  for (Player* p : GetPlayersInID(id)) {
    if (p->playerVel) p->playerVel->isKinematic = flag;
  }
}

void PlayerManager::SetPlayersCollider(bool flag) {
  for (Player* p : Live()) {
    if (p->mainCol) p->mainCol->SetEnabled(flag);
  }
}

void PlayerManager::SetPlayerCanTakeDamage(bool flag) {
  for (Player* p : Live()) {
    if (p->healthHandler) p->healthHandler->canTakeDamage = flag;
  }
}

float PlayerManager::TargetDistanceForStage(int stage) { return MatchTuning::Shared().aiTargetDistance.At(stage); }

void PlayerManager::SetPlayerRealTargetBasedOnStage(int stage) {
  const float x = TargetDistanceForStage(stage);
  for (Player* p : Live()) p->SetTargetDistance(x);
}

void PlayerManager::MovePlayers(const std::vector<SpawnPoint*>& spawnPoints) {
  SetPlayersCollider(false);
  auto roster = Live();
  // Spawn points are matched by place in the live roster, not by playerID.
  for (size_t i = 0; i < roster.size(); ++i) {
    // A fighter whose index has no spawn point on this map stays where it is.
    if (i < spawnPoints.size() && spawnPoints[i]) StartTask(Move(*roster[i], spawnPoints[i]->localStartPos()));
  }
}

eng::Task PlayerManager::Move(Player& player, eng::Vec3 targetPos) {
  eng::Log::Info("MOVE PLAYERS START " + std::to_string(eng::Time::unscaledTime));
  player.isPlaying = false;
  if (player.playerVel) {
    // Simulation is off and the body kinematic while the position is set; both are switched back
    // only once the fighter is in place.
    player.playerVel->simulated = false;
    player.playerVel->isKinematic = true;
  }
  player.EnableCollider(false);
  player.MovePlayer(targetPos);
  if (player.playerVel) {
    player.playerVel->simulated = true;
    player.playerVel->isKinematic = false;
  }
  eng::Log::Info("MOVE PLAYERS END " + std::to_string(eng::Time::unscaledTime));
  player.isPlaying = true;
  // Overrides an earlier SetPlayerCanTakeDamage(false) for this fighter, so protection meant to
  // last past the move has to be set after it.
  if (player.healthHandler) player.healthHandler->canTakeDamage = true;
  player.EnableCollider(true);
  // The whole move is done before this first suspension, so no frame passes with the fighter half
  // moved; the task itself ends a frame later.
  co_await eng::NextFrame{};
}

}  // namespace game
