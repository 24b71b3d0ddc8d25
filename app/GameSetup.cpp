// The scenes of the game, the templates they copy, and where a run starts.
#include "app/GameSetup.h"

#include "app/PersistentUi.h"
#include "app/sandbox/SandboxScene.h"
#include "menus/PanelCharacter.h"
#include "menus/PanelMenu.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Palette.h"

namespace game {
namespace {

void MainCamera(eng::World& world) {
  eng::Object& cam = world.CreateObject("Main Camera");
  cam.GetTransform().SetPosition({0, 0, -10});
  auto* camera = cam.Add<eng::Camera>();
  camera->orthographicSize = 5;
  camera->backgroundColor = eng::Palette::Sky;
}

void BuildStartup(eng::World& world) {
  MainCamera(world);
  EnsurePersistentUi(world, true);
}

void BuildMenu(eng::World& world) {
  MainCamera(world);
  EnsurePersistentUi(world, false);
}

}  // namespace

void RegisterGame() {
  eng::Templates::Register("PanelMenu", PanelMenu::Build);
  eng::Templates::Register("PanelCharacter", PanelCharacter::Build);
  eng::Scenes::Register("startup", BuildStartup);
  eng::Scenes::Register("menu", BuildMenu);
  eng::Scenes::Register("sandbox", sandbox::BuildSandbox);
}

}  // namespace game
