// The two singleton helpers: a run-long instance whose later copies remove themselves, and a
// per-scene instance found afresh in every scene and never made on demand; neither removes an
// object that was already handed out as the instance before its own creation step ran.
#include <gtest/gtest.h>

#include "MatchTestWorld.h"
#include "common/DontDestroy.h"
#include "common/SingletonBehavior.h"
#include "match/Loading.h"
#include "progression/GameData.h"

namespace game::testing {

class RunLongThing : public DontDestroy<RunLongThing> {};
class SceneThing : public SingletonBehavior<SceneThing> {};

namespace {

class SingletonHelpersTest : public MatchTestWorld {
 protected:
  template <class T>
  T* Place(const char* name) {
    return world->CreateObject(name).Add<T>();
  }
};

TEST_F(SingletonHelpersTest, TheRunLongInstanceSurvivesScenesAndLaterCopiesRemoveThemselves) {
  world->LoadScene("menu");
  RunLongThing* first = Place<RunLongThing>("First");
  EXPECT_EQ(RunLongThing::Instance(), first);
  world->LoadScene("game");
  ASSERT_EQ(RunLongThing::Instance(), first);
  EXPECT_FALSE(first->IsDestroyed());

  eng::Ref<RunLongThing> copy(Place<RunLongThing>("PlacedInTheNextScene"));
  EXPECT_FALSE(copy);
  EXPECT_EQ(world->FindByName("PlacedInTheNextScene"), nullptr);
  EXPECT_EQ(RunLongThing::Instance(), first);

  // The game's own loading screen behaves the same when a scene carries another one.
  Loading* screen = Loading::Find();
  ASSERT_NE(screen, nullptr);
  eng::Ref<Loading> extra(Place<Loading>("SceneLoadingScreen"));
  EXPECT_FALSE(extra);
  EXPECT_EQ(Loading::Instance(), screen);
}

TEST_F(SingletonHelpersTest, ThePerSceneInstanceDiesWithItsSceneAndIsFoundAfreshInTheNext) {
  world->LoadScene("menu");
  SceneThing* first = Place<SceneThing>("First");
  // The first one does not register itself; it becomes the instance when it is first asked for.
  EXPECT_EQ(SceneThing::Instance(), first);
  eng::Ref<SceneThing> copy(Place<SceneThing>("Second"));
  EXPECT_FALSE(copy) << "a duplicate of a known instance removes itself";
  EXPECT_EQ(SceneThing::Instance(), first);

  eng::Ref<SceneThing> old(first);
  world->LoadScene("game");
  EXPECT_FALSE(old);
  SceneThing* next = Place<SceneThing>("InTheGameScene");
  EXPECT_EQ(SceneThing::Instance(), next);
}

TEST_F(SingletonHelpersTest, AskingWhenNoneExistsCreatesOnlyARunLongOne) {
  world->LoadScene("menu");
  RunLongThing* kept = RunLongThing::Instance();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->GetObject().name, eng::TypeNameOf<RunLongThing>());
  EXPECT_TRUE(kept->GetObject().IsPersistent());
  EXPECT_EQ(SceneThing::Instance(), nullptr) << "a per-scene singleton belongs to its scene's build";
  EXPECT_EQ(world->FindObjectOfType<SceneThing>(), nullptr);
}

TEST_F(SingletonHelpersTest, AskingForTheMatchControllerOutsideTheGameLeavesTheSavedMatchAlone) {
  world->LoadScene("menu");
  GameData::SetRoundLevel(3);
  GameController::SetPlayerKillCount(4);
  GameData::SetCanWatchRevive(false);
  EXPECT_EQ(GameController::Instance(), nullptr);
  Run(0.1f);
  EXPECT_EQ(world->FindObjectOfType<GameController>(), nullptr);
  EXPECT_EQ(GameData::RoundLevel(), 3);
  EXPECT_EQ(GameController::PlayerKillCount(), 4);
  EXPECT_FALSE(GameData::CanWatchRevive());
}

TEST_F(SingletonHelpersTest, AnInstanceHandedOutBeforeItsCreationStepIsKept) {
  RunLongThing* runLong = nullptr;
  SceneThing* perScene = nullptr;
  {
    // Within one build the creation steps run only when the whole group exists.
    eng::World::BuildScope scope(*world);
    runLong = Place<RunLongThing>("EarlyRunLong");
    perScene = Place<SceneThing>("EarlyPerScene");
    EXPECT_EQ(RunLongThing::Instance(), runLong);
    EXPECT_EQ(SceneThing::Instance(), perScene);
  }
  EXPECT_FALSE(runLong->IsDestroyed());
  EXPECT_FALSE(perScene->IsDestroyed());
  EXPECT_EQ(RunLongThing::Instance(), runLong);
  EXPECT_EQ(SceneThing::Instance(), perScene);
  EXPECT_TRUE(runLong->GetObject().IsPersistent());
}

TEST_F(SingletonHelpersTest, TheMatchControllerNeverRemovesASecondCopy) {
  OpenGame();
  GameController* first = GameController::Instance();
  ASSERT_NE(first, nullptr);
  eng::Ref<GameController> second(Place<GameController>("SecondController"));
  EXPECT_TRUE(second) << "its own creation work replaces the duplicate check";
  EXPECT_EQ(GameController::Instance(), first);
}

}  // namespace
}  // namespace game::testing
