// The run: command line, engine services, the frame loop in a window or headless, scripted
// input, captures and the final dump.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace eng {

class World;

struct Options;

struct AppConfig {
  std::string program = "stickduel";
  std::string organisation = "StickDuelStudio";  // names the player's data folder
  std::string startScene = "startup";
  // Registers scenes and templates; runs before the command line is checked. A non-empty
  // result is a fault in the game's data: the run stops with it (exit 1).
  std::function<std::string()> registerGame;
  // Opens the first scene (default: World::LoadScene). The game hooks this to start "game"
  // as if the loading screen had just arrived there.
  std::function<void(World&, const std::string& scene)> openScene;
  // Checks the options only the game can judge (names of its data), once the data is read and
  // before anything starts. A non-empty result is one line: it is printed with the usage, exit 2.
  std::function<std::string(const Options&)> checkOptions;
  // Runs once the engine services exist and before the first scene opens.
  std::function<void(World&)> onStart;
  // What --help adds about the game itself (its keys), after the scenes and before the files.
  std::string helpNotes;
  // The build's version: a replay records it and refuses to play under another.
  std::string version = "0";
  // The checksum of the simulation that replays record each second; none: every hash is 0.
  std::function<uint64_t(World&)> stateHash;
};

// The options of the run in progress, for the game to read once its scenes start; defaults
// outside RunApp (tests). `dataFolder` ends in a separator; empty outside a run.
const Options& RunOptions();
const std::string& RunDataFolder();

// Returns the process exit code: 0 on a normal quit, 2 for a bad command line, script or replay,
// 1 when the engine could not start, 3 when a replay desynced.
int RunApp(int argc, char** argv, const AppConfig& config);
// For the game's own failures found during the run (a stuck match): the run ends with at least
// this code. Outside RunApp it is kept for the next run.
void SetRunExitCode(int code);

}  // namespace eng
