// The weapons file: reading and checking each record, and building the gun and projectile
// object trees from it.
#include "weapons/WeaponTemplates.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "feel/EffectLook.h"
#include "fighter/Holdable.h"
#include "fighter/RightLeftMirrorSpring.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AssetRoot.h"
#include "platform/core/JsonFields.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/Palette.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "progression/Catalogue.h"
#include "weapons/AttackTemplates.h"
#include "weapons/BulletHitSound.h"
#include "weapons/GunAmmo.h"
#include "weapons/GunFields.h"
#include "weapons/MoveTransform.h"
#include "weapons/MoveTransformGravity.h"
#include "weapons/OffHandGuns.h"
#include "weapons/ProjectileCollision.h"
#include "weapons/ProjectileHit.h"
#include "weapons/ProjectileInit.h"
#include "weapons/RayCastTrail.h"
#include "weapons/RayHitDrill.h"
#include "weapons/RemoveAfterSeconds.h"
#include "weapons/ScaleTrailFromDamage.h"
#include "weapons/ShootPos.h"
#include "weapons/SpawnedAttack.h"

namespace game {

namespace {

using eng::Object;
using nlohmann::json;

// The first three are object layers, also turned into bits for the projectile sweep's masks. The
// last two are sorting layers for drawing and have nothing to do with physics, although two of the
// numbers are the same.
constexpr int kArenaLayer = 8;
constexpr int kFighterLayer = 9;
constexpr int kAttackLayer = 10;
constexpr int kGunSortingLayer = 10;
constexpr int kShotSortingLayer = 11;

class Reader : public eng::JsonFields {
 public:
  using JsonFields::JsonFields;

  bool OptionalNumber(const char* field, float& out, double min, double max) {
    // An absent field passes and leaves out at its default; a present one must be a number in
    // range.
    return !Optional(field) || Number(field, out, min, max);
  }
  // [r, g, b] or [r, g, b, a], each from 0 to 1.
  bool Colour(const char* field, eng::Color& out) {
    const json* v = Find(field);
    if (!v) return false;
    if (!v->is_array() || (v->size() != 3 && v->size() != 4) ||
        !std::all_of(v->begin(), v->end(), [](const json& n) { return n.is_number() && n >= 0 && n <= 1; }))
      return Fail(field, "expected [r, g, b] or [r, g, b, a] with values from 0 to 1");
    // Three values mean an opaque colour, with alpha 1.
    out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), v->size() == 4 ? (*v)[3].get<float>() : 1};
    return true;
  }
  // Width and length of a drawn part, in metres.
  bool Size(const char* field, eng::Vec2& out, float max) { return Vec2(field, out, {0.01f, 0.01f}, {max, max}); }
};

void ReadMagazine(Reader& r, WeaponRecord::Magazine& m) {
  // The icon row shows every round.
  r.Int("maxAmmo", m.maxAmmo, 1, 90);
  r.Positive("reloadTime", m.reloadTime, 10);
  // Stays last: a newly supported field has to be read before this call.
  r.NoOtherFields();
}

// The projectile's numbers reach the sweep and the trading shots' bodies: kept to what an arena
// a few tens of metres wide can hold.
void ReadProjectile(Reader& r, WeaponRecord::Projectile& p) {
  r.Positive("speed", p.speed, 200);
  r.Number("gravity", p.gravity, -200, 200);
  r.Number("force", p.force, 0, 10000);
  // A size of 0 is allowed: RayCastTrail then sweeps for fighters with a thin ray instead of a
  // circle.
  r.Number("size", p.size, 0, 1);
  r.Positive("lifetime", p.lifetime, 10);
  r.Size("look", p.look, 2);
  r.Colour("color", p.color);
  // Leaving trail out keeps its default width of 0.08, so a shot without a trail needs an explicit
  // 0. The drill and extraGravity fields default to 0, which builds no such part.
  r.OptionalNumber("trail", p.trail, 0, 1);
  r.OptionalNumber("drill", p.drill, 0, 50);
  r.OptionalNumber("extraGravity", p.extraGravity, 0, 200);
  if (r.Optional("collision")) r.Bool("collision", p.collision);
  r.NoOtherFields();
}

void ReadLook(Reader& r, WeaponRecord::Look& l) {
  r.Size("body", l.body, 2);
  r.Size("barrel", l.barrel, 2);
  r.Int("barrels", l.barrels, 1, 4);
  r.Colour("color", l.color);
  r.Colour("accent", l.accent);
  r.NoOtherFields();
}

// Goes on through the remaining sections after a bad field and gives its verdict once, at the end.
// The caller must discard w when this returns false, since it may be half filled.
bool ReadGun(Reader& g, WeaponRecord& w) {
  std::string type;
  if (g.String("shootType", type)) {
    if (type == "None")
      w.shootType = ShootType::None;
    else if (type == "Straight")
      w.shootType = ShootType::Straight;
    else if (type == "Curve")
      w.shootType = ShootType::Curve;
    else
      g.Fail("shootType", "expected \"None\", \"Straight\" or \"Curve\", found \"" + type + "\"");
  }
  GunFields::Read(g, GunFields::File::Weapons, w.stats);
  // Left out, the colour stays the record's default black.
  if (g.Optional("projectileColor")) g.Colour("projectileColor", w.projectileColor);
  AttackTemplates::ReadSpawns(g, "objectsToSpawn", w.objectsToSpawn);
  g.NonEmptyString("shotSound", w.shotSound);
  g.NonEmptyString("reloadSound", w.reloadSound);
  auto nested = [&](const char* field, auto read) {
    const json* v = g.Find(field);
    if (!v) return;
    if (!v->is_object()) {
      g.Fail(field, "expected an object");
      return;
    }
    // The inner reader shares the outer one's error text, so a failure inside a section also makes
    // g.Ok() false at the end. Inside gives it the section's path for its messages.
    Reader inner(*v, g.Inside(field), g.Error());
    read(inner);
  };
  nested("magazine", [&](Reader& r) { ReadMagazine(r, w.magazine); });
  nested("projectile", [&](Reader& r) { ReadProjectile(r, w.projectile); });
  nested("look", [&](Reader& r) { ReadLook(r, w.look); });
  g.NoOtherFields();
  return g.Ok();
}

// --- building

eng::SpriteRenderer* Shape(Object& o, eng::SpriteShape shape, eng::Color c, eng::Vec2 size, int layer, int order) {
  // Returns the renderer so that a caller can hand it on, as the gun's stripe does to its mirror.
  auto* sr = o.Add<eng::SpriteRenderer>(eng::Sprite::Generated(shape, false), c, size);
  sr->sortingLayer = layer;
  sr->orderInLayer = order;
  return sr;
}

Object& Child(Object& parent, const char* name, eng::Vec3 local = {}) {
  Object& o = parent.GetWorld().CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(local);
  return o;
}

// A projectile faces along its flight with the depth axis as its up; its pictures lie in the play
// plane with their x along the flight.
const eng::Quat kFlatOnFlight = eng::Quat::LookRotation({0, 1, 0}, {1, 0, 0});

// Movement, sweep, hit handling, lifetime and trail sit on the root, while the picture, drill,
// pull and collision circle are children. RayHitDrill finds the mover and the hit handler by
// searching upwards, so the drill must stay below this root.
void BuildProjectileTree(Object& root, const WeaponRecord& w) {
  const WeaponRecord::Projectile& p = w.projectile;
  root.layer = kAttackLayer;
  auto* move = root.Add<MoveTransform>();
  // The launch speed lies along local z, the axis that the gun's muzzle node turns along the
  // barrel.
  move->localForce = {0, 0, p.speed};
  move->gravity = p.gravity;
  auto* trail = root.Add<RayCastTrail>();
  // The thin ray meets walls and other shots' collision circles. Fighters are left to the circle
  // sweep, whose hits RayCastTrail prefers over those of the ray.
  trail->mask = eng::LayerBit(kArenaLayer) | eng::LayerBit(kAttackLayer);
  trail->ignoreWallsMask = eng::LayerBit(kAttackLayer);
  trail->playerMask = eng::LayerBit(kFighterLayer);
  trail->size = p.size;
  auto* hit = root.Add<ProjectileHit>();
  hit->force = p.force;
  // Just a template name here; Register sets up the builder under the same constant.
  hit->soundHitTemplate = WeaponTemplates::kHitSound;
  hit->hitCharacterFx = true;
  root.Add<ProjectileInit>();
  root.Add<SpawnedAttack>();
  root.Add<RemoveAfterSeconds>()->seconds = p.lifetime;

  Object& visual = Child(root, "Visual");
  visual.GetTransform().SetLocalRotation(kFlatOnFlight);
  // 0.05 larger in both directions and drawn one order lower, so a 0.3 by 0.1 shot shows a rim of
  // 0.025 on each side. SpawnedAttack::SetColor skips this child by its name.
  Shape(Child(visual, "Outline"), eng::SpriteShape::Capsule, eng::Palette::Outline,
        {p.look.x + 0.05f, p.look.y + 0.05f}, kShotSortingLayer, 0);
  Shape(visual, eng::SpriteShape::Capsule, p.color, p.look, kShotSortingLayer, 1);
  if (p.trail > 0) {
    auto* t = root.Add<eng::TrailRenderer>();
    t->time = 0.12f;
    // This width and the time above are the base values that ScaleTrailFromDamage stores at start
    // and multiplies.
    t->widthMultiplier = p.trail;
    t->startColor = p.color.WithAlpha(0.8f);
    t->endColor = p.color.WithAlpha(0);
    t->minVertexDistance = 0.05f;
    t->sortingLayer = kShotSortingLayer;
    // Harder shots leave wider, longer trails.
    root.Add<ScaleTrailFromDamage>();
  }
  if (p.drill > 0) {
    Object& drill = Child(root, "Drill");
    drill.Add<RayHitDrill>()->metersOfDrilling = p.drill;
    // Must be the drill's first child: RayHitDrill switches child 0 on when it enters a wall and
    // off when it leaves, so creating Chips first would toggle the wrong object.
    Object& sparks = Child(drill, "Sparks");
    Shape(sparks, eng::SpriteShape::SoftDot, p.color.WithAlpha(0.7f), {p.look.x * 1.6f, p.look.x * 1.6f},
          kShotSortingLayer, 2);
    // Hidden until the drill first enters something.
    sparks.SetActive(false);
    auto* chips = Child(drill, "Chips").Add<eng::ParticleEffect>();
    // Kept from playing by itself: RayHitDrill starts the chips when the shot is destroyed while
    // still inside.
    chips->playOnEnable = false;
    chips->bursts = {{0, 10}};
    chips->duration = 0.3f;
    chips->startColor = {p.color, p.color};
    chips->startLifetime = {0.2f, 0.4f};
    chips->sortingLayer = kShotSortingLayer;
  }
  if (p.extraGravity > 0) Child(root, "Pull").Add<MoveTransformGravity>()->amount = p.extraGravity;
  if (p.collision) {
    Object& body = Child(root, "Collision");
    // The attack layer is in the thin ray's mask, which is how other shots find this circle. The
    // shot's own sweep ignores it as a child of itself.
    body.layer = kAttackLayer;
    // At least 0.08 in radius, so even a shot with size 0 offers other shots something to hit.
    auto* c = body.Add<eng::CircleCollider2D>(std::max(p.size, 0.08f));
    c->SetIsTrigger(true);
    auto* pc = body.Add<ProjectileCollision>();
    pc->scaleWithDMG = true;
  }
}

// Lays the gun out along its local y axis, from the grips to the muzzle. The parts that shoot are
// wired to the root's Gun, and the drawn shapes hang under a separate Look child.
void BuildGun(Object& root, const WeaponRecord& w) {
  const WeaponRecord::Look& l = w.look;
  root.layer = kAttackLayer;
  auto* body = root.Add<eng::RigidBody2D>();
  body->SetGravityScale(0);
  body->SetFreezeRotation(true);
  // Automatic mass goes off before the mass is set, so the value 1 does not depend on colliders.
  body->SetUseAutoMass(false);
  body->SetMass(1);
  root.Add<eng::AudioSource>();
  // Muzzle, grips and parts are laid out along the gun's up axis, which the hand points along the aim.
  const float front = l.body.y * 0.5f + l.barrel.y;
  // With the default look, a body 0.3 long and a barrel of 0.35, the muzzle is 0.15 + 0.35 = 0.5
  // above the gun's origin.
  Object& muzzle = Child(root, "ShootPos", {0, front, 0});
  muzzle.Add<ShootPos>();
  // Turns the node's forward axis onto the gun's y axis, with depth as its up, which is how a
  // projectile expects to be faced.
  muzzle.GetTransform().SetLocalRotation(eng::Quat::LookRotation({0, 1, 0}, {0, 0, 1}));
  auto* flash = muzzle.Add<eng::ParticleEffect>();
  flash->playOnEnable = false;
  // How big and how long is authored with the other effects; the colours are the gun's own.
  const BurstLook& fl = EffectLook::Shared().muzzleFlash;
  flash->bursts = {{0, fl.count}};
  flash->duration = 0.1f;
  // Room for four flashes at once, so quick shots can overlap.
  flash->maxParticles = fl.count * 4;
  flash->startColor = {l.accent, w.projectile.color};
  flash->startSpeed = {fl.speed.x, fl.speed.y};
  flash->startSize = {fl.size.x, fl.size.y};
  flash->startLifetime = {fl.seconds.x, fl.seconds.y};
  flash->spreadDegrees = fl.spread;
  flash->drag = fl.drag;
  flash->gravity = {0, fl.gravity};
  flash->sortingLayer = kShotSortingLayer;

  auto* holdable = root.Add<Holdable>();
  // For the default look the right grip sits at y = -0.075, within the body, and the left at 0.15
  // + 0.1225 = 0.2725, on the barrel.
  Child(root, "GripRight", {0, -l.body.y * 0.25f, 0});
  Child(root, "GripLeft", {0, l.body.y * 0.5f + l.barrel.y * 0.35f, 0});
  // Looked up by name, so these strings must match the two children made just above.
  holdable->rightGrip = root.GetTransform().Find("GripRight");
  holdable->leftGrip = root.GetTransform().Find("GripLeft");

  auto* gun = root.Add<Gun>();
  w.ApplyTo(*gun);
  // The gun refers to its projectile by name, so this must be the same name Register uses for the
  // record's projectile builder.
  gun->projectiles = {ProjectilesToSpawn{w.ProjectileTemplateName(), 1}};
  gun->muzzleFx = flash;

  Object& look = Child(root, "Look");
  // The orders make one outlined silhouette: both outlines (0 and 1) lie under the body (2) and
  // the barrels (3), so no dark line crosses the joint, and the stripe (4) lies on top.
  Shape(Child(look, "BodyOutline"), eng::SpriteShape::RoundedBox, eng::Palette::Outline,
        {l.body.x + 0.06f, l.body.y + 0.06f}, kGunSortingLayer, 0);
  Shape(Child(look, "Body"), eng::SpriteShape::RoundedBox, l.color, l.body, kGunSortingLayer, 2);
  for (int i = 0; i < l.barrels; ++i) {
    // Centres the row on the gun: one barrel gets x = 0, and two barrels 0.07 wide get -0.04025
    // and 0.04025, which leaves a small gap between them.
    const float x = (i - (l.barrels - 1) * 0.5f) * l.barrel.x * 1.15f;
    // Pushed 0.02 back into the body so no gap shows at the joint; the drawn barrel therefore ends
    // 0.02 short of the muzzle node.
    const eng::Vec3 at{x, l.body.y * 0.5f + l.barrel.y * 0.5f - 0.02f, 0};
    Shape(Child(look, "BarrelOutline", at), eng::SpriteShape::Square, eng::Palette::Outline,
          {l.barrel.x + 0.05f, l.barrel.y + 0.05f}, kGunSortingLayer, 1);
    Shape(Child(look, "Barrel", at), eng::SpriteShape::Square, l.color, l.barrel, kGunSortingLayer, 3);
  }
  // The stripe sits on the top side whichever way the gun faces.
  Object& stripe = Child(look, "Stripe", {-l.body.x * 0.3f, 0, 0});
  auto* sr =
      Shape(stripe, eng::SpriteShape::RoundedBox, l.accent, {l.body.x * 0.3f, l.body.y * 0.7f}, kGunSortingLayer, 4);
  auto* mirror = stripe.Add<RightLeftMirrorSpring>();
  // The stripe's own x with the sign turned, so both must change together.
  mirror->leftPos = {l.body.x * 0.3f, 0, 0};
  mirror->notChangeAngle = true;
  mirror->sr = sr;

  Object& mag = Child(root, "Magazine");
  auto* ammo = mag.Add<GunAmmo>();
  ammo->maxAmmo = w.magazine.maxAmmo;
  ammo->reloadTime = w.magazine.reloadTime;
}

// Built once per registration: every hit makes a sound object, and the paths are the same each time.
struct HitSounds {
  std::string wall, character;
};
// Filled by Register and read by BuildHitSound, so Register has to run before a hit sound object
// is built.
HitSounds& HitSoundPaths() {
  static HitSounds paths;
  return paths;
}

void BuildHitSound(Object& root) {
  auto* src = root.Add<eng::AudioSource>();
  auto* s = root.Add<BulletHitSound>();
  s->audioSource = src;
  s->hitWall = eng::AudioClip::Load(HitSoundPaths().wall);
  s->hitCharacter = eng::AudioClip::Load(HitSoundPaths().character);
}

// Records() hands out a reference to this list, and the next Register replaces its contents, so
// callers should not keep pointers to entries across a registration.
std::vector<WeaponRecord>& Stored() {
  static std::vector<WeaponRecord> records;
  return records;
}
std::vector<std::string>& StoredNames() {
  static std::vector<std::string> names;
  return names;
}

}  // namespace

float WeaponRecord::DisplayDamage() const { return stats.Get(&Gun::damage, 1); }

int WeaponRecord::DisplayPerShot() const {
  // A burst count of 0 still counts as one burst. Three projectiles with 2 bursts make 6, the
  // number that Load compares with the magazine.
  return stats.Get(&Gun::numberOfProjectiles, 0) * std::clamp(stats.Get(&Gun::bursts, 0), 1, 100);
}

void WeaponRecord::ApplyTo(Gun& gun) const {
  stats.WriteTo(gun);
  gun.shootType = shootType;
  gun.projectileColor = projectileColor;
  gun.objectsToSpawn = objectsToSpawn;
  // The record keeps the sound path as authored; it is resolved against the asset root here, when
  // a gun is built.
  gun.shotSound = eng::AudioClip::Load(eng::AssetRoot::Resolve(shotSound));
  gun.reloadSound = eng::AudioClip::Load(eng::AssetRoot::Resolve(reloadSound));
}

std::string WeaponTemplates::DefaultPath() { return Catalogue::AssetDir() + "/catalogue/weapons.json"; }

// All or nothing: reading stops at the first bad entry, and the result then carries an error and
// no records.
WeaponTemplates::LoadResult WeaponTemplates::Load(const std::string& file, bool firesFromMagazine) {
  LoadResult result;
  json list;
  if (result.error = eng::ParseFile(file, list); !result.Ok()) return result;
  if (!list.is_array() || list.empty()) {
    result.error = file + ": expected a non-empty array of entries";
    return result;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    // Put in front of field names, so a message points to the entry by its index in the array.
    const std::string where = file + ": [" + std::to_string(i) + "].";
    if (!list[i].is_object()) {
      result.error = file + ": [" + std::to_string(i) + "]: expected an object";
      break;
    }
    Reader r(list[i], where, result.error);
    WeaponRecord w;
    // The position in the file is the weapon's id and part of its template names: the third entry
    // becomes Weapon2 and Projectile2. Inserting or reordering entries therefore renumbers the
    // ones behind them.
    w.id = static_cast<int>(i);
    r.String("itemName", w.name);
    if (const json* use = r.Optional("spawnOnUse")) {
      // Checks just the form, a list of non-empty strings; whether templates of those names exist
      // is not looked at here.
      if (!use->is_array() || use->empty() || !std::all_of(use->begin(), use->end(), [](const json& n) {
            return n.is_string() && !n.get<std::string>().empty();
          }))
        r.Fail("spawnOnUse", "expected a non-empty array of template names");
      else
        for (const json& n : *use) w.spawnOnUse.push_back(n.get<std::string>());
    }
    const json* gun = r.Find("gun");
    if (gun && !gun->is_object()) r.Fail("gun", "expected an object");
    // Has to come before gun is dereferenced below. A failure in itemName or spawnOnUse also ends
    // the load here.
    if (!r.Ok()) break;
    Reader g(*gun, r.Inside("gun"), result.error);
    if (!ReadGun(g, w)) break;
    // One round per projectile: a pull that needs more than a full magazine leaves it below empty.
    if (firesFromMagazine && w.DisplayPerShot() > w.magazine.maxAmmo) {
      g.Fail("magazine.maxAmmo", std::to_string(w.magazine.maxAmmo) + " is fewer than the " +
                                     std::to_string(w.DisplayPerShot()) +
                                     " rounds one pull fires (numberOfProjectiles x bursts)");
      break;
    }
    result.records.push_back(std::move(w));
  }
  // Drops the entries read before the bad one, so a caller cannot go on with part of the list.
  if (!result.Ok()) result.records.clear();
  return result;
}

bool WeaponTemplates::Register() {
  // What shots spawn and what the off-hands fire are registered with the weapons.
  if (!AttackTemplates::Register() || !OffHandGuns::Register()) return false;
  // If the file fails, the stored records and names stay as they were, though the attack and
  // off-hand templates above are already registered.
  LoadResult r = Load(DefaultPath());
  if (!r.Ok()) {
    eng::Log::Error("Weapons: " + r.error);
    return false;
  }
  Register(r.records);
  return true;
}

// Replaces the stored lists, then registers a gun and a projectile builder for each record. The
// names are pushed in the order of the records, so an index means the same weapon in Names() and
// Records().
void WeaponTemplates::Register(const std::vector<WeaponRecord>& records) {
  Stored() = records;
  StoredNames().clear();
  HitSoundPaths() = {eng::AssetRoot::Resolve("sounds/hit_wall.wav"), eng::AssetRoot::Resolve("sounds/hit.wav")};
  eng::Templates::Register(kHitSound, BuildHitSound);
  for (const WeaponRecord& w : records) {
    // The record is captured by value because the builder runs later, when the caller's list may
    // be gone.
    eng::Templates::Register(w.TemplateName(), [w](Object& root) { BuildGun(root, w); });
    eng::Templates::Register(w.ProjectileTemplateName(), [w](Object& root) { BuildProjectileTree(root, w); });
    StoredNames().push_back(w.TemplateName());
  }
}

// Builds straight from a record without registering it; its hit sound still relies on the template
// that Register sets up.
void WeaponTemplates::BuildProjectile(Object& root, const WeaponRecord& w) { BuildProjectileTree(root, w); }

const std::vector<std::string>& WeaponTemplates::Names() { return StoredNames(); }
const std::vector<WeaponRecord>& WeaponTemplates::Records() { return Stored(); }

}  // namespace game
