// The attacks file and the object trees built from it: a blast with its flash, sparks and a
// ring the size of its reach; a turret that fires its ring and goes; shots of their own numbers.
#include "weapons/AttackTemplates.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "fighter/SegmentSlot.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AssetRoot.h"
#include "platform/core/JsonFields.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Palette.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "progression/Catalogue.h"
#include "weapons/Chase.h"
#include "weapons/DamageBox.h"
#include "weapons/DelayEvent.h"
#include "weapons/DestroyEvent.h"
#include "weapons/DontChangeMe.h"
#include "weapons/Explosion.h"
#include "weapons/FollowScale.h"
#include "weapons/FollowTransform.h"
#include "weapons/Gun.h"
#include "weapons/HomingSteer.h"
#include "weapons/ParticleTime.h"
#include "weapons/Populate.h"
#include "weapons/ProjectileHit.h"
#include "weapons/RemoveAfterSeconds.h"
#include "weapons/RotatingShooter.h"
#include "weapons/ScaleEvent.h"
#include "weapons/SetScaleFromSizeAndExtraSize.h"
#include "weapons/ShootPos.h"
#include "weapons/SpawnObjects.h"
#include "weapons/SpawnedAttack.h"
#include "weapons/Unparent.h"
#include "weapons/UnparentOnHit.h"
#include "weapons/WeaponTemplates.h"

namespace game {

namespace {

using eng::Object;
using nlohmann::json;

// Given to the roots of explosions, aftershocks and turrets. Mines take Explosion::kIgnoredLayer
// instead, and BuildSmoke, BuildSeeker and BuildShot set no layer themselves.
constexpr int kAttackLayer = 10;
constexpr int kEffectSortingLayer = 12;

// Leaves `out` untouched unless the whole array passes, so a caller's default survives a missing
// or refused colour. Three values give a solid colour: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
bool Colour(eng::JsonFields& r, const char* field, eng::Color& out) {
  const json* v = r.Find(field);
  if (!v) return false;
  if (!v->is_array() || (v->size() != 3 && v->size() != 4) ||
      !std::all_of(v->begin(), v->end(), [](const json& n) { return n.is_number() && n >= 0 && n <= 1; }))
    return r.Fail(field, "expected [r, g, b] or [r, g, b, a] with values from 0 to 1");
  out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), v->size() == 4 ? (*v)[3].get<float>() : 1};
  return true;
}

// The range test comes after the read, so `out` already holds the refused value when this fails.
// Callers must go by the reader's error, not by the field. Zero is refused too.
bool Positive(eng::JsonFields& r, const char* field, float& out) {
  if (!r.Number(field, out)) return false;
  return out > 0 || r.Fail(field, "expected a number above 0");
}

// The match is exact, including case, and `out` changes on a match alone. The names are gathered
// on the way so that a miss can list them: "saw" for a mine's box reports that "Saw", "Thorn" or
// "Authored" was expected.
template <typename E>
bool Choice(eng::JsonFields& r, const char* field, E& out, std::initializer_list<std::pair<const char*, E>> names) {
  std::string s;
  if (!r.String(field, s)) return false;
  std::string all;
  for (const auto& [name, value] : names) {
    if (s == name) {
      out = value;
      return true;
    }
    all += std::string(all.empty() ? "" : ", ") + "\"" + name + "\"";
  }
  return r.Fail(field, "expected one of " + all + ", found \"" + s + "\"");
}

// Reads the fields common to all kinds, then those of the record's own kind. Expects a freshly
// made record: absent optional fields keep the value already there, and spawns are appended to the
// list rather than replacing it.
void ReadRecord(eng::JsonFields& r, AttackRecord& a) {
  r.NonEmptyString("name", a.name);
  using K = AttackRecord::Kind;
  Choice(r, "kind", a.kind,
         {{"Explosion", K::Explosion},
          {"Turret", K::Turret},
          {"Mine", K::Mine},
          {"Aftershock", K::Aftershock},
          {"Smoke", K::Smoke},
          {"Seeker", K::Seeker},
          {"Shot", K::Shot}});
  Colour(r, "color", a.color);
  if (r.Optional("lifetime")) Positive(r, "lifetime", a.lifetime);
  // With a bad kind, `a.kind` still holds its default, and the switch would go on to ask for the
  // fields of a kind the author never chose.
  if (!r.Ok()) return;
  switch (a.kind) {
    case K::Explosion:
      r.Number("damage", a.damage);
      Positive(r, "range", a.range);
      r.Number("force", a.force);
      if (r.Optional("gunBlock")) r.Bool("gunBlock", a.gunBlock);
      if (r.Optional("ignoreTeam")) r.Bool("ignoreTeam", a.ignoreTeam);
      if (r.Optional("staticRangeMultiplier")) r.Bool("staticRangeMultiplier", a.staticRangeMultiplier);
      if (r.Optional("bigAt")) Positive(r, "bigAt", a.bigAt);
      break;
    case K::Turret:
      r.NonEmptyString("projectile", a.projectile);
      // The lower bound matters to BuildTurret, which divides the full circle by this count. The
      // upper one also caps the barrels, since one is placed for each bullet.
      r.Int("bulletsToFire", a.bulletsToFire, 1, 64);
      Positive(r, "attackSpeed", a.attackSpeed);
      // Shots that keep their own numbers need none.
      if (r.Optional("damage")) r.Number("damage", a.damage);
      // The delay is optional for a turret but required for an aftershock, so the turret's own
      // default is set here, before an authored value can override it.
      a.delay = 0.05f;
      if (r.Optional("delay")) Positive(r, "delay", a.delay);
      break;
    case K::Mine:
      // These numbers are cast straight to DamageBox::Kind in BuildMine, so they must stay in step
      // with that enum. Damage is read for "Authored" alone; the other two leave the record's
      // default in place.
      Choice(r, "box", a.boxKind, {{"Saw", 0}, {"Thorn", 1}, {"Authored", 2}});
      if (a.boxKind == 2) r.Number("damage", a.damage);
      Positive(r, "size", a.size);
      r.Number("force", a.force);
      if (r.Optional("puff")) r.NonEmptyString("puff", a.puff);
      break;
    case K::Aftershock: {
      Positive(r, "delay", a.delay);
      const json* list = r.Find("spawns");
      // Every entry's type is checked before the first is copied, so the get<std::string>() below
      // cannot throw halfway through the list. A null list takes neither branch and leaves spawns
      // empty.
      if (list && (!list->is_array() || list->empty() ||
                   !std::all_of(list->begin(), list->end(), [](const json& n) { return n.is_string(); })))
        r.Fail("spawns", "expected a non-empty array of template names");
      else if (list)
        for (const json& n : *list) a.spawns.push_back(n.get<std::string>());
      break;
    }
    case K::Smoke:
      break;
    case K::Seeker:
      Positive(r, "turnRate", a.turnRate);
      break;
    case K::Shot:
      r.Number("damage", a.damage, 0, 1000);
      r.Number("force", a.force, 0, 10000);
      r.Number("speed", a.speed, 0.1, 200);
      r.Number("gravity", a.gravity, -200, 200);
      r.Number("size", a.size, 0, 1);
      r.Vec2("look", a.look, {0.01f, 0.01f}, {2, 2});
      if (r.Optional("trail")) r.Number("trail", a.trail, 0, 1);
      break;
  }
  // Has to come after the switch, once the kind's own fields have been asked for. A field that
  // belongs to another kind, such as "bigAt" on a Smoke, is then left over and counts as a fault.
  r.NoOtherFields();
}

// Puts a generated shape on the object, always on the effects' sorting layer; `order` ranks the
// shapes of one attack among themselves.
eng::SpriteRenderer* Shape(Object& o, eng::SpriteShape shape, eng::Color c, eng::Vec2 size, int order) {
  auto* sr = o.Add<eng::SpriteRenderer>(eng::Sprite::Generated(shape, false), c, size);
  sr->sortingLayer = kEffectSortingLayer;
  sr->orderInLayer = order;
  return sr;
}

Object& Child(Object& parent, const char* name) { return parent.GetWorld().CreateObject(name, &parent.GetTransform()); }

// Shrinks away after `after` seconds.
void FadeOut(Object& o, float after) {
  auto* r = o.Add<RemoveAfterSeconds>();
  r->seconds = after;
  r->shrink = true;
}

// Declared ahead because BuildExplosion uses it before its definition.
eng::ParticleEffect* Sparks(Object& parent, const AttackRecord& a, int count, float speed);

// Everything seen is sized from the authored range, so changing the range in the data changes the
// look along with the reach. The ring, flash and core have their own short timers, apart from the
// root's lifetime.
void BuildExplosion(Object& root, const AttackRecord& a) {
  root.layer = kAttackLayer;
  auto* e = root.Add<Explosion>();
  e->damage = a.damage;
  e->range = a.range;
  e->force = a.force;
  e->gunBlock = a.gunBlock;
  e->ignoreTeam = a.ignoreTeam;
  e->staticRangeMultiplier = a.staticRangeMultiplier;
  auto* bang = root.Add<eng::AudioSource>();
  bang->clip = eng::AudioClip::Load(eng::AssetRoot::Resolve("sounds/explosion.wav"));
  e->audioSource = bang;
  // The whole game runs on this machine: blasts push fighters.
  e->locallySimulated = true;
  root.Add<RemoveAfterSeconds>()->seconds = a.lifetime;
  // The range is a radius while shapes take full widths. A range of 3 gives a ring 6 wide, a flash
  // of 4.8 and a core of 1.8, and sparks that start at up to 15.
  const float d = a.range * 2;
  // The ring shows how far the blast reached; the flash and sparks sell the bang.
  Object& ring = Child(root, "Radius");
  Shape(ring, eng::SpriteShape::Ring, a.color.WithAlpha(0.55f), {d, d}, 1);
  FadeOut(ring, 0.15f);
  Object& flash = Child(root, "Flash");
  Shape(flash, eng::SpriteShape::SoftDot, eng::Color::White().WithAlpha(0.9f), {d * 0.8f, d * 0.8f}, 2);
  FadeOut(flash, 0.02f);
  // See-through, so a fighter caught in the middle of the blast (and its damage number) still shows.
  Object& core = Child(root, "Core");
  Shape(core, eng::SpriteShape::Circle, a.color.WithAlpha(0.55f), {d * 0.3f, d * 0.3f}, 3);
  FadeOut(core, 0.05f);
  Sparks(root, a, 18, a.range * 5);
  if (a.bigAt > 0) {
    // A blast grown big by a heavy shot throws a second, wider burst.
    auto* big = Sparks(root, a, 24, a.range * 8);
    // Without this the wide burst would go off with the ordinary one on every blast; it is left to
    // the ScaleEvent below to play it.
    big->playOnEnable = false;
    auto* scale = root.Add<ScaleEvent>();
    scale->events.resize(1);
    scale->events[0].threshold = a.bigAt;
    scale->events[0].scaleEvent.Add([big] { big->Play(); }, big);
  }
}

// Makes a single burst on a child object and returns the effect so that the caller can hold it
// back, as the mine and the big blast do. Start speeds run from 40% of `speed` to all of it: 15
// gives 6 to 15.
eng::ParticleEffect* Sparks(Object& parent, const AttackRecord& a, int count, float speed) {
  Object& o = Child(parent, "Sparks");
  auto* sparks = o.Add<eng::ParticleEffect>();
  sparks->bursts = {{0, count}};
  sparks->duration = 0.2f;
  // The cap follows the burst with six to spare, so a larger count is not cut short: 18 sparks
  // give a cap of 24.
  sparks->maxParticles = count + 6;
  sparks->startColor = {a.color, eng::Color{1, 0.95f, 0.6f}};
  sparks->startSpeed = {speed * 0.4f, speed};
  sparks->startSize = {0.12f, 0.3f};
  sparks->startLifetime = {0.2f, 0.45f};
  sparks->drag = 4;
  sparks->sortingLayer = kEffectSortingLayer;
  // Sparks slow down with the game's slow motion.
  o.Add<ParticleTime>();
  return sparks;
}

// A mine ends in one of two ways. Without a puff it shrinks away after its lifetime; with one, a
// timer of the same length spawns the puff and removes the mine. The early return keeps the two
// timers from both being added.
void BuildMine(Object& root, const AttackRecord& a) {
  // Fighters walk through it and feel it; shots and blasts ignore it.
  root.layer = Explosion::kIgnoredLayer;
  // The size is the trigger's radius, and the triangles are drawn at twice that: a size of 0.5
  // gives spikes 1 wide and an outline of 1.08, whose excess shows as a rim.
  root.Add<eng::CircleCollider2D>(a.size)->SetIsTrigger(true);
  auto* box = root.Add<DamageBox>();
  box->kind = static_cast<DamageBox::Kind>(a.boxKind);
  box->damage = a.damage;
  box->force = a.force;
  box->awayFromMe = true;
  box->shake = 0.5f;
  const float d = a.size * 2;
  Shape(Child(root, "Outline"), eng::SpriteShape::Triangle, eng::Palette::Outline, {d + 0.08f, d + 0.08f}, 0);
  Shape(Child(root, "Spikes"), eng::SpriteShape::Triangle, a.color, {d, d}, 1);
  auto* hurt = Sparks(root, a, 8, 4);
  // Held back at the start because these sparks belong to a hit; the damage box gets them as its
  // dmgPart.
  hurt->playOnEnable = false;
  box->dmgPart = hurt;
  if (a.puff.empty()) {
    auto* life = root.Add<RemoveAfterSeconds>();
    life->seconds = a.lifetime;
    life->shrink = true;
    return;
  }
  // At the end of its life it bursts: the burst replaces it. (Hung on its own timer rather than
  // on its destruction, which a change of map also causes.)
  auto* burst = root.Add<SpawnObjects>();
  burst->objectToSpawn = {a.puff};
  burst->destroyObject = true;
  auto* end = root.Add<DelayEvent>();
  end->time = a.lifetime;
  end->autoStart = true;
  end->delayedEvent.Add([burst] { burst->Spawn(); }, burst);
}

// Pairs a timer with a spawner, like a mine with a puff, but the time comes from `delay` rather
// than `lifetime`, and the list may name several templates.
void BuildAftershock(Object& root, const AttackRecord& a) {
  root.layer = kAttackLayer;
  // GetOrAdd, not Add: a root that already carries a SpawnedAttack keeps that one instead of
  // getting a second.
  root.GetOrAdd<SpawnedAttack>();
  auto* spawn = root.Add<SpawnObjects>();
  spawn->objectToSpawn = a.spawns;
  spawn->inheritScale = true;
  spawn->destroyObject = true;
  auto* delay = root.Add<DelayEvent>();
  delay->time = a.delay;
  delay->autoStart = true;
  delay->delayedEvent.Add([spawn] { spawn->Spawn(); }, spawn);
  // A glow that swells until the aftershock.
  Object& glow = Child(root, "Glow");
  Shape(glow, eng::SpriteShape::SoftDot, a.color.WithAlpha(0.6f), {0.6f, 0.6f}, 1);
  glow.Add<SetScaleFromSizeAndExtraSize>()->sizeMultiplier = 2;
}

void BuildSmoke(Object& root, const AttackRecord& a) {
  auto* smoke = root.Add<eng::ParticleEffect>();
  smoke->looping = true;
  smoke->rateOverTime = 40;
  // Leaves ample room: 40 puffs a second living at most 0.6 s make about 24 at once. A much higher
  // rate or longer life would need a higher cap.
  smoke->maxParticles = 60;
  smoke->startColor = {a.color, a.color.WithAlpha(0.4f)};
  smoke->startSpeed = {0.1f, 0.5f};
  smoke->startSize = {0.15f, 0.35f};
  smoke->startLifetime = {0.3f, 0.6f};
  // One below the other effects, so smoke stays behind flashes, rings and sparks.
  smoke->sortingLayer = kEffectSortingLayer - 1;
  root.Add<ParticleTime>();
  // Follows the shell, and once the shell is gone stops smoking and goes when its puffs have faded.
  auto* leave = root.Add<Unparent>();
  leave->follow = true;
  // The same wait is used for both ways of leaving the shell. Puffs live up to 0.6 s, so a shorter
  // lifetime would remove the object while some still show.
  leave->destroyDelay = a.lifetime;
  auto* landed = root.Add<UnparentOnHit>();
  landed->destroyAfterSeconds = a.lifetime;
  landed->unparentEvent.Add([smoke] { smoke->Stop(); }, smoke);
}

// Chase decides when there is something to home on, and its two events switch the steering and the
// glow together. Both start off, so the shot flies straight until the first turnOnEvent.
void BuildSeeker(Object& root, const AttackRecord& a) {
  auto* chase = root.Add<Chase>();
  auto* steer = root.Add<HomingSteer>();
  steer->turnRate = a.turnRate;
  steer->chase = chase;
  steer->SetEnabled(false);
  // A glow on the shot while it homes.
  Object& glow = Child(root, "Glow");
  Shape(glow, eng::SpriteShape::SoftDot, a.color, {0.5f, 0.5f}, 0);
  glow.SetActive(false);
  // Held as a Ref and looked up again inside the events, because the glow is a separate object
  // that may be gone by the time they fire. The lambdas then still switch the steering.
  eng::Ref<Object> g = &glow;
  chase->turnOnEvent.Add(
      [steer, g] {
        steer->SetEnabled(true);
        if (Object* o = g.Get()) o->SetActive(true);
      },
      steer);
  chase->turnOffEvent.Add(
      [steer, g] {
        steer->SetEnabled(false);
        if (Object* o = g.Get()) o->SetActive(false);
      },
      steer);
}

// The gun and its shooter sit on the "Turret" child, which turns while firing; the ring, hub and
// barrels hang elsewhere under the root and so stay still. Firing starts when the DelayEvent at
// the end calls Attack.
void BuildTurret(Object& root, const AttackRecord& a) {
  root.layer = kAttackLayer;
  root.GetOrAdd<SpawnedAttack>();
  // Whoever places it says whom it rides with (FollowTransform, FollowScale) and what its going
  // ends (DestroyEvent); placed by nobody, it stays where it is.
  root.Add<FollowTransform>();
  root.Add<FollowScale>();
  root.Add<DestroyEvent>();
  Object& turret = Child(root, "Turret");
  // As on a held gun, the muzzle faces along the gun's up axis, which the shooter turns round.
  Object& muzzle = Child(turret, "ShootPos");
  muzzle.GetTransform().SetLocalRotation(eng::Quat::LookRotation({0, 1, 0}, {0, 0, 1}));
  muzzle.Add<ShootPos>();
  auto* gun = turret.Add<Gun>();
  gun->projectiles = {ProjectilesToSpawn{a.projectile, 1}};
  gun->attackSpeed = a.attackSpeed;
  gun->damage = a.damage;
  gun->numberOfProjectiles = 1;
  gun->spread = 0;
  auto* shooter = turret.Add<RotatingShooter>();
  // The same count places the barrels below, so there is one barrel for each shot of the ring.
  shooter->bulletsToFire = shooter->currentBulletsToFire = a.bulletsToFire;
  Shape(root, eng::SpriteShape::Ring, a.color, {0.6f, 0.6f}, 1);
  Shape(Child(root, "Hub"), eng::SpriteShape::Circle, a.color.WithAlpha(0.6f), {0.3f, 0.3f}, 2);
  // One barrel along each line of its ring, in its owner's colour, so the ring is seen to be whose
  // and where it will fire before it does.
  Object& barrels = Child(root, "Barrels");
  auto* row = barrels.Add<Populate>();
  // This name is registered by AttackTemplates::Register together with the turret's own. A turret
  // built without that step would have no barrel template to copy.
  row->target = a.BarrelTemplateName();
  row->includeTargetInList = false;
  row->times = a.bulletsToFire;
  // Called here and not left for later, since the loop below needs the list already filled.
  row->DoPopulate();
  for (size_t i = 0; i < row->list.size(); ++i) {
    Object* b = row->list[i].Get();
    // A missing barrel leaves a gap; the others keep their places, because the angle comes from
    // the index.
    if (!b) continue;
    // Equal steps round the circle: with 8 bullets, barrel 2 stands at 90 degrees. The turn is
    // applied to the offset as well as the rotation, so each barrel lies 0.36 from the centre with
    // its long axis pointing outward.
    const eng::Quat turn = eng::Quat::Euler(0, 0, 360.f * static_cast<float>(i) / static_cast<float>(a.bulletsToFire));
    b->GetTransform().SetLocalRotation(turn);
    b->GetTransform().SetLocalPosition(turn * eng::Vec3{0, 0.36f, 0});
  }
  barrels.Add<SegmentSlot>();
  auto* delay = turret.Add<DelayEvent>();
  delay->time = a.delay;
  delay->autoStart = true;
  delay->delayedEvent.Add([shooter] { shooter->Attack(); }, shooter);
}

// A barrel of a turret: a short stub, long along its up axis, set on the hub's rim by the turret.
void BuildBarrel(Object& root) { Shape(root, eng::SpriteShape::RoundedBox, eng::Color::White(), {0.09f, 0.2f}, 0); }

// A shot with its numbers authored here: DontChangeMe keeps the firing gun's stats out of it.
void BuildShot(Object& root, const AttackRecord& a) {
  // A weapon record serves here as a carrier for the shot's numbers, so that authored shots are
  // built by the same code as gun projectiles. Fields not set below keep the record's defaults.
  WeaponRecord w;
  w.name = a.name;
  w.projectile.speed = a.speed;
  w.projectile.gravity = a.gravity;
  w.projectile.force = a.force;
  w.projectile.size = a.size;
  w.projectile.lifetime = a.lifetime;
  w.projectile.look = a.look;
  w.projectile.color = a.color;
  w.projectile.trail = a.trail;
  WeaponTemplates::BuildProjectile(root, w);
  // Damage is not among the numbers handed over in the weapon record, so it is set on the finished
  // projectile. This has to follow BuildProjectile, which makes the component.
  if (auto* hit = root.Get<ProjectileHit>()) {
    hit->damage = a.damage;
    hit->hasControl = true;
  }
  Child(root, "KeepStats").Add<DontChangeMe>();
}

}  // namespace

std::string AttackTemplates::DefaultPath() { return Catalogue::AssetDir() + "/catalogue/attacks.json"; }

// Reads an optional list of spawn entries for another record's reader. An absent field is no
// fault. Good entries are appended as they are read, so when the third entry is bad `out` already
// holds the first two; a caller must discard it on false.
bool AttackTemplates::ReadSpawns(eng::JsonFields& r, const char* field, std::vector<ObjectsToSpawn>& out) {
  const json* list = r.Optional(field);
  if (!list) return r.Ok();
  if (!list->is_array()) return r.Fail(field, "expected an array of spawn entries");
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string where = std::string(field) + "[" + std::to_string(i) + "]";
    if (!(*list)[i].is_object()) return r.Fail(where, "expected an object");
    // The entry's reader shares the outer reader's error, so a fault inside an entry also fails
    // the record around it. The path is extended too: the second entry of "spawns" is reported
    // under "spawns[1]".
    eng::JsonFields e((*list)[i], r.Inside(where), r.Error());
    ObjectsToSpawn o;
    if (e.Optional("effect")) e.NonEmptyString("effect", o.effect);
    if (e.Optional("AddToProjectile")) e.NonEmptyString("AddToProjectile", o.AddToProjectile);
    // Asked only while the entry is still good, so a badly typed "effect" is reported as such and
    // not as missing.
    if (e.Ok() && o.effect.empty() && o.AddToProjectile.empty())
      return e.Fail("effect", "missing (an entry spawns an effect, rides on the shot, or both)");
    using D = ObjectsToSpawn::Direction;
    using S = ObjectsToSpawn::SpawnOn;
    // From here on the fields are optional, and those left out keep the defaults of
    // ObjectsToSpawn.
    if (e.Optional("direction"))
      Choice(e, "direction", o.direction, {{"forward", D::forward}, {"normal", D::normal}, {"identity", D::identity}});
    if (e.Optional("spawnOn"))
      Choice(e, "spawnOn", o.spawnOn, {{"all", S::all}, {"player", S::player}, {"notPlayer", S::notPlayer}});
    if (e.Optional("spawnAsChild")) e.Bool("spawnAsChild", o.spawnAsChild);
    if (e.Optional("numberOfSpawns")) e.Int("numberOfSpawns", o.numberOfSpawns, 1, 20);
    if (e.Optional("normalOffset")) e.Number("normalOffset", o.normalOffset);
    if (e.Optional("stickToBigTargets")) e.Bool("stickToBigTargets", o.stickToBigTargets);
    if (e.Optional("stickToAllTargets")) e.Bool("stickToAllTargets", o.stickToAllTargets);
    if (e.Optional("zeroZ")) e.Bool("zeroZ", o.zeroZ);
    if (e.Optional("scaleStacks")) e.Bool("scaleStacks", o.scaleStacks);
    if (e.Optional("scaleStackM")) e.Number("scaleStackM", o.scaleStackM);
    if (e.Optional("scaleFromDamage")) e.Number("scaleFromDamage", o.scaleFromDamage);
    e.NoOtherFields();
    // Checked before the push, so a half-read entry never reaches the list.
    if (!e.Ok()) return false;
    out.push_back(std::move(o));
  }
  return true;
}

// All or nothing: reading stops at the first fault, and the result then carries the error and no
// records. An empty array is accepted and gives an empty list.
AttackTemplates::LoadResult AttackTemplates::Load(const std::string& file) {
  LoadResult result;
  json list;
  result.error = eng::ParseFile(file, list);
  if (!result.Ok()) return result;
  if (!list.is_array()) {
    result.error = file + ": expected an array of attacks";
    return result;
  }
  for (size_t i = 0; i < list.size() && result.Ok(); ++i) {
    if (!list[i].is_object()) {
      result.error = file + ": [" + std::to_string(i) + "]: expected an object";
      break;
    }
    // The reader writes its faults into result.error, which is why result.Ok() below tells whether
    // the record passed. The prefix places the fault: a bad name in the third record is reported
    // at "[2].name".
    eng::JsonFields r(list[i], file + ": [" + std::to_string(i) + "].", result.error);
    AttackRecord a;
    ReadRecord(r, a);
    // Names are the keys the templates are registered under, so two records may not share one. The
    // Ok() test keeps this from running on a record that has already failed.
    for (const AttackRecord& other : result.records)
      if (result.Ok() && other.name == a.name) r.Fail("name", "\"" + a.name + "\" is used twice");
    if (result.Ok()) result.records.push_back(std::move(a));
  }
  // Drops the records read before the fault, so that a caller cannot register part of a file.
  if (!result.Ok()) result.records.clear();
  return result;
}

// A bad file is logged and registers nothing from it; the caller learns of it from the false
// return alone.
bool AttackTemplates::Register() {
  LoadResult r = Load(DefaultPath());
  if (!r.Ok()) {
    eng::Log::Error("Attacks: " + r.error);
    return false;
  }
  Register(r.records);
  return true;
}

// There is no default case, so a new kind needs a case here as well as its name and its fields in
// ReadRecord; otherwise it would build an empty object.
void AttackTemplates::Build(Object& root, const AttackRecord& a) {
  switch (a.kind) {
    case AttackRecord::Kind::Explosion:
      BuildExplosion(root, a);
      break;
    case AttackRecord::Kind::Turret:
      BuildTurret(root, a);
      break;
    case AttackRecord::Kind::Mine:
      BuildMine(root, a);
      break;
    case AttackRecord::Kind::Aftershock:
      BuildAftershock(root, a);
      break;
    case AttackRecord::Kind::Smoke:
      BuildSmoke(root, a);
      break;
    case AttackRecord::Kind::Seeker:
      BuildSeeker(root, a);
      break;
    case AttackRecord::Kind::Shot:
      BuildShot(root, a);
      break;
  }
}

void AttackTemplates::Register(const std::vector<AttackRecord>& records) {
  for (const AttackRecord& a : records) {
    // The record is captured by copy because the template is built long after this call, when the
    // caller's vector may be gone. Capturing it by reference would leave the template reading
    // freed memory.
    eng::Templates::Register(a.name, [a](Object& root) { Build(root, a); });
    // BuildTurret asks for the barrel by this name, so it is registered alongside; the other kinds
    // have no barrels.
    if (a.kind == AttackRecord::Kind::Turret) eng::Templates::Register(a.BarrelTemplateName(), BuildBarrel);
  }
}

}  // namespace game
