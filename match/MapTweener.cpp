// Map transitions.
#include "match/MapTweener.h"

#include <algorithm>

#include "match/GameController.h"
#include "match/MapController.h"
#include "menus/UiController.h"
#include "platform/core/Object.h"
#include "platform/core/Rng.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/ui/TweenPosition.h"
#include "services/TalvoBridge.h"

namespace game {

// Collects a map's collider pieces once, then slides them in and out as timed tasks that announce
// their start and end through events. Awake fills the lists both tasks walk, so it must run before
// ShowMap or HideMap. Start hooks up what follows: an arrival leads to a round or the card panel,
// a departure to DestroyMap. Bodies turn kinematic before either slide, and only an arrival turns
// them dynamic again.
void MapTweener::Awake() {
  // Direct children left to right; equal x keeps hierarchy order.
  const auto& all = GetTransform().Children();
  // Sorting a copy leaves the hierarchy's own child order alone.
  std::vector<eng::Transform*> children(all.begin(), all.end());
  std::stable_sort(children.begin(), children.end(),
                   [](eng::Transform* a, eng::Transform* b) { return a->Position().x < b->Position().x; });
  objectListToTween.clear();
  originalPositions.clear();
  physicBlocks.clear();
  customPhysicBlocks.clear();
  for (eng::Transform* child : children) {
    eng::Object& o = child->GetObject();
    if (!o.Get<eng::Collider2D>()) continue;
    // A body whose object name contains either word still slides, but its body type is never
    // switched here.
    if (auto* rb = o.Get<eng::RigidBody2D>();
        rb && o.name.find("saw") == std::string::npos && o.name.find("tamgiac") == std::string::npos)
      physicBlocks.emplace_back(rb);
    auto* tween = o.GetOrAdd<eng::TweenPosition>();
    tween->from = tween->to = child->LocalPosition();
    // Fixed at this point: a later change of TimeTween alters the waits in the tasks but not these
    // durations.
    tween->duration = TimeTween * 0.75f;
    tween->SetEnabled(false);
    // Pushed together with the position below, so index j means the same piece in both lists.
    objectListToTween.emplace_back(tween);
    originalPositions.push_back(child->LocalPosition());
  }
}

void MapTweener::Start() {
  GameController* gc = GameController::Find();
  // Chosen once, when the map starts; a later change of startGame does not swap the listener.
  if (gc && gc->startGame) {
    onDoneTweenShowEvent.Add(
        [] {
          if (auto* c = GameController::Find()) c->StartRound();
        },
        this);
  } else {
    onDoneTweenShowEvent.Add([this] { GetPanelSelectCard(); }, this);
    if (TalvoBridge* bridge = TalvoBridge::Find()) bridge->ShowInterstitial();
  }
  onDoneTweenHideEvent.Add([this] { DestroyMap(); }, this);
}

void MapTweener::SetBlocksKinematic(bool kinematic) {
  for (auto& rb : physicBlocks) {
    if (rb) rb->SetBodyType(kinematic ? eng::BodyType2D::Kinematic : eng::BodyType2D::Dynamic);
  }
}

void MapTweener::ShowMap() { StartTask(Arrival()); }
void MapTweener::HideMap() { StartTask(Departure()); }

eng::Task MapTweener::Arrival() {
  onStartTweenShowEvent.Invoke();
  SetBlocksKinematic(true);
  // All pieces get their start point before the first one plays, so those waiting their turn are
  // already set 50 units to the right.
  for (size_t j = 0; j < objectListToTween.size(); ++j) {
    if (eng::TweenPosition* t = objectListToTween[j].Get()) {
      t->from = originalPositions[j] + eng::Vec3{50, 0, 0};
      t->to = originalPositions[j];
      t->ResetToBeginning();
    }
  }
  for (auto& tween : objectListToTween) {
    if (eng::TweenPosition* t = tween.Get()) t->PlayForward();
    // With TimeTween 1 and ten pieces, the last starts at 0.9 s and runs 0.75 s. The loop ends at
    // 1 s and the wait below at 2 s, after every slide is done.
    co_await eng::Seconds{TimeTween * 0.1f};
  }
  co_await eng::Seconds{TimeTween};
  SetBlocksKinematic(false);
  onDoneTweenShowEvent.Invoke();
}

eng::Task MapTweener::Departure() {
  onStartTweenHideEvent.Invoke();
  SetBlocksKinematic(true);
  for (auto& tween : objectListToTween) {
    if (eng::TweenPosition* t = tween.Get()) {
      // Starts from the present position, not the stored one, as a piece may have moved during
      // play.
      const eng::Vec3 here = t->GetTransform().LocalPosition();
      t->from = here;
      t->to = here + eng::Vec3{-50, 0, 0};
      t->ResetToBeginning();
    }
  }
  for (auto& tween : objectListToTween) {
    if (eng::TweenPosition* t = tween.Get()) t->PlayForward();
    co_await eng::Seconds{TimeTween * 0.1f};
  }
  co_await eng::Seconds{TimeTween};
  onDoneTweenHideEvent.Invoke();
}

void MapTweener::AddPhysicBlock(eng::RigidBody2D& rb) {
  // Blocks made in play may be destroyed before the map; their handles go with them.
  std::erase_if(customPhysicBlocks, [](const eng::Ref<eng::RigidBody2D>& b) { return !b; });
  // A block dropped again is registered once, with a new mass.
  if (std::none_of(customPhysicBlocks.begin(), customPhysicBlocks.end(),
                   [&](const eng::Ref<eng::RigidBody2D>& b) { return b.Get() == &rb; }))
    customPhysicBlocks.emplace_back(&rb);
  rb.SetMass(static_cast<float>(eng::Rng::Global().Range(20000, 40000)));
  rb.SetLinearDrag(0.2f);
  rb.SetAngularDrag(0.2f);
}

void MapTweener::RemoveAllPhysicBlock() {
  for (auto& rb : customPhysicBlocks) {
    // Only deactivated: the handles stay listed until AddPhysicBlock drops the dead ones.
    if (rb) rb->GetObject().SetActive(false);
  }
}

void MapTweener::GetPanelSelectCard() {
  if (UiController* ui = UiController::Find()) ui->GetPanel(UiController::PanelName::PanelSelectCard);
}

void MapTweener::DestroyMap() {
  // The next map is requested first, while this one still exists.
  if (MapController* mc = MapController::Find()) mc->SpawnMap(true);
  GetWorld().Destroy(GetObject());
}

}  // namespace game
