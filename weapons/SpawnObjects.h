// Makes its templates where it stands when an authored event asks, stamps them with the owner,
// and may then remove itself or its whole object.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace eng {
class Object;
}

namespace game {

class SpawnObjects : public eng::Component {
 public:
  enum class SpawnRot { Identity = 0, TransformRotation = 1 };

  std::vector<std::string> objectToSpawn;
  SpawnRot spawnRot = SpawnRot::Identity;
  bool inheritScale = false;
  bool destroyObject = false;
  bool destroyRoot = false;
  eng::Event<eng::Object&> SpawnedAction;
  eng::Ref<eng::Object> mostRecentlySpawnedObject;

  void Spawn();
  void ConfigureObject(eng::Object& go);
};

}  // namespace game
