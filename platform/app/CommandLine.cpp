// Command-line parsing: strict, one clear line per mistake.
#include "platform/app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

#include "platform/core/NumberText.h"

namespace eng {
namespace {

// Succeeds only when the number takes up the whole string. For "60x" the conversion stops at the
// x, so ptr is not end and the option is refused instead of being read as 60; "1.5" into a long
// fails the same way. Empty text is turned away first.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = FromChars(s.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Zero passes here because --capture accepts a picture at 0 seconds; --seconds and --match-limit
// add their own test for more than zero. isfinite keeps out infinity and NaN, which no later time
// comparison could handle sensibly. On false, `out` may already hold the refused number.
bool ParseSeconds(const std::string& s, double& out) { return ParseNumber(s, out) && std::isfinite(out) && out >= 0; }

// One word of a fixed few, each naming a value.
template <class E>
bool ParseChoice(const std::string& s, std::initializer_list<std::pair<std::string_view, E>> choices, E& out) {
  // The match is exact, so case counts. When no word matches, `out` is left alone and the option's
  // field keeps its default.
  for (const auto& [word, value] : choices) {
    if (s != word) continue;
    out = value;
    return true;
  }
  return false;
}

}  // namespace

// Asked once per accepted option, after its value has been read. True puts the option and its
// value into gameWords, and a non-empty gameWords is also what makes --replay refuse the command
// line. So leaving an option off this list decides both: --size and --ads are stored in recordings
// and cannot be added to a replay, while --headless can.
bool ChangesTheGame(std::string_view option) {
  // Every option changes the game unless it is listed here, so one added later is recorded
  // without anyone remembering to; the seed and the date are recorded as their effective values.
  static constexpr std::string_view kNotGame[] = {
      "--help",    "-h",     "--headless", "--no-interpolation", "--save",        "--log",
      "--input",   "--dump", "--record",   "--replay",           "--capture",     "--frames",
      "--seconds", "--seed", "--date",     "--matches",          "--match-limit", "--lang"};
  return std::find(std::begin(kNotGame), std::end(kNotGame), option) == std::end(kNotGame);
}

// This text is kept by hand, not built from the parser. A new option needs its line here as well
// as its branch in ParseCommandLine, and the defaults quoted (1280x720, 600 seconds, ai) have to
// follow those in Options.
std::string Usage(const std::string& program) {
  return "usage: " + program +
         " [--headless] [--save PATH] [--seed N] [--date YYYY-MM-DD] [--scene NAME] [--lang zh|en]\n"
         "       [--frames N | --seconds S] [--log PATH] [--input FILE] [--capture PATH@SECONDS]...\n"
         "       [--dump PATH] [--ads complete|fail|close] [--no-interpolation] [--autoplay]\n"
         "       [--autoplay-card KIND] [--autoplay-style ai|idle|stand] [--map NAME] [--offer KIND,KIND,KIND]\n"
         "       [--size WxH]\n"
         "       [--record FILE | --replay FILE] [--matches N [--match-limit S]] [--help]\n"
         "  --headless        no window and no audio device; fixed 1/60 s frames as fast as possible\n"
         "  --save PATH       the saved-state database (default: the player's data folder)\n"
         "  --seed N          seed of the random source\n"
         "  --date D          the calendar date the game sees\n"
         "  --scene NAME      start in this scene instead of the start-up scene\n"
         "  --lang L          show this run in zh (Chinese) or en (English); the saved choice stays\n"
         "  --frames N        quit after N frames\n"
         "  --seconds S       quit after S seconds of engine time\n"
         "  --log PATH        write the log to this file (default: log.txt in the player's data folder)\n"
         "  --input FILE      scripted input, one event per line (see docs/command-line.md)\n"
         "  --capture P@S     save a picture of the frame at S seconds to P (.png or .jpg)\n"
         "  --dump PATH       write the final state as JSON to PATH at exit\n"
         "  --ads A           answer every advertisement at once: complete, fail or close\n"
         "  --no-interpolation  draw moved objects where the last fixed step left them\n"
         "  --size WxH        the window's size in points (default 1280x720); headless, the screen shape\n"
         "                    the frames and captures take (2532x1170 gives a 1558x720 view)\n"
         "  --autoplay        the game plays the human's fighter and answers every panel itself\n"
         "  --autoplay-card K  with --autoplay: take card kind K first each match, then whenever offered\n"
         "  --autoplay-style S  with --autoplay: ai (the computer's controller, the default), idle (never moves or\n"
         "                    fires) or stand (stays where it lands, trigger held)\n"
         "  --map NAME        every match opens on the arena NAME (MapCourtyard, ...); later rounds rotate\n"
         "  --offer K,K,K     every card pick offers these card kinds, in this order, instead of a draw\n"
         "  --record FILE     write a replay of the run to FILE (see docs/replay.md)\n"
         "  --replay FILE     play FILE back headless; exit 3 when it desyncs, 2 when it cannot be played\n"
         "  --matches N       play N whole matches in a row headless, one line per match\n"
         "  --match-limit S   with --matches: engine seconds after which a match counts as stuck; with --autoplay "
         "alone:\n"
         "                    seconds of one round's fight after which the run stops undecided (default 600)\n";
}

std::string Help(const std::string& program, const std::vector<std::string>& scenes, const std::string& gameNotes,
                 const std::string& dataFolder) {
  std::string sceneList;
  for (const std::string& s : scenes) sceneList += (sceneList.empty() ? "" : ", ") + s;
  return Usage(program) + "\nscenes for --scene: " + sceneList + "\n" + gameNotes +
         "\nfiles (the player's data folder, " + dataFolder +
         "):\n"
         "  prefs.sqlite      the saved game (progress and settings); --save names another\n"
         "  log.txt           this run's log; log.txt.1 is the run before; --log names another\n"
         "\nenvironment:\n"
         "  STICKDUEL_ASSETS  the folder of the authored data, sounds, texts and font (default: assets/ next to\n"
         "                    the program, then ../share/stickduel/assets from it)\n"
         "  STICKDUEL_FONT    the font file drawn with (default: fonts/GameSans.otf in the asset folder)\n"
         "  SDL_VIDEODRIVER, SDL_AUDIODRIVER  SDL's own choice of display and sound device\n"
         "\nexit codes:\n"
         "  0  a normal quit\n"
         "  1  the game could not start (no display, faulty authored data, no renderer), the dump or the\n"
         "     recording could not be written, or a match of --matches got stuck\n"
         "  2  a bad command line, input script or replay file\n"
         "  3  a replay desynced\n";
}

// Works in two passes: the loop reads the words one option at a time, then the checks after it
// compare options with each other, so the order on the command line does not matter to them. The
// first mistake ends the parse. `args` must not include the program's name, since its first word
// is already read as an option.
ParseResult ParseCommandLine(const std::vector<std::string>& args, const std::vector<std::string>& knownScenes) {
  ParseResult r;
  Options& o = r.options;
  // These two flags exist because the fields have real defaults: --match-limit 600 or
  // --autoplay-style ai leaves the same value as not giving the option, yet must still be refused
  // without its partner.
  bool matchLimitGiven = false;
  bool autoplayStyleGiven = false;
  // Returns a copy of the result with whatever options were read before the mistake, so `error`
  // has to be tested before `options` is used.
  auto fail = [&](std::string msg) {
    r.error = std::move(msg);
    return r;
  };
  // Options in the order first given, with how often; a repeat is most likely a slip.
  std::vector<std::pair<std::string, int>> given;
  for (size_t i = 0; i < args.size(); ++i) {
    // Bound before value() can move i, so `a` goes on naming the option in messages and in the
    // ChangesTheGame test.
    const std::string& a = args[i];
    // Compares the words as typed, so -h and --help are counted apart.
    const auto seen = std::find_if(given.begin(), given.end(), [&](const auto& g) { return g.first == a; });
    if (seen == given.end())
      given.emplace_back(a, 1);
    else
      ++seen->second;
    // Takes the next word and steps i over it. A word starting with "--" counts as the next
    // option, so "--map --headless" reports a missing name; a single dash is accepted, which lets
    // "-3" reach the number checks. On false neither i nor `out` changes.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
      out = args[++i];
      return true;
    };
    // Fresh for each option, so a missing value shows as "" in the message and not as the previous
    // option's value.
    std::string v;
    // Remembers where the option stands, because value() moves i on to its value.
    const size_t first = i;
    if (a == "--help" || a == "-h") {
      // Only sets a flag: the remaining words are still parsed and a mistake among them still
      // fills `error`.
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--no-interpolation") {
      o.noInterpolation = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--autoplay-card") {
      // An empty kind is refused because an empty autoplayCard means the option was not given.
      if (!value(v) || v.empty()) return fail("--autoplay-card needs a card kind");
      o.autoplayCard = v;
    } else if (a == "--autoplay-style") {
      if (!value(v)) return fail("--autoplay-style needs ai, idle or stand");
      if (!ParseChoice(v, {{"ai", AutoplayStyle::Ai}, {"idle", AutoplayStyle::Idle}, {"stand", AutoplayStyle::Stand}},
                       o.autoplayStyle))
        return fail("--autoplay-style needs ai, idle or stand, got \"" + v + "\"");
      autoplayStyleGiven = true;
    } else if (a == "--map") {
      if (!value(v) || v.empty()) return fail("--map needs an arena name");
      o.map = v;
    } else if (a == "--offer") {
      if (!value(v) || v.empty()) return fail("--offer needs card kinds separated by commas");
      // A repeated --offer replaces the earlier list instead of adding to it, as the warning about
      // repeats says.
      o.offer.clear();
      // With "A,B" the first turn finds the comma at 1 and stores "A", the second starts at 2,
      // finds none, stores "B" and stops. "A," starts its second turn at the end of the text,
      // where substr gives an empty string, and is refused. Whether the kinds exist is not checked
      // here.
      for (size_t at = 0;;) {
        const size_t comma = v.find(',', at);
        o.offer.push_back(v.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (o.offer.back().empty()) return fail("--offer has an empty card kind in \"" + v + "\"");
        if (comma == std::string::npos) break;
        at = comma + 1;
      }
    } else if (a == "--save" || a == "--log" || a == "--input" || a == "--dump" || a == "--record" || a == "--replay") {
      if (!value(v) || v.empty()) return fail(a + " needs a path");
      (a == "--save"     ? o.savePath
       : a == "--log"    ? o.logPath
       : a == "--input"  ? o.inputPath
       : a == "--dump"   ? o.dumpPath
       : a == "--record" ? o.recordPath
                         : o.replayPath) = v;
    } else if (a == "--matches") {
      long n = 0;
      // n is signed so that "-3" parses and is then refused by the range test.
      if (!value(v) || !ParseNumber(v, n) || n <= 0)
        return fail("--matches needs a positive integer, got \"" + v + "\"");
      o.matches = n;
    } else if (a == "--match-limit") {
      double s = 0;
      if (!value(v) || !ParseSeconds(v, s) || s <= 0)
        return fail("--match-limit needs a positive number of seconds, got \"" + v + "\"");
      o.matchLimitSeconds = s;
      matchLimitGiven = true;
    } else if (a == "--size") {
      // Splits at the first x: "1280x720" gives x = 4, then 1280 and 720. In "1280x720x2" the
      // second part is "720x2", which ParseNumber refuses. A missing value ends as npos, the same
      // as a missing x.
      const size_t x = value(v) ? v.find('x') : std::string::npos;
      long w = 0, h = 0;
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w <= 0 ||
          h <= 0 || w > 16384 || h > 16384)
        return fail("--size needs WIDTHxHEIGHT, two whole numbers from 1 to 16384, got \"" + v + "\"");
      // The limit of 16384 just checked is what makes narrowing from long to int lossless.
      o.windowWidth = static_cast<int>(w);
      o.windowHeight = static_cast<int>(h);
    } else if (a == "--seed") {
      uint64_t seed = 0;
      if (!value(v) || !ParseNumber(v, seed)) return fail("--seed needs a non-negative integer, got \"" + v + "\"");
      // Zero is a valid seed; the optional tells it apart from no seed given.
      o.seed = seed;
    } else if (a == "--ads") {
      if (!value(v)) return fail("--ads needs complete, fail or close");
      if (!ParseChoice(v, {{"complete", AdsAnswer::Complete}, {"fail", AdsAnswer::Fail}, {"close", AdsAnswer::Close}},
                       o.ads))
        return fail("--ads needs complete, fail or close, got \"" + v + "\"");
    } else if (a == "--date") {
      if (!value(v)) return fail("--date needs a date as YYYY-MM-DD");
      o.date = LocalDate::Parse(v);
      if (!o.date) return fail("--date needs a valid date as YYYY-MM-DD, got \"" + v + "\"");
    } else if (a == "--scene") {
      if (!value(v)) return fail("--scene needs a scene name");
      // An empty `knownScenes` skips the check altogether.
      if (!knownScenes.empty() && std::find(knownScenes.begin(), knownScenes.end(), v) == knownScenes.end()) {
        std::string list;
        for (auto& s : knownScenes) list += (list.empty() ? "" : ", ") + s;
        return fail("unknown scene \"" + v + "\" (known: " + list + ")");
      }
      o.scene = v;
    } else if (a == "--lang") {
      if (!value(v) || (v != "zh" && v != "en")) return fail("--lang needs zh or en, got \"" + v + "\"");
      o.lang = v;
    } else if (a == "--frames") {
      long n = 0;
      if (!value(v) || !ParseNumber(v, n) || n <= 0)
        return fail("--frames needs a positive integer, got \"" + v + "\"");
      o.frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v) || !ParseSeconds(v, s) || s <= 0)
        return fail("--seconds needs a positive number, got \"" + v + "\"");
      o.seconds = s;
    } else if (a == "--capture") {
      size_t at = std::string::npos;
      if (!value(v) || (at = v.rfind('@')) == std::string::npos || at == 0)
        return fail("--capture needs PATH@SECONDS, got \"" + v + "\"");
      CaptureRequest c{v.substr(0, at), 0};
      if (!ParseSeconds(v.substr(at + 1), c.seconds)) return fail("--capture needs PATH@SECONDS, got \"" + v + "\"");
      // Lowered only for the comparison; "Shot.PNG" passes and keeps its spelling in the request.
      std::string lower = c.path;
      std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
      // The picture's format follows the extension, so a name merely ending in "jpeg" would get a PNG.
      const auto endsWith = [&](std::string_view ext) {
        // The length test comes first because the subtraction would wrap round for a shorter name.
        // Being strict, it also refuses a path that is nothing but ".png".
        return lower.size() > ext.size() && lower.compare(lower.size() - ext.size(), ext.size(), ext) == 0;
      };
      if (!endsWith(".png") && !endsWith(".jpg") && !endsWith(".jpeg"))
        return fail("--capture path must end in .png or .jpg: \"" + c.path + "\"");
      o.captures.push_back(c);
    } else {
      // Stray values land here too: in "--headless 5" the 5 is an unknown argument.
      return fail("unknown argument \"" + a + "\"");
    }
    // Copies the words from `first` through i, the + 1 making the end exclusive: "--map X" at 0
    // copies both words, a plain flag just itself. Repeats are all kept in order, so parsing them
    // again lets the same last one win.
    if (ChangesTheGame(a))
      o.gameWords.insert(o.gameWords.end(), args.begin() + static_cast<std::ptrdiff_t>(first),
                         args.begin() + static_cast<std::ptrdiff_t>(i) + 1);
  }
  for (const auto& [option, count] : given)
    if (count > 1 && option != "--capture")
      r.warnings.push_back(option + " is given " + std::to_string(count) + " times; the last one counts");
  if (o.frames && o.seconds) return fail("give --frames or --seconds, not both");
  if (!o.autoplayCard.empty() && !o.autoplay) return fail("--autoplay-card goes with --autoplay");
  if (autoplayStyleGiven && !o.autoplay) return fail("--autoplay-style goes with --autoplay");
  // Taken alone it would be dropped without a word, and the run would not be the one asked for.
  if (matchLimitGiven && !o.matches && !o.autoplay) return fail("--match-limit goes with --matches or --autoplay");
  // --scene, --map and the other game options need no test of their own, as they show up in
  // gameWords. --match-limit needs none either: the check above lets it through only with
  // --matches or --autoplay, and both are refused here.
  if (!o.replayPath.empty()) {
    // A replay plays with what its file says; only what is seen or kept may be added.
    if (!o.recordPath.empty() || o.matches || o.frames || o.seconds || !o.inputPath.empty() || !o.savePath.empty() ||
        o.seed || o.date || !o.gameWords.empty())
      return fail(
          "--replay takes the run from its file; add only --capture, --dump, --log, --lang or --no-interpolation");
    o.headless = true;
  }
  // Reached with --replay absent, since that pair was refused above. --seed, --date and --autoplay
  // remain allowed.
  if (o.matches) {
    if (o.frames || o.seconds || !o.recordPath.empty() || !o.scene.empty() || !o.inputPath.empty())
      return fail(
          "--matches plays whole matches; it cannot be combined with --frames, --seconds, --record, --scene or "
          "--input");
    o.headless = true;
  }
  // Warnings may be present on success; only an empty `error` marks it.
  return r;
}

}  // namespace eng
