// stickduel: the game's entry point.
#include "app/GameScene.h"
#include "app/GameSetup.h"
#include "platform/app/App.h"

int main(int argc, char** argv) {
  eng::AppConfig config;
  config.registerGame = game::RegisterGame;
  config.openScene = game::OpenScene;
  return eng::RunApp(argc, argv, config);
}
