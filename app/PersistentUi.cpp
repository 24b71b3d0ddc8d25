// Layout of the persistent interface.
#include "app/PersistentUi.h"

#include <memory>

#include "app/AutoPlay.h"
#include "app/ProgressNotice.h"
#include "match/GameLoader.h"
#include "match/Loading.h"
#include "menus/BackKey.h"
#include "menus/CoinUi.h"
#include "menus/PanelRegistry.h"
#include "menus/UiController.h"
#include "menus/UiFactory.h"
#include "platform/app/App.h"
#include "platform/app/CommandLine.h"
#include "platform/core/World.h"
#include "platform/render/Palette.h"
#include "platform/ui/TweenFill.h"
#include "platform/ui/UIFilledSprite.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/DailyMission.h"
#include "progression/GameFollowData.h"
#include "services/HouseAdService.h"
#include "services/ScriptedAdService.h"
#include "services/TalvoBridge.h"

namespace game {
namespace {

// A full-screen loading screen: backdrop, title, bar and caption.
LoadingBar BuildLoadingScreen(eng::Object& screen, int depth) {
  // The screen uses four depths from its base: backdrop at depth, title and bar at depth + 2,
  // caption at depth + 3. With base 900 it spans 900 to 903, wholly beneath one built at 1000.
  auto& back = UiFactory::Panel(screen, "Background", {0, 0}, {1300, 740}, eng::Palette::SkyDeep, depth);
  back.sprite = eng::Sprite::Generated(eng::SpriteShape::Square);
  eng::UILabel& title = UiFactory::Label(screen, "Title", "STICK DUEL", {0, 90}, 110, depth + 2);
  title.color = eng::Palette::AccentYellow;
  title.SetOutlineWidth(7);
  LoadingBar bar;
  eng::UIFilledSprite& fill = UiFactory::Bar(screen, "Bar", {0, -170}, {720, 34}, eng::Palette::HealthGreen, depth + 2);
  auto* tween = fill.GetObject().Add<eng::TweenFill>();
  tween->from = 0;
  tween->to = 1;
  tween->curve = eng::Curve::Linear();
  // The fill tween is set up to run evenly from empty to full but starts disabled, so the bar does
  // not move until something enables it.
  tween->SetEnabled(false);
  // The bar only links to widgets created under `screen`, so it is of use only while those objects
  // exist.
  bar.fillLoading = &fill;
  bar.tweenFill = tween;
  bar.loadingText = &UiFactory::Label(screen, "Caption", LoadingBar::Caption(0), {0, -230}, 36, depth + 3);
  return bar;
}

}  // namespace

// Each service is looked up on its own before being created, so repeated calls add only what is
// absent. They come ahead of the interface check, so they are ensured even when the interface
// already stands.
void EnsurePersistentUi(eng::World& world, bool withStartupLoader) {
  if (!GameFollowData::Find()) world.CreateObject("GameFollowData").Add<GameFollowData>();
  if (!TalvoBridge::Find()) {
    auto* bridge = world.CreateObject("TalvoBridge").Add<TalvoBridge>();
    // No ad network on this build: our own promotion stands in, or --ads answers at once.
    const eng::AdsAnswer answer = eng::RunOptions().ads;
    if (answer == eng::AdsAnswer::None)
      bridge->SetAdService(std::make_unique<HouseAdService>(world));
    else
      bridge->SetAdService(std::make_unique<ScriptedAdService>(answer));
  }
  if (!DailyMission::Find()) world.CreateObject("DailyMission").Add<DailyMission>();
  AutoPlay::EnsureFor(world);
  // An existing controller means the whole interface below exists, so a second build would
  // duplicate it. In that case withStartupLoader has no effect.
  if (UiController::Find()) return;

  eng::Object& ui = UiFactory::Root(world, "UI");
  auto* controller = ui.Add<UiController>();
  ui.Add<BackKey>();
  // The controller receives template names, not built panels, along with the node meant as their
  // parent.
  controller->panels = PanelRegistry::TemplateNames();
  controller->UIParent = &UiFactory::Node(ui, "Panels").GetTransform();
  eng::UISprite& mask = UiFactory::Panel(ui, "BackgroundMask", {0, 0}, {1300, 740}, eng::Color(0, 0, 0, 0.45f), 0);
  mask.sprite = eng::Sprite::Generated(eng::SpriteShape::Square);
  // The mask is a black sheet at 45% opacity and depth 0, hidden from the start; the controller
  // keeps a link to it.
  mask.GetObject().SetActive(false);
  controller->bgMask = &mask.GetObject();
  CoinUi::Build(ui);
  ProgressNotice::BuildIfUnsaved(ui);

  eng::Object& loadingObj = UiFactory::Node(ui, "Loading");
  auto* loading = loadingObj.Add<Loading>();
  eng::Object& bg = UiFactory::Node(loadingObj, "Screen");
  loading->bar = BuildLoadingScreen(bg, 1000);
  loading->bgLoading = &bg;
  // The Loading component sits on the outer node and its visuals on this child, so hiding the
  // screen leaves the component's own object active.
  bg.SetActive(false);

  if (withStartupLoader) {
    eng::Object& loaderObj = UiFactory::Node(ui, "GameLoader");
    auto* loader = loaderObj.Add<GameLoader>();
    // Unlike the loading screen, this one is not hidden after building, so it shows from the first
    // frame. Its base of 900 keeps it under the loading screen's 1000.
    loader->bar = BuildLoadingScreen(loaderObj, 900);
  }
}

}  // namespace game
