// stickduel: the game's entry point.
#include "app/GameSetup.h"
#include "platform/core/World.h"

int main() {
  game::RegisterGame();
  eng::World world;
  world.LoadScene("startup");
  for (int i = 0; i < 10; ++i) world.RunFrame(1.f / 60, i / 60.0);
  return 0;
}
