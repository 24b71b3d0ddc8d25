// Services bridge: pacing and the once-only completion guarantee.
#include "services/TalvoBridge.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "progression/SaveStore.h"

namespace game {

// An hour between two advertisements is as rare as pacing gets; the bound keeps the sum finite.
float TalvoBridge::TimeShowAds() { return SaveStore::ReadFloatInRange("TimeShowAds", 45.f, 0, 3600); }

void TalvoBridge::SetAdService(std::unique_ptr<AdService> service) {
  ads = service ? std::move(service) : std::make_unique<NoAdService>();
}

void TalvoBridge::Start() { eng::Time::targetFrameRate = 60; }

bool TalvoBridge::ShowInterstitial(std::function<void()> onClose) {
  // Paced on engine time since start (the engine's scale stays 1).
  const float now = static_cast<float>(eng::Time::time);
  if (now - lastTimeShowAd < TimeShowAds()) return false;
  if (!ads->ShowInterstitial()) return false;
  lastTimeShowAd = now;
  if (onClose) onClose();
  return true;
}

bool TalvoBridge::ShowRewarded(std::function<void()> onCompleted, std::function<void()> onFailed) {
  // The back end may report from any thread and more than once; the game hears about it once,
  // on the main thread.
  auto fired = std::make_shared<bool>(false);
  eng::World* world = &GetWorld();
  auto once = [world, fired](std::function<void()> fn) {
    return [world, fired, fn = std::move(fn)] {
      world->PostToMainThread([fired, fn] {
        if (*fired) return;
        *fired = true;
        if (fn) fn();
      });
    };
  };
  return ads->ShowRewarded(once(std::move(onCompleted)), once(std::move(onFailed)));
}

void TalvoBridge::ShowBanner() { ads->ShowBanner(); }
void TalvoBridge::HideBanner() { ads->HideBanner(); }
std::string TalvoBridge::DefaultAnalyticsPath() {
  const std::string& folder = eng::RunDataFolder();
  return folder.empty() ? std::string() : folder + "analytics.jsonl";
}

void TalvoBridge::LogEvent(const std::string& eventName) {
  eng::Log::Info("event " + eventName);
  if (analyticsPath.empty()) return;
  // One JSON object a line, appended, so a run cut short leaves every earlier event readable.
  std::ofstream out(analyticsPath, std::ios::app);
  if (!out) return;
  out << nlohmann::json{{"event", eventName}, {"time", eng::Time::time}}.dump() << '\n';
}
std::string TalvoBridge::GetConfig(const std::string&) const { return {}; }

void TalvoBridge::SetCrosspromotionPosition(int positionID) {
  if (positionID >= 0 && positionID <= 3) promotionPosition = static_cast<CrossPromotionPosition>(positionID);
}

}  // namespace game
