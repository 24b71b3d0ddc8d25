// The fighter's authored tunables (assets/fighter/fighter.json): body, forces, jump, masks,
// child node offsets, look, skins and the on-screen control layout, checked at load.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/TuningFile.h"
#include "fighter/CharacterSkin.h"
#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/math/Vector.h"

namespace game {

// Its callers know the loaded record as the config.
template <class Config>
struct FighterConfigLoadResult {
  Config config;
  std::string error;  // empty on success
  bool Ok() const { return error.empty(); }
};

struct FighterConfig : TuningFile<FighterConfig, FighterConfigLoadResult> {
  static constexpr const char* kFile = "fighter/fighter.json";
  static constexpr const char* kName = "FighterConfig";

  // --- root and body
  int layer = 0;
  float scale = 1;
  eng::Vec2 bodySize{0.3f, 0.5f};  // the main collider's box before its rounding
  float bodyEdgeRadius = 0.2f;
  float mass = 100;
  // --- hub
  float sinceGroundedMultiplierWhenWallGrab = 0.2f;
  int jumps = 1;
  uint32_t groundMask = 0;
  eng::Vec2 targetToShoot{4, 0};
  float tweenDuration = 1;
  // --- movement, jump, gravity
  float force = 0, airControl = 0.3f, extraDrag = 0, extraAngularDrag = 0, wallGrabDrag = 0;
  bool editorMove = true;
  float upForce = 0, sideForce = 1;
  float gravityForce = 0, exponent = 1;
  // --- leg spring
  uint32_t legMask = 0;
  float legForce = 0, legDrag = 0;
  std::vector<eng::Vec2> legCastPositions;
  eng::Curve animationCurve, wobbleCurve, forceCurve;
  // --- procedural legs (local to the root; the back leg's, mirrored for the front one)
  float footSpread = 0.08f;    // each foot's ray sideways from the body's centre
  float legNodeHeight = 0.4f;  // the stepper's node above the root: sets the reach that counts a step lost
  float footDepth = 0.77f;     // the foot target below the root at rest
  float stepSpeed = 6, stepPrediction = 3;
  eng::Curve stepUpCurve, stepForwardCurve;
  float upperLeg = 0.33f, lowerLeg = 0.33f;
  eng::Vec2 kneePole{1, -0.3f};  // the knee bends toward this side (x along the running direction)
  int legSegments = 10;
  // --- body collision, wobble, bounds
  uint32_t collisionMask = 0;
  uint32_t collisionSlideMask = 0;  // layers the body slides along but never clings to
  float bounceTreshold = 1;
  float wobbleDrag = 15, wobbleSpring = 1000, wobbleMultiplier = 1, wobblePrediction = 0;
  // The torso's reel from a push: the upright spring's torque, the spin's drag (per second),
  // degrees per second of spin per m/s of sideways push, and the most it leans (degrees).
  float leanTorque = 40000, leanDrag = 10, leanPerSpeed = 25, leanMax = 35;
  float warningPercentage = 0.1f;
  // --- child nodes (local to the root; the head is local to the lagging body node)
  eng::Vec2 handPos, offHandPos, headPos, healthBarPos;
  // Where the health bar goes instead when its own place would be out of sight: this far below
  // the fighter's origin (under the feet), and what it keeps clear of, in world units: the top of
  // the screen, the stage label's box at the top centre and the pause button's at the top left
  // (each its left, right and bottom edges). Sideways a bar stays this far inside the screen.
  float healthBarBelow = -1.25f;
  float healthBarTop = 4.95f;
  eng::Vec3 stageLabelBox{-2.2f, 2.2f, 3.65f};
  eng::Vec3 pauseButtonBox{-8.9f, -7.5f, 3.8f};
  float healthBarSideMargin = 0.05f;
  // A bar that would sit on another fighter's bar moves this far clear of it.
  float healthBarStep = 0.34f;
  // --- the held weapon's spring toward the hand
  float holdingForce = 600, holdingDrag = 35;
  // --- look
  float limbWidth = 0.14f, outlineWidth = 0.05f, headRadius = 0.3f;
  float hipDrop = 0.3f, neckRise = 0.35f;
  int sortingLayer = 9;  // one below the held weapons', so a gun is drawn over the hands holding it
  // --- arms (local to the lagging body node; the right arm's, mirrored for the left one)
  eng::Vec2 shoulder{0.06f, 0.27f};
  eng::Vec2 armRest{0.1f, -0.45f};  // the free hand's rest, from the shoulder
  float upperArm = 0.32f, lowerArm = 0.32f;
  int armSegments = 10;
  eng::Vec2 offHandGrip{-0.06f, 0.07f};  // (along the barrel, below it) from the main grip
  float offHandReach = 0.95f;            // the share of the arm's length the off hand reaches
  eng::Vec2 elbowPole{1, -1.5f};         // the elbow bends toward this side of the shoulder
  // --- skins, by skin id
  std::vector<CharacterSkin> skins;
  // --- on-screen controls, in UI reference pixels
  struct Button {
    eng::Vec2 position;
    float size = 120;
  };
  Button left, right, jump, attack, offHand;
  float buttonAlpha = 0.6f;

  // The first fault names the file and the field ("…/fighter.json: movement.force: expected a number").
  static std::string ReadFile(const std::string& file, FighterConfig& out);
};

}  // namespace game
