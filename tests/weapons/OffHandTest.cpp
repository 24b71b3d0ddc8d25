// The five off-hands in a small arena: the use chain runs each ability once per press, the
// cooldowns with the talent, the block's reflection, the bombard's blasts, the ring's burst.
#include <algorithm>

#include "fighter/Block.h"
#include "fighter/BlockTrigger.h"
#include "fighter/PlayerMovement.h"
#include "progression/GameData.h"
#include "tests/weapons/WeaponTestWorld.h"
#include "weapons/Explosion.h"

namespace game::testing {
namespace {

class OffHandTest : public WeaponTestWorld {
 protected:
  Player& Armed(int offHandId, eng::Vec2 at = {0, 0}) {
    GameData::SetCurrentOffHandId(offHandId);
    Player& p = Fighter(0, at);
    Settle();
    p.blockTrigger->SetBlock();
    return p;
  }
};

TEST_F(OffHandTest, BombardDiag) {
  Player& p = Armed(1);
  Wall({3, 0}, {0.4f, 10});
  Frames(2);
  p.blockTrigger->DoBlock();
  Frames(1);
  EXPECT_EQ(Shots().size(), 3u);
  for (auto* s : Shots()) {
    auto v = s->move->velocity;
    printf("shot at %f %f vel %f %f\n", s->GetTransform().Position().x, s->GetTransform().Position().y, v.x, v.y);
  }
  int most = 0;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    most = std::max<int>(most, world->FindObjectsOfType<Explosion>().size());
  }
  printf("explosions %d shots %zu\n", most, Shots().size());
}

}  // namespace
}  // namespace game::testing
