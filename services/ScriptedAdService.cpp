// Scripted advertising answers.
#include "services/ScriptedAdService.h"

namespace game {

bool ScriptedAdService::ShowInterstitial() { return answer != eng::AdsAnswer::Fail; }

bool ScriptedAdService::ShowRewarded(std::function<void()> onCompleted, std::function<void()> onFailed) {
  if (answer == eng::AdsAnswer::Fail) return false;
  // Fail has already returned with neither callback run, so this picks between Complete and an
  // early close; the report runs before true is returned.
  const std::function<void()>& report = answer == eng::AdsAnswer::Complete ? onCompleted : onFailed;
  if (report) report();
  return true;
}

}  // namespace game
