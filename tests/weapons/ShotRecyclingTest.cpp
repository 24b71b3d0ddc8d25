// A shot's storage is recycled for the next shot: whoever still holds a handle to the old one
// must see it gone, never the new shot that now lives at the same address.
#include "platform/core/BlockPool.h"
#include "tests/weapons/WeaponTestWorld.h"

namespace game::testing {
namespace {

class ShotRecyclingTest : public WeaponTestWorld {};

TEST_F(ShotRecyclingTest, AnOldHandleDoesNotSeeTheShotThatReusedItsStorage) {
  Gun& gun = MakeGun();
  gun.damage = 20;
  Wall({2, 0});
  Frames(1);
  ASSERT_TRUE(gun.Attack(0, true, 1, 1, true));
  ASSERT_EQ(Shots().size(), 1u);
  ProjectileHit* first = Shots()[0];
  const eng::Object* firstObject = &first->GetObject();
  eng::Ref<ProjectileHit> oldShot(first);
  eng::Ref<eng::Object> oldObject(&first->GetObject());
  eng::Ref<MoveTransform> oldFlight(first->GetObject().Get<MoveTransform>());

  Run(0.3f);  // the wall stops it; its memory goes back at the end of that frame
  ASSERT_TRUE(Shots().empty());
  EXPECT_FALSE(oldShot);
  EXPECT_FALSE(oldObject);

  ASSERT_TRUE(gun.Attack(0, true, 1, 1, true));
  ASSERT_EQ(Shots().size(), 1u);
  ProjectileHit* second = Shots()[0];
  if (eng::BlockPool::Enabled()) {
    ASSERT_EQ(&second->GetObject(), firstObject) << "the next shot takes the freed shot's storage";
  }
  EXPECT_EQ(oldShot.Get(), nullptr);
  EXPECT_EQ(oldObject.Get(), nullptr);
  EXPECT_EQ(oldFlight.Get(), nullptr);
  EXPECT_FALSE(oldShot.Is(second));
  EXPECT_FALSE(oldShot == eng::Ref<ProjectileHit>(second));
  const eng::Ref<ProjectileHit> copied = oldShot;  // a copy of a stale handle is stale too
  EXPECT_FALSE(copied);
  EXPECT_TRUE(eng::Ref<ProjectileHit>(second));
  // The new shot starts from its template, not from what the old one had become.
  EXPECT_FLOAT_EQ(second->damage, 20);
  EXPECT_TRUE(second->playersHit.empty());
}

}  // namespace
}  // namespace game::testing
