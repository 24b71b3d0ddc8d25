// stickduel: the game's entry point.
#include <cstdio>
#include <memory>

#include "app/AutoPlay.h"
#include "app/GameScene.h"
#include "app/GameSetup.h"
#include "app/RunChoices.h"
#include "match/MatchRunner.h"
#include "match/StateHash.h"
#include "platform/app/App.h"
#include "platform/app/CommandLine.h"
#include "platform/core/World.h"
#include "progression/Language.h"

namespace {

// Lives as long as the run's world; made only for --matches.
std::unique_ptr<game::MatchRunner>& Runner() {
  // Empty until onStart fills it, so testing it tells whether this is a --matches run. The
  // reference lets callers assign and reset it.
  static std::unique_ptr<game::MatchRunner> runner;
  return runner;
}

}  // namespace

int main(int argc, char** argv) {
  eng::AppConfig config;
  config.version = STICKDUEL_VERSION;
  config.registerGame = game::RegisterGame;
  config.helpNotes =
      "\nkeys in a window (mouse clicks are touches; a gamepad presses the same keys):\n"
      "  A/D or Left/Right run    Space or J jump    K fire    L off-hand\n"
      "  Escape (a phone's back button) or the pad's Start  pause the match; in the menus, back one screen\n"
      "  P                 pause the match, or resume it\n"
      "  B                 on the card pick: offer other cards\n"
      "  mouse wheel       scroll the shop and equipment lists\n";
  config.stateHash = game::StateHash::Compute;
  config.checkOptions = [](const eng::Options& opt) {
    // The autoplay fault takes precedence; the arena and card choices are checked only when there
    // is none.
    const std::string fault = game::AutoPlay::CheckOptions(opt);
    return fault.empty() ? game::RunChoices::Check(opt) : fault;
  };
  config.onStart = [](eng::World& world) {
    const eng::Options& opt = eng::RunOptions();
    // Set ahead of the early return, so the language applies to ordinary runs as well as to
    // --matches.
    game::Language::SetForRun(game::Language::Parse(opt.lang));
    if (!opt.matches) return;
    game::MatchRunner::Settings s;
    s.matches = *opt.matches;
    s.limitSeconds = opt.matchLimitSeconds;
    s.firstSeed = opt.seed.value_or(1);
    Runner() = std::make_unique<game::MatchRunner>(
        world, s, [](eng::World& w) { game::OpenScene(w, "game"); }, stdout, stderr);
    // The world gets a plain pointer while Runner() keeps ownership, so the runner must not be
    // reset while the world is still running.
    world.AddSystem(Runner().get());
  };
  config.openScene = [](eng::World& world, const std::string& scene) {
    // In a --matches run the requested scene name is ignored, and the runner opens "game" through
    // the callback it was given.
    if (Runner())
      Runner()->Begin();
    else
      game::OpenScene(world, scene);
  };
  const int code = eng::RunApp(argc, argv, config);
  // Released only after RunApp has returned, and before main ends, rather than being left to
  // static destruction.
  Runner().reset();
  return code;
}
