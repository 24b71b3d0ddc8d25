// One authored weapon as read from assets/catalogue/weapons.json: the gun's stats, its projectile
// template, its magazine and its look. Templates are built from these.
#pragma once
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "weapons/Gun.h"
#include "weapons/GunFields.h"
#include "weapons/ObjectsToSpawn.h"

namespace game {

struct WeaponRecord {
  int id = 0;
  std::string name;  // the catalogue's item name
  // The gun's authored numbers and switches, as written; every other field keeps its value at
  // construction.
  GunValues stats;
  ShootType shootType = ShootType::Straight;
  eng::Color projectileColor = eng::Color::Black();
  std::string shotSound = "sounds/shot.wav";
  std::string reloadSound = "sounds/reload.wav";
  std::vector<ObjectsToSpawn> objectsToSpawn;  // what its shots leave where they land
  // An off-hand gun's: the templates made at its fighter each time the off-hand is used.
  std::vector<std::string> spawnOnUse;

  struct Magazine {
    int maxAmmo = 3;
    float reloadTime = 1.5f;
  } magazine;

  struct Projectile {
    float speed = 50;            // launch speed along the muzzle
    float gravity = 30;          // downward acceleration
    float force = 1500;          // knockback before the damage scaling
    float size = 0.1f;           // radius of the fighter sweep
    float lifetime = 4;          // seconds
    eng::Vec2 look{0.3f, 0.1f};  // drawn length and width
    eng::Color color = eng::Color::White();
    float trail = 0.08f;     // trail width; 0 for none
    float drill = 0;         // metres of drilling; 0 for none
    float extraGravity = 0;  // growing pull; 0 for none
    bool collision = false;  // other shots can hit it (the projectile trade)
  } projectile;

  struct Look {
    eng::Vec2 body{0.14f, 0.3f};     // grip block: width, length
    eng::Vec2 barrel{0.07f, 0.35f};  // width, length beyond the body
    int barrels = 1;
    eng::Color color{0.25f, 0.27f, 0.3f};
    eng::Color accent{0.95f, 0.75f, 0.2f};
  } look;

  // Display values for the shop and loadout, read from the gun itself.
  float DisplayDamage() const;
  int DisplayMagazine() const { return magazine.maxAmmo; }
  int DisplayPerShot() const;

  // The template names this record registers.
  std::string TemplateName() const { return "Weapon" + std::to_string(id); }
  std::string ProjectileTemplateName() const { return "Projectile" + std::to_string(id); }

  // Writes the authored values into a gun.
  void ApplyTo(Gun& gun) const;
};

}  // namespace game
