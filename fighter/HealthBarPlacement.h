// Keeps a fighter's health bar, and the off-hand ring beside it, where they can be read: under
// the fighter's feet while their own place over its head would be past the top of the screen or
// under the stage label, and clear of another fighter's bar (the bar of the fighter listed
// later moves aside, away from the other one).
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace game {

class Player;
struct FighterConfig;

class HealthBarPlacement : public eng::Component {
 public:
  // `ring` (may be null) moves with the bar.
  void Configure(const FighterConfig& cfg, eng::Object* ring);
  bool Below() const { return below; }

 protected:
  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  struct Box {
    float left, bottom, right, top;
  };
  Box BarBox() const;
  static bool Overlap(const Box& a, const Box& b);

  // Every bar, in the order placed; handles, so a bar of a world torn down unseen is never read.
  static inline std::vector<eng::Ref<HealthBarPlacement>> placed;
  eng::Ref<eng::Object> ring;
  eng::Vec3 barHome, ringHome;  // local places over the head
  float belowY = -1.25f, top = 5, step = 0.34f;
  eng::Vec3 label;  // left, right, bottom
  eng::Vec3 pause;  // left, right, bottom
  float sideMargin = 0.05f;
  eng::Ref<Player> owner;
  bool below = false;
};

}  // namespace game
