// The command line shared by the game, tests, benchmarks and tools.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Calendar.h"

namespace eng {

struct CaptureRequest {
  std::string path;
  double seconds = 0;
};

// How a headless run answers every advertising request at once, so each offer can be tested:
// a video watched to the end, one that cannot be shown, or one closed early.
enum class AdsAnswer { None, Complete, Fail, Close };

// Who plays the human's side under --autoplay: the computer fighters' own controller, nobody
// (never moves or fires), or a fighter standing where it lands with the trigger held.
enum class AutoplayStyle { Ai, Idle, Stand };

struct Options {
  bool help = false;
  bool headless = false;
  std::string savePath;  // empty: the player's data folder
  std::optional<uint64_t> seed;
  std::optional<LocalDate> date;
  std::string scene;  // empty: the start-up scene
  std::string lang;   // "zh" or "en" for this run only; empty: the saved choice
  std::optional<long> frames;
  std::optional<double> seconds;
  std::string logPath;
  std::string inputPath;
  std::vector<CaptureRequest> captures;
  std::string dumpPath;
  AdsAnswer ads = AdsAnswer::None;  // None: the build's own advertising service
  bool noInterpolation = false;     // draw at the simulated placements (to compare dumps)
  // The window's size in points; headless, the shape of the frames. It changes where touches land
  // on anchored widgets, so a replay keeps it with the game's words.
  int windowWidth = 1280, windowHeight = 720;
  bool autoplay = false;     // the game plays the human's side and answers its panels itself
  std::string autoplayCard;  // with autoplay: the card kind its picks go for (balance runs)
  AutoplayStyle autoplayStyle = AutoplayStyle::Ai;
  std::string map;                 // the arena every match opens on; empty: drawn
  std::vector<std::string> offer;  // the card kinds every pick offers, in order; empty: drawn
  std::string recordPath;          // write a replay of the run there
  std::string replayPath;          // play that replay back and compare its hashes
  std::optional<long> matches;     // play this many whole matches in a row, headless
  double matchLimitSeconds = 600;  // a match not over after this much game time is stuck
  // The words of the command line that change how the game goes, as given: a replay stores them
  // and plays with them. Left out: what only changes what is seen or kept (window, captures,
  // dump, log, save path, run length, language), the scripted input (recorded event by event), and the
  // seed and date (recorded as the values the run used).
  std::vector<std::string> gameWords;
};

struct ParseResult {
  Options options;
  std::string error;  // one line; empty on success
  // One line per option given more than once (--capture may be given any number of times).
  std::vector<std::string> warnings;
};

// False for the options that only change what is seen or kept, or how long the run lasts; those
// are never recorded in a replay, and a replay carrying one is refused.
bool ChangesTheGame(std::string_view option);

// `knownScenes` lets --scene be checked up front; an empty list accepts any name.
ParseResult ParseCommandLine(const std::vector<std::string>& args, const std::vector<std::string>& knownScenes);
std::string Usage(const std::string& program);
// What --help prints: the usage, then the scenes --scene takes, the game's own notes (its keys),
// the files a run keeps in `dataFolder` unless told otherwise, the environment and the exit codes.
std::string Help(const std::string& program, const std::vector<std::string>& scenes, const std::string& gameNotes,
                 const std::string& dataFolder);

}  // namespace eng
