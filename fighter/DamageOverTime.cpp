// Damage spread over game time in equal ticks.
#include "fighter/DamageOverTime.h"

#include <algorithm>

#include "common/TimeHandler.h"
#include "fighter/BaseCharacter.h"
#include "fighter/HealthHandler.h"
#include "platform/core/Object.h"

namespace game {

void DamageOverTime::Awake() {
  if (!health) health = Get<HealthHandler>();
  if (!data) data = Get<BaseCharacter>();
}

void DamageOverTime::TakeDamageOverTime(eng::Vec2 damage, eng::Vec2, float time, float interval, eng::Color,
                                        eng::Object*, BaseCharacter* damagingPlayer, bool) {
  Awake();
  if (!health || damage.Length() <= 0) return;
  if (time <= 0 || interval <= 0) {
    health->TakeDamage(damage, damage.Length(), damagingPlayer);
    return;
  }
  StartTask(DoTSequence(damage, time, interval, eng::Ref<BaseCharacter>(damagingPlayer)));
}

eng::Task DamageOverTime::DoTSequence(eng::Vec2 damage, float time, float interval,
                                      eng::Ref<BaseCharacter> damagingPlayer) {
  const float total = damage.Length();
  const float tick = total / time * interval;
  // The tolerance keeps rounding from adding a last crumb of a tick.
  float remaining = total;
  while (remaining > total * 1e-4f) {
    // The wait counts game time rather than dividing by the game's time scale, which is 0
    // while the match is paused: a paused match simply holds the next tick back.
    float waited = 0;
    while (waited < interval) {
      co_await eng::NextFrame{};
      waited += TimeHandler::DeltaTime();
    }
    const float amount = std::min(tick, remaining);
    remaining -= amount;
    // A gone attacker still leaves the damage; it just no longer counts as theirs.
    if (health) health->TakeDamage(damage * (amount / total), amount, damagingPlayer.Get());
  }
}

}  // namespace game
