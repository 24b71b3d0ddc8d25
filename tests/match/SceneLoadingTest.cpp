// Scene loading: the start-up loader and the loading screen always show their bar for its
// full random 1 to 2 s and hold the new scene back until then (and until it is prepared),
// arrive in the right place, and ignore a second switch asked for while one is in flight.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <ostream>
#include <thread>

#include "MatchTestWorld.h"
#include "match/GameLoader.h"
#include "match/Loading.h"
#include "match/MapController.h"
#include "menus/CoinUi.h"
#include "menus/PanelCharacter.h"
#include "platform/core/Templates.h"
#include "platform/ui/TweenFill.h"
#include "platform/ui/UIFilledSprite.h"
#include "platform/ui/UILabel.h"
#include "progression/GameData.h"
#include "progression/UiText.h"

namespace game::testing {
namespace {

class SceneLoadingTest : public MatchTestWorld {
 protected:
  // Frames until the active scene is `scene`; the engine seconds that took, or -1.
  float RunUntilScene(const std::string& scene, float limit = 5) {
    return RunUntil(limit, [&] { return world->ActiveScene() == scene; });
  }
  Loading& Screen() const { return *Loading::Find(); }
  static float BarDuration(const LoadingBar& bar) { return bar.tweenFill->duration; }
};

TEST_F(SceneLoadingTest, TheStartupLoaderShowsItsBarInFullBeforeTheMenuArrives) {
  world->LoadScene("startup");
  GameLoader* loader = world->FindObjectOfType<GameLoader>();
  ASSERT_NE(loader, nullptr);
  Frame();  // its first frame starts loading "menu", which is ready at once
  const double start = eng::Time::unscaledTime;
  EXPECT_TRUE(GameData::ShopWarning());
  EXPECT_EQ(loader->bar.loadingText->Text(), UiText::Format(TextId::LoadingProgress, "0"));

  Run(0.95f);
  EXPECT_EQ(world->ActiveScene(), "startup");
  Run(0.1f);
  const float bar = BarDuration(loader->bar);
  EXPECT_GE(bar, 1);
  EXPECT_LE(bar, 2);
  const float arrived = RunUntilScene("menu");
  ASSERT_GT(arrived, 0);
  EXPECT_NEAR(eng::Time::unscaledTime - start, 1 + bar, 0.04) << "a second, then the whole bar";
  EXPECT_EQ(loader->bar.loadingText->Text(), UiText::Format(TextId::LoadingProgress, "100"));

  // The main menu opens a second after the arrival; the loader outlives the start-up scene.
  Run(0.95f);
  EXPECT_EQ(PanelNamed("PanelMenu"), nullptr);
  Run(0.1f);
  EXPECT_NE(PanelNamed("PanelMenu"), nullptr);
  EXPECT_FALSE(loader->GetObject().ActiveSelf());
}

TEST_F(SceneLoadingTest, PlayFromTheLoadoutLoadsTheGameBehindTheLoadingScreenAndStartsTheFirstMap) {
  OpenScene(*world, "menu");
  Frame();
  ASSERT_TRUE(Click("UI/Panels/PanelMenu/PlayButton"));
  Frame();
  ASSERT_TRUE(Click("UI/Panels/PanelCharacter/PlayButton"));
  const double start = eng::Time::unscaledTime;
  EXPECT_TRUE(Screen().bgLoading->ActiveSelf());
  const float bar = BarDuration(Screen().bar);

  ASSERT_GT(RunUntilScene("game"), 0);
  EXPECT_NEAR(eng::Time::unscaledTime - start, bar, 0.04);
  EXPECT_TRUE(Roster()->players.empty()) << "the first map waits half a second after the arrival";
  Run(0.45f);
  EXPECT_TRUE(Screen().bgLoading->ActiveSelf());
  Run(0.1f);
  EXPECT_FALSE(Screen().bgLoading->ActiveSelf());
  EXPECT_FLOAT_EQ(Screen().bar.fillLoading->FillAmount(), 0);
  EXPECT_EQ(Roster()->players.size(), 3u);
  EXPECT_NE(PanelNamed("PanelSelectCard"), nullptr);
}

TEST_F(SceneLoadingTest, ASecondSwitchWhileOneIsInFlightIsIgnored) {
  OpenScene(*world, "menu");
  Frame();
  Screen().LoadScene("game", true);
  Run(0.3f);
  Screen().LoadScene("menu", false);
  ASSERT_GT(RunUntilScene("game"), 0);
  Run(4);
  EXPECT_EQ(world->ActiveScene(), "game");
  EXPECT_EQ(Roster()->players.size(), 3u);
  EXPECT_FALSE(Screen().Switching());

  // Once the first switch is over, the next one is taken.
  Screen().LoadScene("menu", false);
  EXPECT_GT(RunUntilScene("menu"), 0);
}

TEST_F(SceneLoadingTest, ASlowSceneStaysHeldBackUntilItIsPrepared) {
  // The background preparation waits for the test's word; shared, since the registry outlives the test.
  auto release = std::make_shared<std::atomic<bool>>(false);
  struct Releaser {
    std::shared_ptr<std::atomic<bool>> flag;
    ~Releaser() { *flag = true; }  // the world joins its loader threads on the way out
  } releaser{release};
  eng::Scenes::Register(
      "slowtest", [](eng::World& w) { w.CreateObject("SlowSceneMarker"); },
      [release] {
        while (!*release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      });
  OpenScene(*world, "menu");
  Frame();
  Screen().LoadScene("slowtest", false);
  Run(2.5f);  // longer than any bar
  EXPECT_EQ(world->ActiveScene(), "menu");
  EXPECT_TRUE(Screen().Switching());

  *release = true;
  // The loader thread reports on its own schedule: give it real time, a frame at a time.
  for (int i = 0; i < 2000 && world->ActiveScene() != "slowtest"; ++i) {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(world->ActiveScene(), "slowtest");
  EXPECT_NE(world->FindByName("SlowSceneMarker"), nullptr);
}

struct ArrivalCase {
  const char* name;
  bool showCharacterPanel;
  const char* panel;
};

void PrintTo(const ArrivalCase& c, std::ostream* os) { *os << c.name; }

class MenuArrivalTest : public SceneLoadingTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(MenuArrivalTest, OpensThePanelTheResultsScreenAskedFor) {
  OpenGame();
  Ui()->showCharacterPanel = GetParam().showCharacterPanel;
  Screen().LoadScene("menu", false);
  ASSERT_GT(RunUntilScene("menu"), 0);
  Run(0.55f);
  eng::Object* panel = PanelNamed(GetParam().panel);
  ASSERT_NE(panel, nullptr);
  if (GetParam().showCharacterPanel) {
    EXPECT_EQ(panel->Get<PanelCharacter>()->titleType, PanelCharacter::TitleType::Character);
  }
}

INSTANTIATE_TEST_SUITE_P(Panels, MenuArrivalTest,
                         ::testing::Values(ArrivalCase{"MainMenu", false, "PanelMenu"},
                                           ArrivalCase{"CharacterScreen", true, "PanelCharacter"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ResultsButtonCase {
  const char* button;
  const char* scene;
  const char* panel;
};

void PrintTo(const ResultsButtonCase& c, std::ostream* os) { *os << c.button; }

class ResultsButtonTest : public SceneLoadingTest, public ::testing::WithParamInterface<ResultsButtonCase> {};

TEST_P(ResultsButtonTest, LeavesTheFinishedMatchForTheNextPlace) {
  OpenGame();
  PlayFirstRound();
  Kill(*Fighter(1), Fighter(0));
  Kill(*Fighter(2), Fighter(0));
  ASSERT_GT(RunUntil(5, [&] { return PanelNamed("PanelEndgame") != nullptr; }), 0);
  const int lastMap = MapController::CurrentMapId();
  eng::Ref<GameController> finished(Gc());

  ASSERT_TRUE(Click(std::string("UI/Panels/PanelEndgame/") + GetParam().button));
  ASSERT_GT(RunUntil(5, [&] { return !finished; }), 0);
  EXPECT_EQ(world->ActiveScene(), GetParam().scene);
  ASSERT_GT(RunUntil(2, [&] { return PanelNamed(GetParam().panel) != nullptr; }), 0);
  if (std::string(GetParam().scene) == "game") {
    // A fresh match: its own round counter, a new revive offer, and not the map just played.
    Frame();
    EXPECT_EQ(GameData::RoundLevel(), 1);
    EXPECT_TRUE(GameData::CanWatchRevive());
    EXPECT_EQ(GameController::TotalRound(), 2) << "the won match raised the level";
    EXPECT_NE(MapController::CurrentMapId(), lastMap);
    EXPECT_EQ(Roster()->players.size(), 3u);
  }
  if (std::string(GetParam().panel) == "PanelCharacter") {
    // Only the arrival the upgrade exit asked for: the next match's retreat comes home to the menu.
    Screen().LoadScene("game", true);
    ASSERT_GT(RunUntilScene("game"), 0);
    Run(0.6f);
    Screen().LoadScene("menu", false);
    ASSERT_GT(RunUntilScene("menu"), 0);
    EXPECT_GT(RunUntil(2, [&] { return PanelNamed("PanelMenu") != nullptr; }), 0);
    EXPECT_EQ(PanelNamed("PanelCharacter"), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, ResultsButtonTest,
                         ::testing::Values(ResultsButtonCase{"ContinueButton", "game", "PanelSelectCard"},
                                           ResultsButtonCase{"HomeButton", "menu", "PanelMenu"},
                                           ResultsButtonCase{"UpgradeButton", "menu", "PanelCharacter"}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(SceneLoadingTest, TwoMatchesInARowReuseTheOneLoadingScreen) {
  OpenScene(*world, "menu");
  Frame();
  Loading* first = &Screen();
  for (int match = 0; match < 2; ++match) {
    SCOPED_TRACE(::testing::Message() << "match " << match);
    first->LoadScene("game", true);
    EXPECT_TRUE(first->bar.tweenFill->IsPlaying()) << "the bar runs again after its reset";
    const float bar = BarDuration(first->bar);
    eng::Ref<eng::Object> leaving(world->FindByName("GameController"));
    const float arrived = RunUntil(5, [&] { return world->FindByName("GameController") != leaving.Get(); });
    EXPECT_NEAR(arrived, bar, 0.04f);
    Run(0.6f);
  }
  EXPECT_EQ(Loading::Find(), first);
  EXPECT_EQ(world->FindObjectsOfType<Loading>(true).size(), 1u);
  EXPECT_EQ(world->FindObjectsOfType<UiController>(true).size(), 1u);
  EXPECT_EQ(world->FindObjectsOfType<CoinUi>(true).size(), 1u);
  EXPECT_EQ(world->FindObjectsOfType<TalvoBridge>(true).size(), 1u);
  EXPECT_EQ(world->ActiveScene(), "game");
}

}  // namespace
}  // namespace game::testing
