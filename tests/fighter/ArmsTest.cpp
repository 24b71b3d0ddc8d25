// The arms with a weapon in hand: both hands on it, the roles swapping with the weapon's side,
// the free hands hanging and trailing without one, the off-hand picture in the hand away from
// the aim, and a close look at the drawn arms and faces (written to a file when asked).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "F1Arena.h"
#include "fighter/ArmRenderer.h"
#include "fighter/BezierCurve.h"
#include "fighter/CharacterSkinHandler.h"
#include "fighter/FollowInactiveHand.h"
#include "fighter/Holdable.h"
#include "fighter/Holding.h"
#include "fighter/IKArmMove.h"
#include "fighter/PlayerMovement.h"
#include "fighter/WeaponGrip.h"
#include "platform/core/Templates.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Palette.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "progression/GameData.h"
#include "weapons/WeaponTemplates.h"

namespace game::testing {
namespace {

// A weapon as the weapons module makes them: a body the holder springs to its hand, turned only
// by the holder, a barrel drawn along its up axis, and its grips: "GripRight" behind the body's
// middle for the hand on the weapon's side, "GripLeft" out on the barrel for the other.
constexpr float kRearGrip = 0, kBarrelGrip = 0.33f;
const eng::Color kGunColor{0.45f, 0.47f, 0.52f};
void BuildGunBody(eng::Object& root) {
  auto* body = root.Add<eng::RigidBody2D>();
  body->SetUseAutoMass(false);
  body->SetMass(1);
  body->SetGravityScale(0);
  body->SetFreezeRotation(true);
  eng::Object& barrel = root.GetWorld().CreateObject("Barrel", &root.GetTransform());
  barrel.GetTransform().SetLocalPosition({0, 0.16f, 0});
  auto* sr = barrel.Add<eng::SpriteRenderer>(eng::Sprite::Generated(eng::SpriteShape::RoundedBox, true), kGunColor,
                                             eng::Vec2{0.13f, 0.5f});
  sr->sortingLayer = 10;
  sr->orderInLayer = 3;
}
void Grip(eng::Object& root, const char* name, float along) {
  root.GetWorld().CreateObject(name, &root.GetTransform()).GetTransform().SetLocalPosition({0, along, 0});
}
void BuildStandInGun(eng::Object& root) {
  BuildGunBody(root);
  Grip(root, "GripRight", kRearGrip);
  Grip(root, "GripLeft", kBarrelGrip);
  root.Add<Holdable>();
}
// The same gun authored the other way round: the grips are told apart by where they sit.
void BuildSwappedGripGun(eng::Object& root) {
  BuildGunBody(root);
  Grip(root, "GripRight", kBarrelGrip);
  Grip(root, "GripLeft", kRearGrip);
  root.Add<Holdable>();
}
// A weapon with no grips of its own is held by its body.
void BuildGriplessGun(eng::Object& root) {
  BuildGunBody(root);
  root.Add<Holdable>();
}

class ArmsTest : public F1Arena {
 protected:
  void SetUp() override {
    F1Arena::SetUp();
    eng::Templates::Register("StandInGun", BuildStandInGun);
    eng::Templates::Register("SwappedGripGun", BuildSwappedGripGun);
    eng::Templates::Register("GriplessGun", BuildGriplessGun);
  }
  // The human with the stand-in gun, aiming along `aim`: the fighter's aim turns its holder.
  Player& Armed(eng::Vec2 at, eng::Vec2 aim, int id = 0, bool ai = false, const char* gun = "StandInGun") {
    Player& p = Spawn(at, id, ai);
    p.holding->force = 900;
    p.holding->drag = 60;
    p.holding->holdableTemplate = gun;
    p.holding->SpawnGun();
    Aim(p, aim);
    return p;
  }
  static void Aim(Player& p, eng::Vec2 aim) {
    aim = aim.Normalized();
    p.movement->aimDirection = {aim.x, aim.y, 0};
  }
  static eng::Vec3 GunNode(Player& p, const char* name) {
    return p.holding->holdable.Get()->GetTransform().Find(name)->Position();
  }
  // Where the arm's hand holds the gun as the off hand: the barrel grip, or along the gun as far
  // toward it as the arm reaches.
  static eng::Vec3 OffHandHeld(Player& p, const char* arm, const WeaponGrip& grip) {
    const IKArmMove& a = Arm(p, arm);
    return grip.OffHandWithin(Node(p, arm).xy(), a.armLength * a.offHandReach);
  }
  static IKArmMove& Arm(Player& p, const char* name) {
    return *p.GetObject().GetTransform().Find(std::string("Body/") + name)->GetObject().Get<IKArmMove>();
  }
  static eng::Vec3 Node(Player& p, const std::string& path) {
    return p.GetObject().GetTransform().Find("Body/" + path)->Position();
  }
  // Which side of the shoulder→hand line the elbow is on, as a signed distance (down is negative).
  static float ElbowBelow(Player& p, const char* arm) {
    const eng::Vec2 s = Node(p, arm).xy(), e = Node(p, std::string(arm) + "/Elbow").xy(),
                    h = Node(p, std::string(arm) + "/Hand").xy();
    const eng::Vec2 line = (h - s).Normalized();
    eng::Vec2 normal{-line.y, line.x};
    if (normal.y < 0) normal = -normal;
    return eng::Vec2::Dot(e - s, normal);
  }
};

TEST_F(ArmsTest, BothHandsHoldTheWeaponAndSwapWhenItCrossesTheBody) {
  Floor();
  Player& p = Armed({0, 1}, {1, 0});
  Run(1);
  WeaponGrip grip;
  ASSERT_TRUE(WeaponGrip::Of(*p.holding, cfg.offHandGrip, grip));
  EXPECT_GT(grip.mainHand.x, p.GetTransform().Position().x);
  EXPECT_TRUE(Arm(p, "ArmRight").isActive);
  EXPECT_FALSE(Arm(p, "ArmLeft").isActive);
  // The main hand on the rear grip, the off hand on the barrel grip ahead of it.
  EXPECT_LT((grip.mainHand - GunNode(p, "GripRight")).Length(), 1e-5f);
  EXPECT_LT((grip.offHand - GunNode(p, "GripLeft")).Length(), 1e-5f);
  EXPECT_LT((Node(p, "ArmRight/Hand") - grip.mainHand).xy().Length(), 1e-3f);
  EXPECT_GT(grip.offHand.x, grip.mainHand.x + 0.3f);
  EXPECT_NEAR(grip.offHand.y, grip.mainHand.y, 0.02f);
  // That far out on the barrel is beyond the far arm: its hand holds the gun as far along as it
  // reaches, ahead of the main hand, with the arm bent rather than pulled long.
  const eng::Vec3 held = OffHandHeld(p, "ArmLeft", grip);
  EXPECT_LT((Node(p, "ArmLeft/Hand") - held).xy().Length(), 0.02f);
  EXPECT_GT(held.x, grip.mainHand.x + 0.1f);
  EXPECT_LT((Node(p, "ArmLeft/Hand") - Node(p, "ArmLeft")).xy().Length(), cfg.upperArm + cfg.lowerArm - 0.02f);
  EXPECT_LT(ElbowBelow(p, "ArmRight"), 0.f);
  EXPECT_LT(ElbowBelow(p, "ArmLeft"), 0.f);

  // Running keeps both hands on the gun: the hands follow the weapon, not a step behind it.
  eng::Input::InjectKey("D", true);
  Run(0.6f);
  ASSERT_GT(std::fabs(p.Velocity().x), 2.f);
  ASSERT_TRUE(WeaponGrip::Of(*p.holding, cfg.offHandGrip, grip));
  EXPECT_LT((Node(p, "ArmRight/Hand") - grip.mainHand).xy().Length(), 1e-3f);
  EXPECT_LT((Node(p, "ArmLeft/Hand") - OffHandHeld(p, "ArmLeft", grip)).xy().Length(), 0.03f);
  eng::Input::InjectKey("D", false);

  // Aiming left brings the weapon to the left side: the arms change roles.
  Aim(p, {-1, 0.2f});
  Run(1);
  ASSERT_TRUE(WeaponGrip::Of(*p.holding, cfg.offHandGrip, grip));
  EXPECT_TRUE(Arm(p, "ArmLeft").isActive);
  EXPECT_FALSE(Arm(p, "ArmRight").isActive);
  EXPECT_LT((grip.mainHand - GunNode(p, "GripRight")).Length(), 1e-5f);
  EXPECT_LT((Node(p, "ArmLeft/Hand") - grip.mainHand).xy().Length(), 1e-3f);
  EXPECT_LT(grip.offHand.x, grip.mainHand.x - 0.3f);
  EXPECT_LT((Node(p, "ArmRight/Hand") - OffHandHeld(p, "ArmRight", grip)).xy().Length(), 0.02f);
  EXPECT_LT(OffHandHeld(p, "ArmRight", grip).x, grip.mainHand.x - 0.1f);
  EXPECT_LT(ElbowBelow(p, "ArmLeft"), 0.f);
  EXPECT_LT(ElbowBelow(p, "ArmRight"), 0.f);

  // A weapon exactly on the fighter's vertical line counts as on the left.
  p.holding->force = p.holding->drag = 0;
  Holdable* gun = p.holding->holdable.Get();
  gun->rig->SetVelocity({0, 0});
  gun->rig->SetPosition({p.GetTransform().Position().x, p.GetTransform().Position().y + 0.2f});
  p.playerVel->simulated = false;
  Run(0.1f);
  EXPECT_TRUE(Arm(p, "ArmLeft").isActive);
  EXPECT_FALSE(Arm(p, "ArmRight").isActive);
}

TEST_F(ArmsTest, GripsAreToldApartByPlaceAndAGriplessWeaponIsHeldByItsBody) {
  Floor();
  // Grips authored the other way round: the rear one still goes to the hand on the weapon's side.
  Player& swapped = Armed({-2, 1}, {1, 0}, 0, false, "SwappedGripGun");
  // No grips: the main hand on the weapon's own position, the off hand behind it and below the
  // barrel by the authored offset.
  Player& gripless = Armed({2, 1}, {1, 0}, 1, true, "GriplessGun");
  Run(1);
  WeaponGrip grip;
  ASSERT_TRUE(WeaponGrip::Of(*swapped.holding, cfg.offHandGrip, grip));
  EXPECT_LT((grip.mainHand - GunNode(swapped, "GripLeft")).Length(), 1e-5f);
  EXPECT_LT((grip.offHand - GunNode(swapped, "GripRight")).Length(), 1e-5f);
  EXPECT_LT((Node(swapped, "ArmRight/Hand") - grip.mainHand).xy().Length(), 1e-3f);

  ASSERT_TRUE(WeaponGrip::Of(*gripless.holding, cfg.offHandGrip, grip));
  const eng::Vec3 at = gripless.holding->holdable.Get()->GetTransform().Position();
  EXPECT_LT((grip.mainHand - at).Length(), 1e-5f);
  EXPECT_NEAR(grip.offHand.x, at.x + cfg.offHandGrip.x, 1e-3f);
  EXPECT_NEAR(grip.offHand.y, at.y - cfg.offHandGrip.y, 1e-3f);
  EXPECT_LT((Node(gripless, "ArmRight/Hand") - grip.mainHand).xy().Length(), 1e-3f);
  EXPECT_LT((Node(gripless, "ArmLeft/Hand") - grip.offHand).xy().Length(), 0.02f);

  // Hidden, the weapon holds no hands.
  gripless.holding->SetActive(false);
  EXPECT_FALSE(WeaponGrip::Of(*gripless.holding, cfg.offHandGrip, grip));
}

// Weapons are handed out in the countdown, while the game clock stands still: both hands are on
// a new weapon at once, not one of them hanging until the round starts.
TEST_F(ArmsTest, AWeaponHandedOutWhileTheClockStandsStillComesWithBothHandsOnIt) {
  Floor();
  Player& p = Spawn({0, 1});
  Run(1);
  clock->timeStop = 0;
  Run(0.1f);
  ASSERT_EQ(TimeHandler::FixedDeltaTime(), 0.f);
  p.holding->force = 900;
  p.holding->drag = 60;
  p.holding->holdableTemplate = "StandInGun";
  p.holding->SpawnGun();
  Aim(p, {1, 0});
  Run(0.5f);
  WeaponGrip grip;
  ASSERT_TRUE(WeaponGrip::Of(*p.holding, cfg.offHandGrip, grip));
  EXPECT_LT((Node(p, "ArmRight/Hand") - grip.mainHand).xy().Length(), 1e-3f);
  EXPECT_LT((Node(p, "ArmLeft/Hand") - OffHandHeld(p, "ArmLeft", grip)).xy().Length(), 0.02f);
}

// The off hand's place for a gun from (0, 0) to (1, 0) and a shoulder at (0, 0.5).
TEST(WeaponGripTest, TheOffHandHoldsAsFarAlongTheGunAsItReaches) {
  WeaponGrip grip;
  grip.mainHand = {0, 0, 0};
  grip.offHand = {1, 0, 0};
  struct Case {
    float reach;
    float along;  // where along the gun the hand closes
  } cases[] = {
      {2, 1},                   // the barrel grip in reach
      {std::sqrt(1.25f), 1},    // just in reach
      {std::sqrt(0.5f), 0.5f},  // part of the way
      {0.5f, 0},                // only the point under the shoulder; never behind the rear grip
      {0.3f, 0},                // nothing in reach: the nearest point of the gun
  };
  for (const Case& c : cases) {
    const eng::Vec3 at = grip.OffHandWithin({0, 0.5f}, c.reach);
    EXPECT_NEAR(at.x, c.along, 1e-4f) << "reach " << c.reach;
    EXPECT_NEAR(at.y, 0, 1e-6f);
  }
  // A shoulder ahead of the barrel grip with a short reach holds the barrel grip itself.
  EXPECT_NEAR(grip.OffHandWithin({1.5f, 0.5f}, 0.3f).x, 1, 1e-4f);
}

TEST_F(ArmsTest, WithoutAWeaponTheHandsHangAndTrailTheMotion) {
  Floor();
  Player& p = Spawn({0, 1});
  Run(1);
  const eng::Vec3 shoulder = Node(p, "ArmRight");
  const eng::Vec3 rest = shoulder + eng::Vec3{cfg.armRest.x, cfg.armRest.y, 0};
  EXPECT_LT((Node(p, "ArmRight/Hand") - rest).xy().Length(), 0.03f);
  EXPECT_FALSE(Arm(p, "ArmRight").isActive);
  EXPECT_FALSE(Arm(p, "ArmLeft").isActive);

  eng::Input::InjectKey("D", true);
  Run(0.6f);
  ASSERT_GT(p.Velocity().x, 2.f);
  // Running right, the hands fall behind their rest.
  EXPECT_LT(Node(p, "ArmRight/Hand").x, Node(p, "ArmRight").x + cfg.armRest.x - 0.02f);
  eng::Input::InjectKey("D", false);

  // A raise swings the free hand up and lets it fall back.
  Run(1.5f);
  const float before = Node(p, "ArmLeft/Hand").y;
  Arm(p, "ArmLeft").RaiseHands();
  Run(0.15f);
  EXPECT_GT(Node(p, "ArmLeft/Hand").y, before + 0.2f);
  Run(1.5f);
  EXPECT_NEAR(Node(p, "ArmLeft/Hand").y, before, 0.03f);
}

TEST_F(ArmsTest, TheOffHandPictureRidesInTheHandAwayFromTheAim) {
  Floor();
  Player& p = Armed({0, 1}, {1, 0});
  Run(0.5f);
  const eng::Transform* offHand = p.GetObject().GetTransform().Find("Body/ArmLeft/Hand/OffHand");
  ASSERT_NE(offHand, nullptr);
  EXPECT_EQ(offHand->LocalPosition().xy(), (eng::Vec2{0, 0}));
  EXPECT_NEAR(std::fabs(offHand->LocalEulerAngles().z), 180, 1e-3f);
  Aim(p, {-1, 0});
  Run(0.1f);
  offHand = p.GetObject().GetTransform().Find("Body/ArmRight/Hand/OffHand");
  ASSERT_NE(offHand, nullptr);
  EXPECT_NEAR(offHand->LocalEulerAngles().z, 0, 1e-3f);
  EXPECT_EQ(p.GetObject().GetTransform().Find("Body/ArmLeft/Hand/OffHand"), nullptr);
}

// Every authored weapon, held at several aims with the fighter's own spring: the main hand on
// its rear grip, the off hand on the gun ahead of it, no arm pulled past its length, every elbow
// under its arm. A weapon whose grips the arms cannot hold shows here first. The picture is
// written to $STICKDUEL_WEAPONS_HELD_CAPTURE when set.
TEST_F(ArmsTest, EveryWeaponIsHeldInBothHands) {
  ASSERT_TRUE(WeaponTemplates::Register());
  const std::vector<std::string>& weapons = WeaponTemplates::Names();
  ASSERT_FALSE(weapons.empty());
  std::unique_ptr<eng::Renderer> renderer;
  eng::Camera* cam = nullptr;
  const char* capture = std::getenv("STICKDUEL_WEAPONS_HELD_CAPTURE");
  if (capture) {
    eng::RenderSettings rs;
    rs.headless = true;
    renderer = eng::Renderer::Create(rs);
    ASSERT_NE(renderer, nullptr);
    world->AddSystem(renderer.get());
    cam = world->CreateObject("Camera").Add<eng::Camera>();
    cam->GetTransform().SetPosition({0, 1.2f, -10});
    cam->orthographicSize = 5;
  }
  Floor();
  Box("Ledge", {0, 3.25f}, {20, 0.5f});
  const eng::Vec2 aims[] = {{1, 0}, {-1, 0.25f}, {1, 0.6f}, {-1, -0.3f}};
  std::vector<Player*> fighters;
  for (size_t i = 0; i < weapons.size(); ++i) {
    // Two rows, so that no two guns cross in the picture.
    const int row = static_cast<int>(i) / 6, col = static_cast<int>(i) % 6;
    Player& p = Spawn({-7.25f + 2.9f * static_cast<float>(col), 1 + 3.5f * static_cast<float>(row)},
                      static_cast<int>(i) + 1, true);
    p.holding->holdableTemplate = weapons[i];
    p.holding->SpawnGun();
    Aim(p, aims[i % 4]);
    fighters.push_back(&p);
  }
  Run(1.5f);
  if (renderer) {
    renderer->RequestCapture(capture);
    Frame();
    world->RemoveSystem(renderer.get());
  }
  for (size_t i = 0; i < weapons.size(); ++i) {
    Player& p = *fighters[i];
    SCOPED_TRACE(weapons[i]);
    WeaponGrip grip;
    ASSERT_TRUE(WeaponGrip::Of(*p.holding, cfg.offHandGrip, grip));
    const bool right = aims[i % 4].x > 0;
    const char* mainArm = right ? "ArmRight" : "ArmLeft";
    const char* offArm = right ? "ArmLeft" : "ArmRight";
    EXPECT_TRUE(Arm(p, mainArm).isActive);
    EXPECT_LT((grip.mainHand - GunNode(p, "GripRight")).Length(), 1e-5f);
    EXPECT_LT((Node(p, std::string(mainArm) + "/Hand") - grip.mainHand).xy().Length(), 1e-3f);
    // The off hand on the line between the grips, a hand's width or more ahead of the main one.
    const eng::Vec2 off = Node(p, std::string(offArm) + "/Hand").xy();
    const eng::Vec2 a = grip.mainHand.xy(), axis = (grip.offHand.xy() - a).Normalized();
    const float along = eng::Vec2::Dot(off - a, axis);
    EXPECT_GT(along, cfg.limbWidth);
    EXPECT_LE(along, (grip.offHand.xy() - a).Length() + 0.02f);
    EXPECT_LT((a + axis * along - off).Length(), 0.02f);
    for (const char* arm : {mainArm, offArm}) {
      EXPECT_LE((Node(p, std::string(arm) + "/Hand") - Node(p, arm)).xy().Length(), cfg.upperArm + cfg.lowerArm + 1e-3f)
          << arm;
      EXPECT_LT(ElbowBelow(p, arm), 0.f) << arm;
    }
  }
}

TEST_F(ArmsTest, TheArmsAndFacesAsDrawn) {
  eng::RenderSettings s;
  s.headless = true;
  std::unique_ptr<eng::Renderer> renderer = eng::Renderer::Create(s);
  ASSERT_NE(renderer, nullptr);
  world->AddSystem(renderer.get());
  auto* cam = world->CreateObject("Camera").Add<eng::Camera>();
  cam->GetTransform().SetPosition({0, 0.9f, -10});
  cam->orthographicSize = 2.4f;
  Floor();
  // One fighter per skin, every one armed: the first aims left, the others right at several
  // heights, so no two guns cross.
  const eng::Vec2 aims[] = {{-1, 0.2f}, {1, 0}, {1, 0.5f}, {1, -0.35f}, {1, 0.9f}, {1, 0.15f}};
  std::vector<Player*> fighters;
  for (int i = 0; i < static_cast<int>(cfg.skins.size()); ++i) {
    const float x = -3.5f + 1.4f * static_cast<float>(i);
    Player& p = Armed({x, 1}, aims[i % 6], i == 0 ? 0 : 1, i != 0);
    GameData::SetCurrentSkinId(i);
    p.skinHandler->tmpSkinId = -1;
    p.AI = false;  // worn as the human's choice, so every skin shows
    p.skinHandler->SetCharacterSkin();
    p.AI = i != 0;
    if (i % 2 == 1) p.skinHandler->Win();
    fighters.push_back(&p);
  }
  Run(1.2f);
  const char* path = std::getenv("STICKDUEL_ARMS_CAPTURE");
  renderer->RequestCapture(path ? path : "");
  Frame();
  eng::FrameImage img;
  ASSERT_TRUE(renderer->ReadLastFrame(img));
  // Along the human's gun arm, from shoulder to weapon, there is arm colour.
  Player& human = *fighters[0];
  int blue = 0;
  const eng::Vec3 a = Node(human, "ArmLeft"), m = Node(human, "ArmLeft/Elbow"), b = Node(human, "ArmLeft/Hand");
  const eng::Color8 want = eng::Color8::From(eng::Palette::PlayerBlue);
  for (int k = 1; k < 10; ++k) {
    // Along the curve the arm is drawn on; the gun covers the hand's end of it.
    const eng::Vec3 at = BezierCurve::QuadraticBezier(a, m, b, k / 10.f);
    const eng::Vec3 px = cam->WorldToScreen(at);
    const eng::Color8 c = img.At(static_cast<int>(px.x), static_cast<int>(720 - px.y));
    blue += std::abs(c.r - want.r) < 24 && std::abs(c.g - want.g) < 24 && std::abs(c.b - want.b) < 24;
  }
  EXPECT_GE(blue, 4);
  // The gun is drawn over the hands that hold it: at each hand, gun colour, not arm colour.
  const eng::Color8 gun = eng::Color8::From(kGunColor);
  for (const char* hand : {"ArmLeft/Hand", "ArmRight/Hand"}) {
    const eng::Vec3 px = cam->WorldToScreen(Node(human, hand));
    const eng::Color8 c = img.At(static_cast<int>(px.x), static_cast<int>(720 - px.y));
    EXPECT_TRUE(std::abs(c.r - gun.r) < 24 && std::abs(c.g - gun.g) < 24 && std::abs(c.b - gun.b) < 24)
        << hand << " drawn as " << int(c.r) << ", " << int(c.g) << ", " << int(c.b);
  }
  world->RemoveSystem(renderer.get());
}

}  // namespace
}  // namespace game::testing
