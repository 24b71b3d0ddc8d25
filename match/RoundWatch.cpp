// The runner's look at each round: timed from the release, watched frame by frame.
#include "match/RoundWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/ArenaView.h"
#include "fighter/HealthBar.h"
#include "fighter/MovementController.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "match/GameController.h"
#include "match/MapController.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISprite.h"
#include "progression/GameData.h"

namespace game {
namespace {

constexpr int kHumanID = 0;
constexpr float kScreenHigh = 720;  // reference pixels; the width follows the view's shape
// The body about the fighter's origin (the hips), from the feet to the top of the head.
constexpr float kBodyHalfWidth = 0.4f, kBodyBelow = 0.7f, kBodyAbove = 1.0f;
// The health bar about its own origin, with the off-hand's ring left of it.
constexpr float kBarLeft = 1.3f, kBarRight = 0.86f, kBarHalfHeight = 0.16f;

struct Box {
  float left, bottom, right, top;
  bool Inside(const Box& o) const { return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top; }
  bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

// What the match's own display covers along the top, in reference pixels: the stage label with
// its level bar (this far either side of the centre) and the pause button (from the left edge).
constexpr float kStageLabelHalfWidth = 153;
constexpr Box kPauseButton{20, 15, 100, 85};

float PixelsPerUnit() { return kScreenHigh / (2 * ArenaView::HalfSize().y); }
float ScreenWide() { return 2 * ArenaView::HalfSize().x * PixelsPerUnit(); }

// A world box as reference pixels from the screen's top left (bottom and top swap).
Box OnScreen(const Box& world) {
  const eng::Camera* cam = eng::Camera::Main();
  const eng::Vec3 c = cam ? cam->GetTransform().Position() : eng::Vec3{};
  const float k = PixelsPerUnit();
  const float wide = ScreenWide();
  return {wide / 2 + (world.left - c.x) * k, kScreenHigh / 2 - (world.top - c.y) * k,
          wide / 2 + (world.right - c.x) * k, kScreenHigh / 2 - (world.bottom - c.y) * k};
}

bool Seen(const Box& world) {
  const Box px = OnScreen(world);
  const float wide = ScreenWide();
  if (!px.Inside({0, 0, wide, kScreenHigh})) return false;
  const Box label{wide / 2 - kStageLabelHalfWidth, 0, wide / 2 + kStageLabelHalfWidth, RoundWatch::kStageBarPixels};
  return !px.Overlaps(label) && !px.Overlaps(kPauseButton);
}

Box BodyOf(const Player& p) {
  const eng::Vec3 at = p.GetTransform().Position();
  return {at.x - kBodyHalfWidth, at.y - kBodyBelow, at.x + kBodyHalfWidth, at.y + kBodyAbove};
}

bool InView(const Player& p) {
  if (!Seen(BodyOf(p))) return false;
  const HealthBar* bar = p.GetObject().GetInChildren<HealthBar>();
  if (!bar) return true;
  const eng::Vec3 b = bar->GetTransform().Position();
  return Seen({b.x - kBarLeft, b.y - kBarHalfHeight, b.x + kBarRight, b.y + kBarHalfHeight});
}

// Fighters whose body overlaps an on-screen control's circle (controls sit in reference pixels
// about the screen's centre, the camera's origin).
int UnderControls(const PlayerManager& roster) {
  const MovementController* controls = eng::World::Current().FindObjectOfType<MovementController>(true);
  const eng::Object* root = controls ? controls->movementGo.Get() : nullptr;
  if (!root) return 0;
  const float pixelsPerUnit = PixelsPerUnit();
  int n = 0;
  for (const Player* p : roster.Live()) {
    if (p->dead) continue;
    const Box body = BodyOf(*p);
    bool under = false;
    for (const eng::Transform* child : root->GetTransform().Children()) {
      const eng::Object& o = child->GetObject();
      const eng::UISprite* sprite = o.Get<eng::UISprite>();
      if (!o.Get<eng::UIButton>() || !sprite) continue;
      const eng::Vec3 c = child->LocalPosition() * (1 / pixelsPerUnit);
      const float r = sprite->width * 0.5f / pixelsPerUnit;
      const float dx = c.x - std::clamp(c.x, body.left, body.right);
      const float dy = c.y - std::clamp(c.y, body.bottom, body.top);
      under |= dx * dx + dy * dy < r * r;
    }
    n += under;
  }
  return n;
}

}  // namespace

void RoundWatch::Reset() {
  rounds.clear();
  open = false;
  held = false;
}

void RoundWatch::Frame(double now) {
  const GameController* gc = GameController::Find();
  PlayerManager* roster = PlayerManager::Instance();
  if (!gc || !roster) return;
  if (!open) {
    // A release is the hold ending: the taunt after a won round runs unheld but is no fight.
    if (gc->gamePaused) held = true;
    if (!held || gc->gamePaused || gc->MatchOver() || gc->LossPending()) return;
    held = false;
    open = true;
    releasedAt = now;
    roundLevel = GameData::RoundLevel();
    Round r;
    const MapController* maps = MapController::Find();
    const int id = MapController::CurrentMapId();
    r.map = maps && id >= 0 && id < static_cast<int>(maps->mapTemplates.size()) ? maps->mapTemplates[id] : "-";
    r.underControls = UnderControls(*roster);
    rounds.push_back(r);
  }
  Round& r = rounds.back();
  const Player* human = roster->GetPlayerWithID(kHumanID);
  if ((human && human->dead) || GameData::RoundLevel() != roundLevel || gc->MatchOver()) {
    if (human && human->dead) r.humanDied = now - releasedAt;
    Close(now);
    return;
  }
  for (const Player* p : roster->Live()) {
    if (p->dead) continue;
    ++r.fighterFrames;
    r.outOfView += !InView(*p);
  }
}

void RoundWatch::Close(double now) {
  if (!open) return;
  open = false;
  rounds.back().fight = now - releasedAt;
}

std::string RoundWatch::Text(const std::vector<Round>& rounds) {
  if (rounds.empty()) return "-";
  std::string out;
  char buf[200];
  for (const Round& r : rounds) {
    std::snprintf(buf, sizeof buf, "%s%s:%.2f:%.2f:%ld/%ld:%d", out.empty() ? "" : ",", r.map.c_str(), r.fight,
                  r.humanDied, r.outOfView, r.fighterFrames, r.underControls);
    out += buf;
  }
  return out;
}

}  // namespace game
