// A drain on the owner's opponents: each time an authored event calls Go it takes a share of the
// owner's maximum health from each of them. A second one picked by the same fighter adds its
// count to the first instead of staying.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class BaseCharacter;

class DealDamageToPlayer : public eng::Component {
 public:
  enum class TargetPlayer { Own = 0, Other = 1 };

  float damagePercent = 0.02f;
  int damageAddCount = 1;
  bool lethal = true;  // not read
  TargetPlayer targetPlayer = TargetPlayer::Other;
  eng::Ref<BaseCharacter> data;
  std::vector<eng::Ref<BaseCharacter>> target;

  float RealDamage() const;
  void Go();

 protected:
  void Start() override;
};

}  // namespace game
