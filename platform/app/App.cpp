// The frame loop around World::RunFrame, in a window or headless.
#include "platform/app/App.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/app/CommandLine.h"
#include "platform/app/Dump.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/InputScript.h"
#include "platform/app/LiveInputRecorder.h"
#include "platform/app/ReplayFile.h"
#include "platform/app/ReplaySession.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Calendar.h"
#include "platform/core/Log.h"
#include "platform/core/MutedStderr.h"
#include "platform/core/Rng.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Renderer.h"
#include "platform/store/Prefs.h"
#include "platform/store/SaveFolder.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIInput.h"

namespace eng {
namespace {

// A run goes from command line to exit code in RunApp: options are settled, including those taken
// from a replay, then SDL, the store, the world and the services start, and frames run until a
// quit, a limit or a replay mismatch. RunDriver hooks into each frame to feed scripted input and
// captures and to commit the store. Headless, recorded and replayed runs step by this fixed time,
// which makes them repeatable. Start-up order matters, because game code reads the options, seed,
// date and preferences set before it. Shutdown clears the world while its services still exist.
constexpr float kHeadlessFrame = 1.f / 60.f;

// Applies scripted input and captures at the start of each frame, and commits the store at
// the end of it (one transaction per frame).
class RunDriver : public FrameSystem {
 public:
  // The recorder is null unless the run is being recorded. Renderer and store are borrowed and
  // have to outlive the driver.
  RunDriver(World& w, std::vector<ScriptEvent> events, std::vector<CaptureRequest> caps, Renderer* r, KeyValueStore* s,
            ReplaySession* recording)
      : world(w), script(std::move(events)), renderer(r), store(s), recorder(recording) {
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
    // A page keeps the file only when told; the desktop already has it.
    if (store && store->Commit()) SaveFolder::Persist();
  }

 private:
  struct PendingCapture : CaptureRequest {
    bool done = false;
    PendingCapture(const CaptureRequest& c) : CaptureRequest(c) {}
  };
  // Turns a script event into a replay event, notes it when recording and applies it. Keys and
  // touches go through ReplaySession::Apply, the function that takes replay events.
  void Apply(const ScriptEvent& e) {
    ReplayEvent noted;
    switch (e.kind) {
      case ScriptEvent::Kind::Key:
        noted.kind = ReplayEvent::Kind::Key;
        noted.down = e.down;
        noted.name = e.name;
        break;
      case ScriptEvent::Kind::Touch: {
        // Script touches are in window pixels. They are converted before being noted, so the
        // recording holds logical positions that do not depend on the window's size.
        const Vec2 logical = renderer ? renderer->WindowToLogical({e.x, e.y}) : Vec2{e.x, e.y};
        noted.kind = e.down ? ReplayEvent::Kind::PointerDown : ReplayEvent::Kind::PointerUp;
        noted.finger = e.finger;
        noted.x = logical.x;
        noted.y = logical.y;
        break;
      }
      case ScriptEvent::Kind::Click:
        noted.kind = ReplayEvent::Kind::Click;
        noted.name = e.name;
        // Noted before the click is tried, so a click that fails is in the recording as well. This
        // case returns early because UIDriver::Click has already done the work and its result is
        // needed for the warning.
        if (recorder) recorder->Note(noted);
        if (!UIDriver::Click(world, e.name))
          Log::Warn("Script line " + std::to_string(e.line) + ": could not click " + e.name);
        return;
    }
    if (recorder) recorder->Note(noted);
    ReplaySession::Apply(world, noted);
  }

  World& world;
  std::vector<ScriptEvent> script;
  // The first event not yet applied. Events must be in time order, since one that is not due holds
  // back those behind it.
  size_t next = 0;
  std::vector<PendingCapture> captures{};
  Renderer* renderer;
  KeyValueStore* store;
  ReplaySession* recorder;
};

// A folder of this run's own under the temporary folder, made with an unpredictable name that
// nothing can be waiting under; empty when none can be made.
std::string ScratchFolder(const std::string& what) {
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
  std::string pattern = ((ec ? std::filesystem::path(".") : dir) / ("stickduel-" + what + "-XXXXXX")).string();
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// The signal that asked the run to end (SIGINT, SIGTERM), or 0.
volatile std::sig_atomic_t gInterrupt = 0;
extern "C" void OnInterrupt(int signal) { gInterrupt = signal; }

// For as long as it lives; what was there before comes back afterwards (tests run several runs).
class InterruptCatcher {
 public:
  InterruptCatcher() {
    gInterrupt = 0;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &before[0]);
    ::sigaction(SIGTERM, &action, &before[1]);
  }
  ~InterruptCatcher() {
    ::sigaction(SIGINT, &before[0], nullptr);
    ::sigaction(SIGTERM, &before[1], nullptr);
  }
  InterruptCatcher(const InterruptCatcher&) = delete;
  InterruptCatcher& operator=(const InterruptCatcher&) = delete;

 private:
  struct sigaction before[2]{};
};

int& RequestedExitCode() {
  static int code = 0;
  return code;
}

Options& CurrentRunOptions() {
  static Options options;
  return options;
}
std::string& CurrentDataFolder() {
  static std::string folder;
  return folder;
}

std::string DataFolder(const AppConfig& config) {
  // SDL's path ends with a separator, so file names can be appended directly, and the fallback
  // "./" keeps that form. The text is copied before SDL's buffer is freed.
  char* pref = SDL_GetPrefPath(config.organisation.c_str(), config.program.c_str());
  std::string folder = pref ? pref : "./";
  SDL_free(pref);
  return folder;
}

// The folder DataFolder names, worked out as SDL does on Linux without creating it (asking for
// help makes no folders).
std::string DataFolderName(const AppConfig& config) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::string base = xdg && *xdg ? std::string(xdg) : std::string(home ? home : "~") + "/.local/share";
  return base + "/" + config.organisation + "/" + config.program + "/";
}

// Everything a run keeps from its first frame to its last. It lives on the heap: in a page the
// browser calls the frames after the start-up has returned.
struct Run {
  Run(const AppConfig& c, Options o, ReplayFile r, std::vector<ScriptEvent> s, uint64_t sd)
      : config(c),
        opt(std::move(o)),
        replay(std::move(r)),
        script(std::move(s)),
        seed(sd),
        recording(!opt.recordPath.empty()),
        replaying(!opt.replayPath.empty()) {}

  // Opens the save, the world and the services, and the first scene; false when the renderer
  // could not start (the run is over, SDL closed).
  bool Start() {
    store = std::make_unique<KeyValueStore>(opt.savePath.empty() ? CurrentDataFolder() + "prefs.sqlite" : opt.savePath);
    if (replaying) {
      for (const KeyValueStore::Entry& e : replay.save) {
        if (e.type == KeyValueStore::Type::Int) store->SetInt(e.key, e.intValue);
        if (e.type == KeyValueStore::Type::Float) store->SetFloat(e.key, e.floatValue);
        if (e.type == KeyValueStore::Type::String) store->SetString(e.key, e.stringValue);
      }
      store->Commit();
    }
    Prefs::SetCurrent(store.get());
    world = std::make_unique<World>();
    world->SetDrawnPlacementsRead(!opt.headless || !opt.captures.empty() || !opt.dumpPath.empty());
    physics = std::make_unique<Physics2D>(*world);
    RenderSettings rs;
    rs.headless = opt.headless;
    rs.windowWidth = opt.windowWidth;
    rs.windowHeight = opt.windowHeight;
    rs.title = config.program;
    renderer = Renderer::Create(rs);
    if (!renderer) {
      Log::Error("The renderer could not start; see the lines above");
      physics.reset();
      world.reset();
      Prefs::SetCurrent(nullptr);
      store.reset();
      SDL_Quit();
      return false;
    }
    audio = std::make_unique<AudioSystem>();
    audio->Init(opt.headless);
    Input::Reset();
    pointerListener = Input::AddPointerListener([](int id, Vec2 pos, int phase) {
      if (phase == 0)
        UIInput::PointerDown(id, pos);
      else if (phase == 1)
        UIInput::PointerMove(id, pos);
      else
        UIInput::PointerUp(id, pos);
    });
    if (recording) {
      ReplayFile header;
      header.version = config.version;
      header.seed = seed;
      header.date = Calendar::Today();
      header.options = opt.gameWords;
      header.save = store->All();
      session =
          std::make_unique<ReplaySession>(*world, ReplaySession::Mode::Record, std::move(header), config.stateHash);
    } else if (replaying) {
      session = std::make_unique<ReplaySession>(*world, ReplaySession::Mode::Play, std::move(replay), config.stateHash);
    }
    driver = std::make_unique<RunDriver>(*world, std::move(script), opt.captures, renderer.get(), store.get(),
                                         recording ? session.get() : nullptr);
    if (session) world->AddSystem(session.get());
    world->AddSystem(driver.get());
    world->AddSystem(renderer.get());
    Dump::AddSection("widgets", [](World& w) { return UIDriver::DumpWidgets(w); });
    // Going to the background is answered at once, inside the event: on a phone or in a page the
    // process may get no further frame before it is frozen or ended.
    SDL_AddEventWatch(&Run::OnLeaving, this);
    if (config.onStart) config.onStart(*world);

    const std::string scene = opt.scene.empty() ? config.startScene : opt.scene;
    if (config.openScene)
      config.openScene(*world, scene);
    else
      world->LoadScene(scene);
    startWall = lastWall = std::chrono::steady_clock::now();
    return true;
  }

  // One frame; false once the run is over.
  bool Frame() {
    bool running = true;
    Input::BeginFrame();
    if (!opt.headless) running = PollEvents();
    float dt = kHeadlessFrame;
    double real = (frame + 1) * static_cast<double>(kHeadlessFrame);
    if (!opt.headless) {
      auto now = std::chrono::steady_clock::now();
      // A recorded run steps and keeps time like a headless one (paced by the loop), so its
      // replay repeats its frames and its clock.
      if (!recording) {
        dt = std::chrono::duration<float>(now - lastWall).count();
        real = std::chrono::duration<double>(now - startWall).count();
      }
      lastWall = now;
    }
    world->RunFrame(dt, real);
    ++frame;
    if (world->QuitRequested()) running = false;
    if (opt.frames && frame >= *opt.frames) running = false;
    if (opt.seconds && Time::time + 1e-6 >= *opt.seconds) running = false;
    if (session && session->Desynced()) running = false;
    if (gInterrupt) running = false;
    return running;
  }

  bool PollEvents() {
    bool running = true;
    auto toLogical = [this](Vec2 px) { return renderer->WindowToLogical(px); };
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      if (ev.type == SDL_WINDOWEVENT) renderer->HandleWindowEvent(&ev);
      if (recording && LiveInputRecorder::Handle(&ev, *world, toLogical, *session)) continue;
      switch (ev.type) {
        case SDL_QUIT:
          running = false;
          break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_TERMINATING:
          break;  // flushed by OnLeaving as the event came
        case SDL_WINDOWEVENT:
          // Focus loss also releases held keys and buttons (handled by input).
          Input::HandleSdlEvent(&ev, toLogical);
          break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
          renderer->HandleWindowEvent(&ev);  // textures are rebuilt
          break;
        default:
          Input::HandleSdlEvent(&ev, toLogical);
          break;
      }
    }
    return running;
  }

  // The app going to the background, the page hidden or closing: the save reaches lasting storage.
  static int OnLeaving(void* self, SDL_Event* ev) {
    const bool leaving = ev->type == SDL_APP_WILLENTERBACKGROUND || ev->type == SDL_APP_TERMINATING ||
                         (ev->type == SDL_WINDOWEVENT && ev->window.event == SDL_WINDOWEVENT_HIDDEN);
    auto* run = static_cast<Run*>(self);
    if (leaving && run->store) {
      run->store->Flush();
      SaveFolder::Persist();
    }
    return 1;
  }

  // After the last frame: the dump, the replay's file or verdict, and the shutdown; the exit code.
  int Finish() {
    int exitCode = 0;
    SDL_DelEventWatch(&Run::OnLeaving, this);
    world->Quit();
    // An interrupted run writes nothing that would pass for a whole one (no dump, recording or
    // replay verdict); its save is flushed below all the same.
    const bool whole = gInterrupt == 0;
    if (whole && !opt.dumpPath.empty() && !Dump::Write(opt.dumpPath, Dump::Build(*world, store.get()))) exitCode = 1;
    if (renderer->CaptureFailures() > 0) exitCode = std::max(exitCode, 1);
    if (whole && recording) {
      session->File().frames = std::max(frame, 1L);
      std::string error;
      if (!WriteReplayText(opt.recordPath, session->File().Format(), error)) {
        std::fprintf(stderr, "%s: %s\n", config.program.c_str(), error.c_str());
        exitCode = 1;
      }
    } else if (whole && replaying) {
      session->Finish();
      if (session->Desynced()) {
        std::fprintf(stderr, "%s\n", session->DesyncLine().c_str());
        exitCode = 3;
      } else {
        std::printf("replay matched: %zu hashes over %ld frames\n", session->File().hashes.size(), frame);
      }
    }
    exitCode = std::max(exitCode, RequestedExitCode());
    store->Flush();
    SaveFolder::Persist();
    // Objects go before the services they registered with.
    world->Clear();
    world->RemoveSystem(driver.get());
    if (session) world->RemoveSystem(session.get());
    audio->Shutdown();
    Input::RemovePointerListener(pointerListener);
    Input::Reset();
    Prefs::SetCurrent(nullptr);
    driver.reset();
    session.reset();
    audio.reset();
    renderer.reset();
    physics.reset();
    world.reset();
    store.reset();
    SDL_Quit();
    if (gInterrupt) {
      std::fprintf(stderr, "%s: interrupted by %s; the save is flushed, nothing else was written\n",
                   config.program.c_str(), gInterrupt == SIGINT ? "SIGINT" : "SIGTERM");
      exitCode = 128 + gInterrupt;
    }
    return exitCode;
  }

  AppConfig config;
  Options opt;
  ReplayFile replay;
  std::vector<ScriptEvent> script;
  uint64_t seed;
  bool recording;
  bool replaying;
  std::unique_ptr<KeyValueStore> store;
  std::unique_ptr<World> world;
  std::unique_ptr<Physics2D> physics;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<AudioSystem> audio;
  int pointerListener = 0;
  std::unique_ptr<ReplaySession> session;
  std::unique_ptr<RunDriver> driver;
  std::chrono::steady_clock::time_point startWall, lastWall;
  long frame = 0;
};

}  // namespace

const Options& RunOptions() { return CurrentRunOptions(); }
const std::string& RunDataFolder() { return CurrentDataFolder(); }
// The code can only rise during a run: after 3, a request for 1 leaves 3. RunApp sets it back to 0
// before the world exists, so a value set during registration is lost.
void SetRunExitCode(int code) { RequestedExitCode() = std::max(RequestedExitCode(), code); }

int RunApp(int argc, char** argv, const AppConfig& config) {
  // Ctrl+C and a plain kill end the run at the next frame like a quit: the save flushed, the
  // scratch save removed. SDL would only turn them into a quit event a headless run never reads.
  const InterruptCatcher interrupts;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
  for (const std::string& warning : parsed.warnings)
    std::fprintf(stderr, "%s: warning: %s\n", config.program.c_str(), warning.c_str());
  Options& opt = parsed.options;
  if (opt.help) {
    std::fputs(Help(config.program, Scenes::Names(), config.helpNotes, DataFolderName(config)).c_str(), stdout);
    return 0;
  }
  // A replay's run is the recorded one: its options, seed, date, length and save; the command line
  // adds only what is seen or kept.
  ReplayFile replay;
  if (!opt.replayPath.empty()) {
    std::string text, error;
    int format = 0;
    std::optional<ReplayFile> read;
    if (ReadReplayText(opt.replayPath, text, error)) read = ReplayFile::Parse(text, error, &format);
    if (read && read->version != config.version)
      error = "recorded by version " + read->version + "; this is version " + config.version;
    if (!read || !error.empty()) {
      std::fprintf(stderr, "%s: %s: %s\n", config.program.c_str(), opt.replayPath.c_str(), error.c_str());
      return 2;
    }
    replay = std::move(*read);
    ParseResult recorded = ParseCommandLine(replay.options, Scenes::Names());
    if (!recorded.error.empty()) {
      std::fprintf(stderr, "%s: %s: recorded options: %s\n", config.program.c_str(), opt.replayPath.c_str(),
                   recorded.error.c_str());
      return 2;
    }
    // A recording stores only the options that change the game; one that names a file to read or
    // write, or the run's length, was made by hand and would reach outside the run.
    if (recorded.options.gameWords != replay.options) {
      std::string offending = "?";
      for (const std::string& word : replay.options)
        if (word.rfind('-', 0) == 0 && !ChangesTheGame(word)) {
          offending = word;
          break;
        }
      std::fprintf(stderr, "%s: %s: recorded options: a replay carries only options that change the game, not %s\n",
                   config.program.c_str(), opt.replayPath.c_str(), offending.c_str());
      return 2;
    }
    Options run = std::move(recorded.options);
    run.headless = true;
    run.seed = replay.seed;
    run.date = replay.date;
    run.frames = replay.frames;
    run.replayPath = opt.replayPath;
    run.captures = opt.captures;
    run.dumpPath = opt.dumpPath;
    run.logPath = opt.logPath;
    run.noInterpolation = opt.noInterpolation;
    run.lang = opt.lang;
    opt = std::move(run);
  }
  if (config.checkOptions) {
    if (const std::string fault = config.checkOptions(opt); !fault.empty()) {
      std::fprintf(stderr, "%s: %s\n%s", config.program.c_str(), fault.c_str(), Usage(config.program).c_str());
      return 2;
    }
  }
  // A replay plays on a save of its own made from the file; whole matches in a row change the save
  // as they go, so they play on a scratch save of nothing unless a save is named.
  struct Scratch {
    std::string folder;
    ~Scratch() {
      std::error_code ec;
      if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
  } scratch;
  if (!opt.replayPath.empty() || (opt.matches && opt.savePath.empty())) {
    scratch.folder = ScratchFolder(opt.replayPath.empty() ? "matches" : "replay");
    if (scratch.folder.empty()) {
      std::fprintf(stderr, "%s: cannot make a scratch folder for the run's save: %s\n", config.program.c_str(),
                   std::strerror(errno));
      return 1;
    }
    opt.savePath = (std::filesystem::path(scratch.folder) / "save.sqlite").string();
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
  // The video drivers SDL probes (Wayland first) complain on stderr about what they miss; what it
  // comes to is said below in one line.
  const bool driverChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  int sdlStarted = 0;
  {
    MutedStderr quiet;
    sdlStarted = SDL_Init(sdlFlags);
  }
  if (sdlStarted != 0) {
    std::fprintf(stderr, "%s: cannot start SDL: %s%s\n", config.program.c_str(), SDL_GetError(),
                 opt.headless ? "" : " (no display? --headless runs without a window)");
    return 1;
  }
  // With no display SDL falls back to a driver that draws nowhere: the game would run unseen
  // until killed. Only one asked for by name (tests, a capture rig) is taken.
  if (!opt.headless && !driverChosen) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    if (name.empty() || name == "offscreen" || name == "dummy") {
      std::fprintf(stderr, "%s: no display to open a window on; run with --headless to play without one\n",
                   config.program.c_str());
      SDL_Quit();
      return 1;
    }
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
  Rng::SeedRun(seed);
  Transform::SetInterpolation(!opt.noInterpolation);
  Log::Info("Random seed " + std::to_string(seed));
  RequestedExitCode() = 0;
  auto run = std::make_shared<Run>(config, std::move(opt), std::move(replay), std::move(script), seed);
  if (!run->Start()) return 1;
  const bool paced = !run->opt.headless;
  return FrameLoop::Run([run] { return run->Frame(); }, [run] { return run->Finish(); }, paced);
}

}  // namespace eng
