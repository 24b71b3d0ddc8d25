// The map rotation: picks the next map at random (never the last one), creates it, picks a
// background and foreground effect, and on later maps prepares the computer fighters.
#pragma once
#include <string>
#include <vector>

#include "common/SingletonBehavior.h"

namespace eng {
class ParticleEffect;
}

namespace game {

class MapTweener;
class SpawnPoint;

class MapController : public SingletonBehavior<MapController> {
 public:
  std::vector<std::string> mapTemplates;  // template names, one per map
  int openingMapId = -1;                  // the map every match opens on; -1: drawn like the others
  eng::Ref<MapTweener> currentMap;
  std::vector<eng::Ref<eng::ParticleEffect>> backgroundPar;
  std::vector<eng::Ref<eng::ParticleEffect>> frontPar;

  static int CurrentMapId();
  static void SetCurrentMapId(int v);
  static int CurrentBackgroundId();
  static void SetCurrentBackgroundId(int v);
  static int CurrentFrontId();
  static void SetCurrentFrontId(int v);

  void FirstTimeShowMap();
  void SpawnMap(bool showImmediately) { SpawnMap(showImmediately, false); }
  // Removes what the round left in flight (shots, explosions, turrets, hazards) and stops the
  // shots the fighters' guns still had queued: none of it may reach into the next round.
  void ClearRoundLeftovers();
  std::vector<SpawnPoint*> GetSpawnPoints() const;
  MapTweener* CurrentMapTweener() const { return currentMap.Get(); }
  int GetRandomMapId() const;
  int GetRandomBackgroundId() const;
  int GetRandomFrontId() const;

 private:
  void SpawnMap(bool showImmediately, bool opening);
  static int DrawDifferent(int count, int previous);
  static void ShowOnly(std::vector<eng::Ref<eng::ParticleEffect>>& effects, int index);
};

}  // namespace game
