// The fighter's object tree: every cooperating component on the root, the hand, off-hand,
// head, health bar, bounds watcher, legs and the stick figure's torso; and the touch buttons.
#include "match/FighterTemplates.h"

#include <cmath>
#include <memory>
#include <vector>

#include "ai/PlayerAI.h"
#include "common/IconArt.h"
#include "feel/EffectLook.h"
#include "feel/ImpactSparks.h"
#include "fighter/ArmRenderer.h"
#include "fighter/BaseCharacter.h"
#include "fighter/Block.h"
#include "fighter/BlockRechargeUI.h"
#include "fighter/BlockTrigger.h"
#include "fighter/CharacterSkinHandler.h"
#include "fighter/CharacterStatModifiers.h"
#include "fighter/CollisionChecker.h"
#include "fighter/DamageOverTime.h"
#include "fighter/FighterConfig.h"
#include "fighter/FighterTuning.h"
#include "fighter/FollowInactiveHand.h"
#include "fighter/Gravity.h"
#include "fighter/HandPos.h"
#include "fighter/HealthBar.h"
#include "fighter/HealthBarPlacement.h"
#include "fighter/HealthHandler.h"
#include "fighter/Holding.h"
#include "fighter/HoldingObject.h"
#include "fighter/IKArmMove.h"
#include "fighter/IkLeg.h"
#include "fighter/InputMovement.h"
#include "fighter/LegRaycasters.h"
#include "fighter/LegRenderer.h"
#include "fighter/LegRotator.h"
#include "fighter/MovementController.h"
#include "fighter/OffHandAbility.h"
#include "fighter/OutOfBoundsHandler.h"
#include "fighter/Player.h"
#include "fighter/PlayerCollision.h"
#include "fighter/PlayerFollowGround.h"
#include "fighter/PlayerJump.h"
#include "fighter/PlayerMovement.h"
#include "fighter/PlayerVelocity.h"
#include "fighter/PlayerWobblePosition.h"
#include "fighter/RespawnEvent.h"
#include "fighter/RotationHandler.h"
#include "fighter/RunSmoke.h"
#include "fighter/ShieldBubble.h"
#include "fighter/StickFigure.h"
#include "fighter/StunHandler.h"
#include "menus/UiFactory.h"
#include "platform/anim/LimbIK.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Palette.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/Catalogue.h"
#include "progression/UiText.h"
#include "weapons/Aim.h"
#include "weapons/ForceMultiplier.h"
#include "weapons/OffHandGuns.h"
#include "weapons/RotatingShooter.h"
#include "weapons/WeaponTemplates.h"

namespace game {

namespace {

using eng::Object;
using eng::Vec2;
using eng::Vec3;

Object& Child(Object& parent, const char* name, Vec2 local = {}) {
  Object& o = parent.GetWorld().CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition({local.x, local.y, 0});
  return o;
}

// A one-shot burst that waits to be played.
eng::ParticleEffect* Burst(Object& parent, const char* name, int count, eng::Color color, float speed, float size,
                           float spread = 360) {
  auto* p = Child(parent, name).Add<eng::ParticleEffect>();
  p->playOnEnable = false;
  p->duration = 0.3f;
  p->bursts = {{0, count}};
  p->maxParticles = count * 2;
  p->startColor = color;
  p->startSpeed = {speed * 0.5f, speed};
  p->startSize = {size * 0.6f, size};
  p->startLifetime = {0.25f, 0.5f};
  p->drag = 3;
  p->spreadDegrees = spread;
  p->sortingLayer = 11;
  return p;
}

eng::SpriteRenderer* Shape(Object& o, eng::SpriteShape shape, eng::Color color, Vec2 size, int sortingLayer,
                           int order) {
  auto* sr = o.Add<eng::SpriteRenderer>(eng::Sprite::Generated(shape, false), color, size);
  sr->sortingLayer = sortingLayer;
  sr->orderInLayer = order;
  return sr;
}

// The catalogue's picture of off-hand `id` (the same one the menus show).
eng::Sprite OffHandIcon(int id) {
  const auto& list = Catalogue::Shared().offHandList;
  return id >= 0 && id < static_cast<int>(list.size()) ? IconArt::Get(list[static_cast<size_t>(id)].itemIcon)
                                                       : eng::Sprite();
}

void BuildOffHand(Object& root, BaseCharacter& hub, const FighterConfig& cfg) {
  Object& holder = Child(root, "OffHand", cfg.offHandPos);
  auto* trigger = holder.Add<BlockTrigger>();
  trigger->data = &hub;
  // One picture per off-hand; the trigger shows the equipped one.
  const struct {
    const char* name;
    eng::SpriteShape shape;
    eng::Color color;
  } kinds[] = {{"Block", eng::SpriteShape::RoundedBox, eng::Palette::UIText},
               {"BoomBard", eng::SpriteShape::Circle, eng::Palette::EnemyOrange},
               {"IceStorm", eng::SpriteShape::Triangle, eng::Palette::SkyDeep},
               {"Ring", eng::SpriteShape::Ring, eng::Palette::AccentYellow},
               {"Medic", eng::SpriteShape::Square, eng::Palette::HealthGreen}};
  Object* made[5];
  std::vector<eng::Sprite> icons;
  std::vector<eng::Color> colors;
  for (int i = 0; i < 5; ++i) {
    Object& o = Child(holder, kinds[i].name);
    Shape(o, kinds[i].shape, eng::Palette::Outline, {0.34f, 0.34f}, cfg.sortingLayer, 3);
    Shape(Child(o, "Face"), kinds[i].shape, kinds[i].color, {0.24f, 0.24f}, cfg.sortingLayer, 4);
    icons.push_back(OffHandIcon(i));
    colors.push_back(eng::Color::White());  // the icon is painted in its own colours
    // The main reaction of the use chain runs the shown off-hand's ability.
    auto* ability = o.Add<OffHandAbility>();
    ability->kind = static_cast<OffHandAbility::Kind>(i);
    ability->data = &hub;
    trigger->triggerEvent.Add([ability] { ability->Use(); }, ability);
    made[i] = &o;
  }
  // The bombard lobs its shells from the off-hand; the ring turns its gun all round.
  Object& shells = Child(*made[1], "Gun");
  OffHandGuns::Build(shells, "Bombard");
  if (const WeaponRecord* w = OffHandGuns::Find("Bombard")) {
    // It aims its lob by how its shells fly.
    auto* lob = made[1]->Get<OffHandAbility>();
    lob->lobSpeed = w->projectile.speed;
    lob->lobGravity = w->projectile.gravity;
  }
  Object& turret = Child(*made[3], "Gun");
  if (OffHandGuns::Build(turret, "Ring")) {
    auto* ring = turret.Add<RotatingShooter>();
    ring->bulletsToFire = ring->currentBulletsToFire = 12;
    ring->destroyAfterAttack = false;
    ring->disableTrailRenderer = false;
  }
  trigger->block = made[0];
  trigger->boomBard = made[1];
  trigger->iceStorm = made[2];
  trigger->ring = made[3];
  trigger->medic = made[4];
  if (Block* b = root.Get<Block>()) {
    // Where a shot was turned back.
    b->blockedPart = Burst(root, "BlockedPart", 14, eng::Palette::UIText, 6, 0.22f, 90);
  }
  // What the abilities look like on the fighter: a bubble of shield with pale sparks thrown off
  // its edge, green sparkles rising, hail falling. Pale and outlined, so they read on the blue and
  // the red fighters alike rather than melting into them.
  if (auto* health = root.Get<HealthHandler>()) {
    ShieldBubble::Create(root, {0, 0.05f, 0}, 2.3f, cfg.sortingLayer);
    eng::ParticleEffect* shield = Burst(root, "ShieldPart", 16, eng::Palette::UIText, 2.5f, 0.16f);
    shield->sprite = eng::Sprite::Generated(eng::SpriteShape::Circle, true);
    shield->radius = 1.1f;
    shield->startLifetime = {0.2f, 0.35f};
    health->statusBlockPart = shield;
    eng::ParticleEffect* heal = Burst(root, "HealPart", 22, eng::Palette::HealthGreen, 2.5f, 0.22f, 70);
    heal->sprite = eng::Sprite::Generated(eng::SpriteShape::Circle, true);
    heal->colorOverLifeEnd = eng::Color::White().WithAlpha(0.3f);
    heal->startColor = eng::ColorRange(eng::Palette::HealthGreen, eng::Color{0.7f, 1, 0.75f});
    heal->radius = 0.5f;
    heal->gravity = {0, 2};
    heal->drag = 1.5f;
    heal->startLifetime = {0.5f, 0.9f};
    health->healPart = heal;
  }
  if (auto* move = root.Get<PlayerMovement>()) {
    // Above the head, throwing down: a first volley when the storm strikes, then hail while it slows.
    eng::ParticleEffect* frost = Burst(root, "SlowPart", 20, eng::Color{0.75f, 0.92f, 1}, 7, 0.26f, 50);
    frost->GetTransform().SetLocalPosition({0, 1.7f, 0});
    frost->GetTransform().SetLocalRotation(eng::Quat::Euler(0, 0, 180));
    frost->sprite = eng::Sprite::Generated(eng::SpriteShape::Circle, true);
    frost->startColor = eng::ColorRange(eng::Color{0.75f, 0.92f, 1}, eng::Palette::UIText);
    frost->rateOverTime = 12;
    frost->maxParticles = 60;
    frost->duration = FighterTuning::Shared().iceStormSeconds;
    frost->radius = 0.45f;
    frost->gravity = {0, -6};
    frost->drag = 0.5f;
    frost->startLifetime = {0.35f, 0.5f};
    move->slowPart = frost;
  }
  // At the health bar's left end (the bar is 1.6 wide), clear of the head and of the bar.
  const float besideBar = 1.1f;
  BlockRechargeUI::Create(root, {cfg.healthBarPos.x - besideBar, cfg.healthBarPos.y, 0}, std::move(icons),
                          std::move(colors));
}

void BuildBody(Object& root, const FighterConfig& cfg, eng::Transform*& bodyNode, eng::Transform*& faceNode) {
  Object& body = Child(root, "Body");
  auto* wobble = body.Add<PlayerWobblePosition>();
  wobble->drag = cfg.wobbleDrag;
  wobble->spring = cfg.wobbleSpring;
  wobble->multiplier = cfg.wobbleMultiplier;
  wobble->prediction = cfg.wobblePrediction;
  bodyNode = &body.GetTransform();

  Object& head = Child(body, "Head", cfg.headPos);
  const float d = cfg.headRadius * 2;
  auto* outline = Shape(Child(head, "Outline"), eng::SpriteShape::Circle, eng::Palette::Outline,
                        {d + 2 * cfg.outlineWidth, d + 2 * cfg.outlineWidth}, cfg.sortingLayer, 4);
  auto* headSr = Shape(head, eng::SpriteShape::Circle, eng::Color::White(), {d, d}, cfg.sortingLayer, 5);
  headSr->sprite = cfg.skins.front().skinSprite;
  // The face's bones draw over the head; parts a skin puts behind it use negative orders.
  Object& faceObj = Child(head, "Face");
  auto* face = faceObj.Add<eng::SkeletonAnimation>();
  face->sortingLayer = cfg.sortingLayer;
  face->orderInLayer = 6;
  auto* skins = head.Add<CharacterSkinHandler>();
  skins->skinList = cfg.skins;
  skins->headSr = headSr;
  skins->headOutlineSr = outline;
  skins->faceAnim = face;
  faceNode = &faceObj.GetTransform();
}

// Two arms on the lagging body: each bends to its hand's target, which its IKArmMove puts on
// the weapon or lets hang; the off-hand picture rides in the hand away from the aim.
std::vector<eng::Ref<ArmRenderer>> BuildArms(Object& root, Object& body, const FighterConfig& cfg) {
  std::vector<eng::Ref<ArmRenderer>> renderers;
  Object* hands[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? 1.f : -1.f;
    Object& arm = Child(body, i == 0 ? "ArmRight" : "ArmLeft", {cfg.shoulder.x * side, cfg.shoulder.y});
    const Vec2 rest{cfg.armRest.x * side, cfg.armRest.y};
    Object& target = Child(arm, "Target", rest);
    Object& elbow = Child(arm, "Elbow", rest * 0.5f);
    Object& hand = Child(arm, "Hand", rest);
    hands[i] = &hand;

    auto* ik = arm.Add<eng::LimbIK>();
    ik->root = &arm;
    ik->joint = &elbow;
    ik->end = &hand;
    ik->target = &target;
    ik->upperLength = cfg.upperArm;
    ik->lowerLength = cfg.lowerArm;
    ik->pole = {cfg.elbowPole.x * side, cfg.elbowPole.y};
    // A hand never lets go of the gun: an arm a little short stretches instead.
    ik->stretch = true;

    auto* renderer = arm.Add<ArmRenderer>();
    renderer->start = &arm;
    renderer->mid = &elbow;
    renderer->end = &hand;
    renderer->segmentCount = cfg.armSegments;
    renderer->width = cfg.limbWidth;
    renderer->outlineWidth = cfg.outlineWidth;
    renderer->outlineColor = eng::Palette::Outline;
    renderer->sortingLayer = cfg.sortingLayer;
    renderer->Build();
    renderers.emplace_back(renderer);

    auto* move = arm.Add<IKArmMove>();
    move->target = &target;
    move->renderer = renderer;
    move->offHandGrip = cfg.offHandGrip;
    move->offHandReach = cfg.offHandReach;
    // Using the off-hand lifts the hand that shows it.
    if (Block* block = root.Get<Block>())
      block->BlockAction.Add([move](Block::TriggerType) { move->RaiseHands(); }, move);
  }
  if (eng::Transform* offHand = root.GetTransform().Find("OffHand")) {
    // Held in a hand that also holds the gun, the picture is shown small.
    offHand->SetLocalScale({0.6f, 0.6f, 1});
    auto* follow = offHand->GetObject().Add<FollowInactiveHand>();
    follow->rightHand = hands[0];
    follow->leftHand = hands[1];
  }
  return renderers;
}

// The leg spring on its cast nodes; two steppers on a node the rotator turns to the running
// direction; and, unturned so they never draw mirrored, each leg's hip, knee and foot nodes, its
// solver and its segments. Returns the leg renderers, back leg first.
std::vector<eng::Ref<LegRenderer>> BuildLegs(Object& root, const FighterConfig& cfg) {
  Object& legs = Child(root, "Legs");
  auto* spring = legs.Add<LegRaycasters>();
  spring->mask = cfg.legMask;
  spring->force = cfg.legForce;
  spring->drag = cfg.legDrag;
  spring->animationCurve = cfg.animationCurve;
  spring->wobbleCurve = cfg.wobbleCurve;
  spring->forceCurve = cfg.forceCurve;
  int i = 0;
  for (Vec2 p : cfg.legCastPositions) {
    Object& cast = Child(legs, i++ % 2 == 0 ? "FootCastBack" : "FootCastFront", p);
    spring->legCastPositions.push_back(&cast.GetTransform());
  }
  auto* rotator = legs.Add<LegRotator>();
  Object& lines = Child(root, "LegLines");
  std::vector<eng::Ref<LegRenderer>> renderers;
  IkLeg* steppers[2] = {nullptr, nullptr};
  for (int k = 0; k < 2; ++k) {
    const float side = k == 0 ? -1.f : 1.f;
    Object& leg = Child(legs, k == 0 ? "LegBack" : "LegFront", {cfg.footSpread * side, cfg.legNodeHeight});
    Object& hip = Child(lines, k == 0 ? "HipBack" : "HipFront", {0, -cfg.hipDrop});
    Object& target =
        Child(lines, k == 0 ? "FootTargetBack" : "FootTargetFront", {cfg.footSpread * side, -cfg.footDepth});
    Object& knee = Child(hip, "Knee", {0, -cfg.upperLeg});
    Object& foot = Child(hip, "Foot", {0, -cfg.upperLeg - cfg.lowerLeg});

    auto* step = leg.Add<IkLeg>();
    step->legRoot = &hip;
    step->footTarget = &target;
    step->mask = cfg.legMask;
    step->upCurve = cfg.stepUpCurve;
    step->forwardCurve = cfg.stepForwardCurve;
    step->moveDeltaTransform = &root;
    step->stepSpeed = cfg.stepSpeed;
    step->prediction = cfg.stepPrediction;
    steppers[k] = step;

    auto* ik = hip.Add<eng::LimbIK>();
    ik->root = &hip;
    ik->joint = &knee;
    ik->end = &foot;
    ik->target = &target;
    ik->upperLength = cfg.upperLeg;
    ik->lowerLength = cfg.lowerLeg;
    rotator->knees.emplace_back(ik);

    auto* renderer = hip.Add<LegRenderer>();
    renderer->start = &hip;
    renderer->mid = &knee;
    renderer->end = &foot;
    renderer->segmentCount = cfg.legSegments;
    renderer->width = cfg.limbWidth;
    renderer->outlineWidth = cfg.outlineWidth;
    renderer->outlineColor = eng::Palette::Outline;
    renderer->sortingLayer = cfg.sortingLayer;
    // The back leg behind everything, the front one behind the torso and the front arm.
    renderer->orderInLayer = k == 0 ? -2 : 0;
    renderer->Build();
    renderers.emplace_back(renderer);
  }
  steppers[0]->otherLeg = steppers[1];
  steppers[1]->otherLeg = steppers[0];
  rotator->kneePole = cfg.kneePole;

  Object& dust = Child(root, "RunDust");
  auto* p = dust.Add<eng::ParticleEffect>();
  p->playOnEnable = false;
  p->maxParticles = 60;
  p->startColor = eng::ColorRange(eng::Palette::UITextDim.WithAlpha(0.9f), eng::Palette::GroundTop.WithAlpha(0.75f));
  // Scaled by twice the runner's speed when emitted.
  p->startSpeed = {0.02f, 0.06f};
  p->startSize = {0.16f, 0.32f};
  p->startLifetime = {0.25f, 0.45f};
  p->drag = 4;
  p->gravity = {0, 0.6f};
  p->spreadDegrees = 70;
  p->radius = 0.05f;
  p->sortingLayer = cfg.sortingLayer;
  p->orderInLayer = -4;
  dust.Add<RunSmoke>();
  return renderers;
}

void BuildBounds(Object& root, const FighterConfig& cfg) {
  Object& o = Child(root, "Bounds");
  auto* bounds = o.Add<OutOfBoundsHandler>();
  bounds->warningPercentage = cfg.warningPercentage;
  bounds->warning = Burst(o, "Warning", 4, eng::Palette::AccentYellow, 2, 0.2f, 60);
  bounds->wall = Burst(o, "Wall", 12, eng::Palette::UIText, 5, 0.25f, 120);
  bounds->burst = Burst(o, "Burst", 16, eng::Palette::EnemyOrange, 8, 0.3f);
  bounds->burstBig = Burst(o, "BurstBig", 8, eng::Palette::AccentYellow, 4, 0.6f);
  bounds->shieldWall = Burst(o, "ShieldWall", 12, eng::Palette::SkyDeep, 5, 0.25f, 120);
  bounds->shieldBurst = Burst(o, "ShieldBurst", 16, eng::Palette::PlayerBlue, 8, 0.3f);
  bounds->shieldBurstBig = Burst(o, "ShieldBurstBig", 8, eng::Palette::UIText, 4, 0.6f);
}

}  // namespace

bool FighterTemplates::Register() { return Register(FighterConfig::DefaultPath()); }

bool FighterTemplates::Register(const std::string& file) {
  FighterConfig::LoadResult r = FighterConfig::Load(file);
  if (!r.Ok()) {
    eng::Log::Error("Fighter: " + r.error);
    return false;
  }
  Register(r.config);
  return true;
}

void FighterTemplates::Register(const FighterConfig& cfg) {
  auto shared = std::make_shared<const FighterConfig>(cfg);
  eng::Templates::Register("Fighter", [shared](Object& root) { BuildFighter(root, *shared); });
  eng::Templates::Register("MovementControls", [shared](Object& root) { BuildControls(root, *shared); });
}

void FighterTemplates::BuildFighter(Object& root, const FighterConfig& cfg) {
  root.layer = cfg.layer;
  root.GetTransform().SetLocalScale({cfg.scale, cfg.scale, cfg.scale});

  auto* hub = root.Add<Player>();
  hub->sinceGroundedMultiplierWhenWallGrab = cfg.sinceGroundedMultiplierWhenWallGrab;
  hub->jumps = hub->currentJumps = cfg.jumps;
  hub->groundMask = cfg.groundMask;

  auto* col = root.Add<eng::BoxCollider2D>(cfg.bodySize);
  col->SetEdgeRadius(cfg.bodyEdgeRadius);
  // Moved by placement, yet it must hear about the static and kinematic ground it touches.
  col->kinematicContacts = true;

  auto* vel = root.Add<PlayerVelocity>();
  vel->mass = cfg.mass;
  vel->leanPerSpeed = cfg.leanPerSpeed;
  vel->leanDrag = cfg.leanDrag;
  vel->maxLean = cfg.leanMax;
  // Pushes are scaled by it; cards keep it at 1 / the fighter's size.
  root.Add<ForceMultiplier>();
  auto* move = root.Add<PlayerMovement>();
  move->force = cfg.force;
  move->airControl = cfg.airControl;
  move->extraDrag = cfg.extraDrag;
  move->extraAngularDrag = cfg.extraAngularDrag;
  move->wallGrabDrag = cfg.wallGrabDrag;
  move->editorMove = cfg.editorMove;
  auto* jump = root.Add<PlayerJump>();
  jump->upForce = cfg.upForce;
  jump->sideForce = cfg.sideForce;
  auto* gravity = root.Add<Gravity>();
  gravity->gravityForce = cfg.gravityForce;
  gravity->exponent = cfg.exponent;
  auto* collision = root.Add<PlayerCollision>();
  collision->mask = cfg.collisionMask;
  collision->slideMask = cfg.collisionSlideMask;
  collision->bounceTreshold = cfg.bounceTreshold;
  root.Add<CollisionChecker>();
  root.Add<PlayerFollowGround>();
  root.Add<HealthHandler>();
  root.Add<DamageOverTime>();
  root.Add<Block>();
  root.Add<StunHandler>();
  auto* holding = root.Add<Holding>();
  holding->force = cfg.holdingForce;
  holding->drag = cfg.holdingDrag;
  root.Add<CharacterStatModifiers>();
  // Present on every fighter, switched on by SetAI.
  root.Add<PlayerAI>()->SetEnabled(false);
  auto* tween = root.Add<eng::TweenPosition>();
  tween->duration = cfg.tweenDuration;
  tween->worldSpace = true;
  tween->SetEnabled(false);

  // The holder turns at the shoulder toward the aim; the hand sits along its forward axis, so the
  // hand sweeps round the shoulder as the aim turns.
  Object& holder = Child(root, "Holder", {0, cfg.handPos.y});
  holder.GetTransform().LookAlong({1, 0, 0}, {0, 0, 1});
  holder.Add<HoldingObject>()->holder = holding;
  Object& hand = Child(holder, "Hand");
  hand.GetTransform().SetLocalPosition({0, 0, std::abs(cfg.handPos.x)});
  hand.Add<HandPos>();
  auto* aim = root.Add<Aim>();
  aim->holdingObject = &holder;
  root.tag = "Player";
  hub->weaponList = WeaponTemplates::Names();
  BuildOffHand(root, *hub, cfg);
  eng::Transform* bodyNode = nullptr;
  eng::Transform* faceNode = nullptr;
  BuildBody(root, cfg, bodyNode, faceNode);
  // A push sets the torso reeling about the hips; a spring stands it up again.
  vel->leanNode = &bodyNode->GetObject();
  bodyNode->GetObject().Add<RotationHandler>()->torque = cfg.leanTorque;
  std::vector<eng::Ref<ArmRenderer>> arms = BuildArms(root, bodyNode->GetObject(), cfg);
  HealthBar& healthBar = HealthBar::Create(root, {cfg.healthBarPos.x, cfg.healthBarPos.y, 0});
  BlockRechargeUI* ring = root.GetInChildren<BlockRechargeUI>(true);
  healthBar.GetObject().Add<HealthBarPlacement>()->Configure(cfg, ring ? &ring->GetObject() : nullptr);
  Child(root, "Respawn").Add<RespawnEvent>();
  BuildBounds(root, cfg);
  std::vector<eng::Ref<LegRenderer>> legs = BuildLegs(root, cfg);
  hub->targetToShoot = &Child(root, "TargetToShoot", cfg.targetToShoot);

  // Tinted with the fighter's skin once it is dressed.
  hub->landParts.push_back(&ImpactSparks::MakeBurst(root, "LandDust", EffectLook::Shared().landPuff, 11));
  jump->jumpPart.push_back(Burst(root, "JumpDust", 8, eng::Palette::UIText, 3, 0.25f, 90));
  StickFigure& figure = StickFigure::Create(root, *bodyNode, faceNode, cfg);
  figure.arms = std::move(arms);
  figure.legs = std::move(legs);
}

void FighterTemplates::BuildControls(Object& root, const FighterConfig& cfg) {
  auto* controller = root.Add<MovementController>();
  controller->movementGo = &root;
  auto* input = root.Add<InputMovement>();

  auto button = [&](const char* name, const FighterConfig::Button& b, eng::SpriteShape shape) {
    Object& o = Child(root, name, b.position);
    auto* sprite = o.Add<eng::UISprite>(eng::Sprite::Generated(shape, true), eng::Palette::UIPanelLight);
    sprite->width = sprite->height = b.size;
    sprite->alpha = cfg.buttonAlpha;
    // Under the thumbs on any screen shape: each control keeps to the corner it is authored in.
    sprite->anchor = UiFactory::CornerOf(b.position);
    return o.Add<eng::UIButton>();
  };
  // Text marks rather than turned shapes: they read the same at any size and need no rotation.
  auto mark = [&](eng::UIButton& b, const std::string& text, float size) {
    auto* label = Child(b.GetObject(), "Label").Add<eng::UILabel>(text, size);
    label->SetOutlineWidth(2);
    // Inside the circle whatever the language's word: the square within it.
    const float side = b.GetObject().Get<eng::UISprite>()->width * 0.7f;
    label->SetFitBox({side, side});
    return label;
  };

  eng::UIButton* left = button("Left", cfg.left, eng::SpriteShape::Circle);
  mark(*left, "◀", cfg.left.size * 0.55f);
  // A release only stops the direction this button started, so rolling the thumb from one
  // arrow to the other keeps running.
  left->onPress.Add([input] { input->MoveLeft(); }, input);
  left->onRelease.Add(
      [input] {
        if (input->isLeftDown) input->StopMove();
      },
      input);

  eng::UIButton* right = button("Right", cfg.right, eng::SpriteShape::Circle);
  mark(*right, "▶", cfg.right.size * 0.55f);
  right->onPress.Add([input] { input->MoveRight(); }, input);
  right->onRelease.Add(
      [input] {
        if (input->isRightDown) input->StopMove();
      },
      input);

  eng::UIButton* jump = button("Jump", cfg.jump, eng::SpriteShape::Circle);
  mark(*jump, UiText::Get(TextId::ControlsJump), cfg.jump.size * 0.35f);
  jump->onPress.Add([input] { input->DoJump(); }, input);

  eng::UIButton* attack = button("Attack", cfg.attack, eng::SpriteShape::Circle);
  mark(*attack, UiText::Get(TextId::ControlsAttack), cfg.attack.size * 0.28f);
  attack->onPress.Add([input] { input->Attack(); }, input);
  attack->onRelease.Add([input] { input->EndAttack(); }, input);

  eng::UIButton* offHand = button("OffHand", cfg.offHand, eng::SpriteShape::Circle);
  for (int id = 0; id < static_cast<int>(Catalogue::Shared().offHandList.size()); ++id)
    controller->blockList.push_back(OffHandIcon(id));
  // The picture is shown at its own pixel size; its node's scale fits that into the button.
  Object& iconNode = Child(offHand->GetObject(), "Icon");
  const eng::Sprite first = controller->blockList.empty() ? eng::Sprite() : controller->blockList.front();
  const float native = first.NativeSize().x;
  const float fit = native > 0 ? cfg.offHand.size * 0.62f / native : 1.f;
  iconNode.GetTransform().SetLocalScale({fit, fit, 1});
  auto* icon = iconNode.Add<eng::UISprite>(first, eng::Color::White());
  icon->MakePixelPerfect();
  controller->blockImage = icon;
  offHand->onPress.Add([input] { input->UseOffHand(); }, input);
}

}  // namespace game
