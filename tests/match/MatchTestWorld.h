// Shared set-up of the match tests: a temporary saved-state store, the registered game, a
// headless world with physics, frame stepping with real time alongside, and a log catcher.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/GameSetup.h"
#include "cards/CardInfo.h"
#include "cards/CardTemplates.h"
#include "common/TimeHandler.h"
#include "fighter/PlayerManager.h"
#include "match/GameController.h"
#include "match/MapController.h"
#include "menus/UiController.h"
#include "platform/core/Calendar.h"
#include "platform/core/Log.h"
#include "platform/core/Rng.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Physics2D.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UIDriver.h"
#include "progression/DailyMission.h"
#include "services/AdService.h"
#include "services/TalvoBridge.h"
#include "tests/support/TestSave.h"

namespace game {
class Player;
}  // namespace game

namespace game::testing {

// An advertising back end the test drives by hand: it keeps the handlers of the last rewarded
// video until the test reports the video watched or abandoned.
class FakeAds : public AdService {
 public:
  bool interstitialShows = true;
  bool rewardedAvailable = true;
  int interstitials = 0;
  int rewardedRequests = 0;
  std::function<void()> completed, failed;

  bool ShowInterstitial() override {
    if (interstitialShows) ++interstitials;
    return interstitialShows;
  }
  bool ShowRewarded(std::function<void()> onCompleted, std::function<void()> onFailed) override {
    ++rewardedRequests;
    if (!rewardedAvailable) return false;
    completed = std::move(onCompleted);
    failed = std::move(onFailed);
    return true;
  }
  void Complete() {
    if (completed) completed();
  }
  void Abandon() {
    if (failed) failed();
  }
};

class MatchTestWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60;
  static constexpr eng::LocalDate kTestDate{2026, 12, 24};

  // A fresh save on a fixed day, the registered game, a world with physics, the log caught.
  void SetUp() override;

  void TearDown() override {
    eng::Calendar::SetOverride(std::nullopt);
    physics.reset();
    world.reset();
    save.reset();
    eng::Log::SetSink({});
    eng::Log::SetQuiet(false);
  }

  // The mission pool by position, so progress raised by the match can be read back; 8 has no
  // type of its own and stands in as a copy of 7.
  void AddMissionPool() {
    DailyMission* missions = DailyMission::Instance();
    missions->dailyMissionList.clear();
    for (int p = 0; p < 10; ++p) {
      DailyMissionInfo info;
      info.type = static_cast<DailyMissionType>(p == 8 ? 7 : p);
      missions->dailyMissionList.push_back(info);
    }
  }
  static int Progress(DailyMissionType type) {
    DailyMissionInfo info;
    info.type = type;
    return info.MissionProgress();
  }

  // Real time advances `realRate` times as fast as engine time.
  void Frame(float realRate = 1) {
    realNow += kFrame * realRate;
    world->RunFrame(kFrame, realNow);
  }
  void Run(float seconds, float realRate = 1) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) Frame(realRate);
  }
  // Runs frames until `done` holds; the engine seconds it took, or -1 when `limit` passed first.
  template <class F>
  float RunUntil(float limit, F&& done) {
    const double start = eng::Time::unscaledTime;
    const int frames = static_cast<int>(limit / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      Frame();
      if (done()) return static_cast<float>(eng::Time::unscaledTime - start);
    }
    return -1;
  }

  // Arrives in the game scene the way the loading screen does: first map, card panel, fighters.
  void OpenGame() {
    OpenScene(*world, "game");
    Frame();
  }
  // The game scene with its first arena and its card offer fixed (as --map and --offer fix them),
  // for a test whose outcome depends on where the round is fought or what the human holds, so
  // that content added to the game leaves it alone; `computerDeck`, when given, is all the
  // computer fighters draw from.
  void OpenGameOn(const std::string& arena, std::vector<CardInfo> offer, std::vector<CardInfo> computerDeck = {}) {
    world->LoadScene("game");
    MapController* maps = MapController::Find();
    ASSERT_NE(maps, nullptr);
    const auto at = std::find(maps->mapTemplates.begin(), maps->mapTemplates.end(), arena);
    ASSERT_NE(at, maps->mapTemplates.end()) << "no arena " << arena;
    maps->openingMapId = static_cast<int>(at - maps->mapTemplates.begin());
    for (CardInfo kind : offer) Gc()->offer.push_back(CardTemplates::TemplateName(kind));
    for (CardInfo kind : computerDeck) Gc()->cards.push_back(CardTemplates::TemplateName(kind));
    maps->FirstTimeShowMap();
    Frame();
  }
  // Puts a hand-driven advertising back end behind the run's services bridge.
  FakeAds& InstallFakeAds() {
    auto ads = std::make_unique<FakeAds>();
    FakeAds& ref = *ads;
    TalvoBridge* bridge = TalvoBridge::Find();
    EXPECT_NE(bridge, nullptr);
    if (bridge) bridge->SetAdService(std::move(ads));
    return ref;
  }
  bool Click(const std::string& path) {
    std::string why;
    const bool ok = eng::UIDriver::Click(*world, path, &why);
    EXPECT_TRUE(ok) << path << ": " << why;
    return ok;
  }
  // The free pick of the open card panel: continue shows only once a card is picked.
  static constexpr const char* kFirstCardPick = "UI/Panels/PanelSelectCard/Cards/Card0/PickButton";
  void PickFirstCard() {
    if (!world->FindByPath(kFirstCardPick)) Frame();  // the cards are laid out on the panel's first frame
    ASSERT_TRUE(Click(kFirstCardPick));
  }
  // The card panel's continue plays the first map's arrival, whose end starts the countdown.
  // Returns once the countdown has begun (the moment StartRound ran).
  void BeginFirstRound() {
    PickFirstCard();
    ASSERT_TRUE(Click("UI/Panels/PanelSelectCard/ContinueButton"));
    ASSERT_GT(RunUntil(5, [&] { return !Gc()->startGame; }), 0) << "the arrival never started the round";
  }
  // From the card panel to fighters released and computer fighters moving.
  void PlayFirstRound() {
    BeginFirstRound();
    Run(2.6f);
  }

  GameController* Gc() const { return GameController::Find(); }
  PlayerManager* Roster() const { return PlayerManager::Instance(); }
  Player* Fighter(int id) const { return Roster() ? Roster()->GetPlayerWithID(id) : nullptr; }
  UiController* Ui() const { return UiController::Find(); }
  // The panel shown now, when it is the one asked for by template name.
  eng::Object* PanelNamed(const std::string& name) const {
    UiController* ui = Ui();
    eng::Object* panel = ui ? ui->currentPanel.Get() : nullptr;
    return panel && panel->name == name ? panel : nullptr;
  }
  static void Kill(Player& victim, Player* by = nullptr);

  int CountLogStartingWith(std::string_view prefix) {
    std::lock_guard<std::mutex> lock(logMutex);
    int n = 0;
    for (const std::string& l : logLines) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

  std::unique_ptr<TestSave> save;
  std::filesystem::path dir;  // the test's own folder, for files a test writes
  std::unique_ptr<eng::World> world;
  std::unique_ptr<eng::Physics2D> physics;
  std::mutex logMutex;
  std::vector<std::string> logLines;
  double realNow = 0;
};

}  // namespace game::testing
