// The advertising back end of a headless run given --ads: every request is answered at once in
// the one way asked for, so each offer's outcome can be scripted and checked.
#pragma once
#include "platform/app/CommandLine.h"
#include "services/AdService.h"

namespace game {

class ScriptedAdService : public AdService {
 public:
  explicit ScriptedAdService(eng::AdsAnswer answer) : answer(answer) {}
  // Shown and closed at once, except when nothing can be shown.
  bool ShowInterstitial() override;
  // complete: watched to the end; close: left early; fail: no video to show.
  bool ShowRewarded(std::function<void()> onCompleted, std::function<void()> onFailed) override;

 private:
  eng::AdsAnswer answer;
};

}  // namespace game
