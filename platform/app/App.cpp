// The frame loop around World::RunFrame, in a window or headless.
#include "platform/app/App.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/app/CommandLine.h"
#include "platform/app/Dump.h"
#include "platform/app/InputScript.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Calendar.h"
#include "platform/core/Log.h"
#include "platform/core/Rng.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Renderer.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIInput.h"

namespace eng {
namespace {

constexpr float kHeadlessFrame = 1.f / 60.f;

// Applies scripted input and captures at the start of each frame, and commits the store at
// the end of it (one transaction per frame).
class RunDriver : public FrameSystem {
 public:
  RunDriver(World& w, std::vector<ScriptEvent> events, std::vector<CaptureRequest> caps, Renderer* r, KeyValueStore* s)
      : world(w), script(std::move(events)), renderer(r), store(s) {
    for (auto& c : caps) captures.emplace_back(c);
  }

  void BeginFrame() override {
    const double now = Time::time + 1e-6;
    while (next < script.size() && script[next].time <= now) Apply(script[next++]);
    for (auto& c : captures) {
      if (!c.done && c.seconds <= now && renderer) {
        renderer->RequestCapture(c.path);
        c.done = true;
      }
    }
  }
  void EndFrame() override {
    if (store) store->Commit();
  }

 private:
  struct PendingCapture : CaptureRequest {
    bool done = false;
    PendingCapture(const CaptureRequest& c) : CaptureRequest(c) {}
  };
  void Apply(const ScriptEvent& e) {
    switch (e.kind) {
      case ScriptEvent::Kind::Key:
        Input::InjectKey(e.name, e.down);
        break;
      case ScriptEvent::Kind::Touch: {
        Vec2 logical = renderer ? renderer->WindowToLogical({e.x, e.y}) : Vec2{e.x, e.y};
        Input::InjectPointer(e.finger, logical, e.down);
        break;
      }
      case ScriptEvent::Kind::Click:
        if (!UIDriver::Click(world, e.name))
          Log::Warn("Script line " + std::to_string(e.line) + ": could not click " + e.name);
        break;
    }
  }

  World& world;
  std::vector<ScriptEvent> script;
  size_t next = 0;
  std::vector<PendingCapture> captures{};
  Renderer* renderer;
  KeyValueStore* store;
};

Options& CurrentRunOptions() {
  static Options options;
  return options;
}
std::string& CurrentDataFolder() {
  static std::string folder;
  return folder;
}

std::string DataFolder(const AppConfig& config) {
  char* pref = SDL_GetPrefPath(config.organisation.c_str(), config.program.c_str());
  std::string folder = pref ? pref : "./";
  SDL_free(pref);
  return folder;
}

}  // namespace

const Options& RunOptions() { return CurrentRunOptions(); }
const std::string& RunDataFolder() { return CurrentDataFolder(); }

int RunApp(int argc, char** argv, const AppConfig& config) {
  if (config.registerGame) {
    if (std::string fault = config.registerGame(); !fault.empty()) {
      std::fprintf(stderr, "%s: %s\n", config.program.c_str(), fault.c_str());
      return 1;
    }
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = ParseCommandLine(args, Scenes::Names());
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s: %s\n%s", config.program.c_str(), parsed.error.c_str(), Usage(config.program).c_str());
    return 2;
  }
  const Options& opt = parsed.options;
  if (opt.help) {
    std::fputs(Usage(config.program).c_str(), stdout);
    return 0;
  }
  std::vector<ScriptEvent> script;
  if (!opt.inputPath.empty()) {
    std::string text, readError;
    if (!ReadInputScriptFile(opt.inputPath, text, readError)) {
      std::fprintf(stderr, "%s: %s\n%s", config.program.c_str(), readError.c_str(), Usage(config.program).c_str());
      return 2;
    }
    ScriptParse sp = ParseInputScript(text, [](std::string_view k) { return Input::IsKnownKey(k); });
    if (!sp.error.empty()) {
      std::fprintf(stderr, "%s: %s: %s\n%s", config.program.c_str(), opt.inputPath.c_str(), sp.error.c_str(),
                   Usage(config.program).c_str());
      return 2;
    }
    script = std::move(sp.events);
  }

  if (opt.headless) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  Uint32 sdlFlags = SDL_INIT_EVENTS | SDL_INIT_TIMER | (opt.headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
  if (SDL_Init(sdlFlags) != 0) {
    std::fprintf(stderr, "%s: cannot start SDL: %s\n", config.program.c_str(), SDL_GetError());
    return 1;
  }
  const std::string data = DataFolder(config);
  CurrentRunOptions() = opt;
  CurrentDataFolder() = data;
  Log::SetFile(opt.logPath.empty() ? data + "log.txt" : opt.logPath);
  if (opt.date) Calendar::SetOverride(*opt.date);
  uint64_t seed =
      opt.seed
          ? *opt.seed
          : (opt.headless ? 1u : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  Rng::Global().Seed(seed);
  Transform::SetInterpolation(!opt.noInterpolation);
  Log::Info("Random seed " + std::to_string(seed));

  int exitCode = 0;
  {
    auto store = std::make_unique<KeyValueStore>(opt.savePath.empty() ? data + "prefs.sqlite" : opt.savePath);
    Prefs::SetCurrent(store.get());
    World world;
    Physics2D physics(world);
    RenderSettings rs;
    rs.headless = opt.headless;
    rs.title = config.program;
    std::unique_ptr<Renderer> renderer = Renderer::Create(rs);
    if (!renderer) {
      Log::Error("The renderer could not start; see the lines above");
      Prefs::SetCurrent(nullptr);
      SDL_Quit();
      return 1;
    }
    AudioSystem audio;
    audio.Init(opt.headless);
    Input::Reset();
    int pointerListener = Input::AddPointerListener([](int id, Vec2 pos, int phase) {
      if (phase == 0)
        UIInput::PointerDown(id, pos);
      else if (phase == 1)
        UIInput::PointerMove(id, pos);
      else
        UIInput::PointerUp(id, pos);
    });
    RunDriver driver(world, std::move(script), opt.captures, renderer.get(), store.get());
    world.AddSystem(&driver);
    world.AddSystem(renderer.get());
    Dump::AddSection("widgets", [](World& w) { return UIDriver::DumpWidgets(w); });
    if (config.onStart) config.onStart(world);

    const std::string scene = opt.scene.empty() ? config.startScene : opt.scene;
    if (config.openScene)
      config.openScene(world, scene);
    else
      world.LoadScene(scene);

    const auto startWall = std::chrono::steady_clock::now();
    auto lastWall = startWall;
    long frame = 0;
    bool running = true;
    while (running) {
      Input::BeginFrame();
      if (!opt.headless) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
          switch (ev.type) {
            case SDL_QUIT:
              running = false;
              break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_TERMINATING:
              store->Flush();
              break;
            case SDL_WINDOWEVENT:
              renderer->HandleWindowEvent(&ev);
              // Focus loss also releases held keys and buttons (handled by input).
              Input::HandleSdlEvent(&ev, [&](Vec2 px) { return renderer->WindowToLogical(px); });
              break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
              renderer->HandleWindowEvent(&ev);  // textures are rebuilt
              break;
            default:
              Input::HandleSdlEvent(&ev, [&](Vec2 px) { return renderer->WindowToLogical(px); });
              break;
          }
        }
      }
      float dt = kHeadlessFrame;
      double real = (frame + 1) * static_cast<double>(kHeadlessFrame);
      if (!opt.headless) {
        auto now = std::chrono::steady_clock::now();
        dt = std::chrono::duration<float>(now - lastWall).count();
        lastWall = now;
        real = std::chrono::duration<double>(now - startWall).count();
      }
      world.RunFrame(dt, real);
      ++frame;
      if (world.QuitRequested()) running = false;
      if (opt.frames && frame >= *opt.frames) running = false;
      if (opt.seconds && Time::time + 1e-6 >= *opt.seconds) running = false;
      if (!opt.headless && Time::targetFrameRate > 0) {
        // Pace to the target rate when vsync does not.
        auto budget = std::chrono::duration<double>(1.0 / Time::targetFrameRate);
        auto spent = std::chrono::steady_clock::now() - lastWall;
        if (spent < budget)
          SDL_Delay(static_cast<Uint32>(std::chrono::duration<double, std::milli>(budget - spent).count()));
      }
    }
    world.Quit();
    if (!opt.dumpPath.empty() && !Dump::Write(opt.dumpPath, Dump::Build(world, store.get()))) exitCode = 1;
    store->Flush();
    // Objects go before the services they registered with.
    world.Clear();
    world.RemoveSystem(&driver);
    audio.Shutdown();
    Input::RemovePointerListener(pointerListener);
    Input::Reset();
    Prefs::SetCurrent(nullptr);
  }
  SDL_Quit();
  return exitCode;
}

}  // namespace eng
