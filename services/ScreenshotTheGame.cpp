// Screenshots.
#include "services/ScreenshotTheGame.h"

#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

namespace game {

std::string ScreenshotTheGame::NextPath() const {
  return eng::RunDataFolder() + "image" + std::to_string(count) + ".jpg";
}

void ScreenshotTheGame::Screenshot() {
  eng::Log::Info("dit");
  if (eng::Renderer* renderer = eng::Renderer::Current()) renderer->RequestCapture(NextPath());
  // Counts up even when there is no renderer, so numbers follow calls: a first call without one
  // requests nothing, and the next asks for image1.jpg.
  ++count;
}

}  // namespace game
