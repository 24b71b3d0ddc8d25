// Screen size in world units and the small match helpers.
#include "common/GameUtils.h"

#include <cmath>

#include "common/GameTimer.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace game {

void GameUtils::CalculateScreenSizeInUnits() {
  screenSize = {};
  eng::Camera* cam = eng::Camera::Main();
  if (!cam) return;
  // The authored arena: the camera's view of the 1280x720 reference, the same on every screen shape
  // (a wider or taller screen shows more around it, and play does not change).
  const float w = static_cast<float>(eng::Screen::kReferenceWidth),
              h = static_cast<float>(eng::Screen::kReferenceHeight);
  eng::Vec3 origin = cam->ScreenToWorld({0, 0, 0});
  eng::Vec3 right = cam->ScreenToWorld({w, 0, 0});
  eng::Vec3 top = cam->ScreenToWorld({0, h, 0});
  screenSize.x = eng::Vec3::Distance(origin, right) * 0.5f;
  screenSize.y = eng::Vec3::Distance(origin, top) * 0.5f;
}

eng::Task GameUtils::WaitForSeconds(float waitTime) {
  float elapsed = 0;
  while (elapsed < waitTime) {
    // Without the scene's timer the wait runs on engine time, which is what an unpaused timer reads.
    const GameTimer* timer = GameTimer::Instance();
    elapsed += timer ? timer->getDeltaTime() : eng::Time::deltaTime;
    co_await eng::NextFrame{};
  }
}

float GameUtils::GetShiftedAngle(int wayIndex, float baseAngle, float betweenAngle) {
  if (wayIndex % 2 == 1) return baseAngle + std::ceil(wayIndex * 0.5f) * betweenAngle;
  return baseAngle - wayIndex * betweenAngle * 0.5f;
}

eng::Rng& GameUtils::Rng() {
  static eng::Rng rng(0x5eed5eedULL, 77);
  return rng;
}

}  // namespace game
