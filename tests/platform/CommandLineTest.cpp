// The command line and the input-script format: what is accepted and the one-line errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/app/CommandLine.h"
#include "platform/app/InputScript.h"

namespace {
using namespace eng;

// The parser is handed the scene names it may accept, so "game" and "menu" pass below while "moon"
// is refused as unknown because it is not in this list.
const std::vector<std::string> kScenes = {"startup", "menu", "game", "sandbox"};

// One long command line checks that each option takes just its own value and leaves the next word
// alone. The short calls after it cover options that exclude one another, such as the three --ads
// answers, and the defaults when nothing is given.
TEST(CommandLineTest, AcceptsEveryOption) {
  auto r =
      ParseCommandLine({"--headless", "--save",    "/tmp/s.sqlite", "--seed",    "42",        "--date",    "2026-12-24",
                        "--scene",    "game",      "--seconds",     "2.5",       "--log",     "l.txt",     "--input",
                        "in.txt",     "--capture", "a.png@1.5",     "--capture", "b@x.jpg@2", "--capture", "c.JPEG@3",
                        "--dump",     "d.json",    "--ads",         "close"},
                       kScenes);
  // This has to stop the test on failure: the date and the seconds are dereferenced below without
  // a check, which is only valid once parsing has succeeded and filled them.
  ASSERT_EQ(r.error, "");
  const Options& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.savePath, "/tmp/s.sqlite");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.date->ToString(), "2026-12-24");
  EXPECT_EQ(o.scene, "game");
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  // An ASSERT, because the next lines index the second capture.
  ASSERT_EQ(o.captures.size(), 3u);
  EXPECT_EQ(o.captures[1].path, "b@x.jpg") << "the last @ separates the time";
  EXPECT_DOUBLE_EQ(o.captures[1].seconds, 2);
  EXPECT_EQ(o.dumpPath, "d.json");
  EXPECT_EQ(o.ads, AdsAnswer::Close);
  EXPECT_EQ(ParseCommandLine({"--ads", "complete"}, kScenes).options.ads, AdsAnswer::Complete);
  EXPECT_EQ(ParseCommandLine({"--ads", "fail"}, kScenes).options.ads, AdsAnswer::Fail);
  EXPECT_EQ(ParseCommandLine({}, kScenes).options.ads, AdsAnswer::None);
  EXPECT_TRUE(ParseCommandLine({"--autoplay"}, kScenes).options.autoplay);
  EXPECT_FALSE(ParseCommandLine({}, kScenes).options.autoplay);
  // The value splits at the x into width 2532 and height 1170. With no --size the width stays at
  // 1280.
  const Options sized = ParseCommandLine({"--size", "2532x1170"}, kScenes).options;
  EXPECT_EQ(sized.windowWidth, 2532);
  EXPECT_EQ(sized.windowHeight, 1170);
  EXPECT_EQ(ParseCommandLine({}, kScenes).options.windowWidth, 1280);
}

TEST(CommandLineTest, RejectsBadArgumentsWithOneLine) {
  // Each row pairs the arguments with a fragment that the error must contain, so the rest of the
  // wording may change freely. Several rows are near misses: 2026-02-30 is well formed but no such
  // day exists, "shotjpeg" has the letters but no dot, "shot.xpng" merely ends in "png", and in
  // "--save --headless" an option name is not taken as the missing path.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--bogus"}, "unknown argument \"--bogus\""},
      {{"--seed"}, "--seed needs"},
      {{"--seed", "-3"}, "--seed needs"},
      {{"--seed", "12abc"}, "--seed needs"},
      {{"--date", "2026-02-30"}, "--date needs a valid date"},
      {{"--scene", "moon"}, "unknown scene \"moon\""},
      {{"--frames", "0"}, "--frames needs a positive integer"},
      {{"--seconds", "nan"}, "--seconds needs a positive number"},
      {{"--capture", "shot.png"}, "--capture needs PATH@SECONDS"},
      {{"--capture", "shot.bmp@1"}, "must end in .png or .jpg"},
      {{"--capture", "shotjpeg@1"}, "must end in .png or .jpg"},
      {{"--capture", "shot.xpng@1"}, "must end in .png or .jpg"},
      {{"--save", "--headless"}, "--save needs a path"},
      {{"--frames", "3", "--seconds", "1"}, "not both"},
      {{"--ads", "maybe"}, "--ads needs complete, fail or close, got \"maybe\""},
      {{"--ads"}, "--ads needs complete"},
      {{"--record"}, "--record needs a path"},
      {{"--matches", "0"}, "--matches needs a positive integer"},
      {{"--matches", "3", "--match-limit", "-1"}, "--match-limit needs a positive number"},
      // A replay is the recorded run: nothing that would change it may be added.
      {{"--replay", "r.txt", "--seed", "3"}, "--replay takes the run from its file"},
      {{"--replay", "r.txt", "--scene", "game"}, "--replay takes the run from its file"},
      {{"--replay", "r.txt", "--seconds", "4"}, "--replay takes the run from its file"},
      {{"--replay", "r.txt", "--record", "s.txt"}, "--replay takes the run from its file"},
      {{"--matches", "2", "--seconds", "4"}, "--matches plays whole matches"},
      {{"--matches", "2", "--scene", "menu"}, "--matches plays whole matches"},
      {{"--autoplay-card", "Giant"}, "--autoplay-card goes with --autoplay"},
      {{"--match-limit", "30"}, "--match-limit goes with --matches"},
      {{"--autoplay", "--autoplay-card"}, "--autoplay-card needs a card kind"},
      {{"--autoplay-style", "idle"}, "--autoplay-style goes with --autoplay"},
      {{"--autoplay", "--autoplay-style", "random"}, "--autoplay-style needs ai, idle or stand, got \"random\""},
      {{"--autoplay", "--autoplay-style"}, "--autoplay-style needs ai, idle or stand"},
      {{"--size", "1280"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "0x720"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "1280x-720"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "99999x720"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "12.5x7"}, "--size needs WIDTHxHEIGHT"},
      {{"--size"}, "--size needs WIDTHxHEIGHT"},
      // Where touches land on anchored widgets depends on the shape: a replay keeps its own.
      {{"--replay", "r.txt", "--size", "1024x768"}, "--replay takes the run from its file"},
      {{"--map"}, "--map needs an arena name"},
      {{"--offer", "--map", "MapStorm"}, "--offer needs card kinds"},
      {{"--offer", ",Giant"}, "--offer has an empty card kind"},
      {{"--offer", "Giant,"}, "--offer has an empty card kind"},
  };
  for (auto& [args, expected] : cases) {
    auto r = ParseCommandLine(args, kScenes);
    // Arguments that are wrongly accepted fail here too: their error is empty, and a search for a
    // non-empty fragment in it finds nothing.
    EXPECT_NE(r.error.find(expected), std::string::npos) << args[0] << " gave: " << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

// The parser returns in gameWords the part of the command line that a replay must repeat. Options
// about where output goes or how long the run lasts are dropped, while those that alter play are
// kept together with their values.
TEST(CommandLineTest, ReplaysAndMatchRunsAreHeadlessAndKeepOnlyTheWordsThatChangeTheGame) {
  // Left is the command line, right the words kept, in the order given. In the first row
  // --headless, --seconds 120 and --record r.txt fall away and only --scene game remains. The
  // --replay row keeps nothing.
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
      {{"--headless", "--scene", "game", "--seconds", "120", "--record", "r.txt"}, {"--scene", "game"}},
      {{"--ads", "fail", "--seed", "9", "--date", "2026-12-24", "--save", "s.sqlite", "--capture", "a.png@1",
        "--no-interpolation", "--dump", "d.json", "--log", "l.txt", "--input", "in.txt"},
       {"--ads", "fail"}},
      {{"--replay", "r.txt", "--capture", "a.png@1", "--dump", "d.json"}, {}},
      // The card a balance run forces changes the game, so a replay must repeat it.
      {{"--autoplay", "--autoplay-card", "Giant", "--matches", "3"}, {"--autoplay", "--autoplay-card", "Giant"}},
      {{"--size", "2532x1170", "--seconds", "3"}, {"--size", "2532x1170"}},
      // So do a fixed arena and offer.
      {{"--map", "MapStorm", "--seconds", "4", "--offer", "Giant,Heal"},
       {"--map", "MapStorm", "--offer", "Giant,Heal"}},
  };
  for (auto& [args, words] : cases) {
    auto r = ParseCommandLine(args, kScenes);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.gameWords, words) << args[0];
  }
  // The offer splits at its commas into one entry per card kind, and the order is kept.
  EXPECT_EQ(ParseCommandLine({"--offer", "Giant,LandMine,Heal"}, kScenes).options.offer,
            (std::vector<std::string>{"Giant", "LandMine", "Heal"}));
  // Neither this call nor the next passes --headless; --replay and --matches each switch it on by
  // themselves.
  EXPECT_TRUE(ParseCommandLine({"--replay", "r.txt"}, kScenes).options.headless);
  auto runner = ParseCommandLine({"--matches", "50", "--match-limit", "5"}, kScenes);
  ASSERT_EQ(runner.error, "");
  EXPECT_TRUE(runner.options.headless);
  EXPECT_EQ(runner.options.matches, 50);
  EXPECT_DOUBLE_EQ(runner.options.matchLimitSeconds, 5);
  // Without --match-limit a match is capped at 600 seconds; the 5 above shows that an explicit
  // limit replaces that.
  EXPECT_DOUBLE_EQ(ParseCommandLine({"--matches", "1"}, kScenes).options.matchLimitSeconds, 600);
  // std::pair turns each string literal into a plain pointer, so words of different lengths still
  // give one pair type, which the braced list needs.
  for (auto [word, style] : {std::pair{"ai", AutoplayStyle::Ai}, std::pair{"idle", AutoplayStyle::Idle},
                             std::pair{"stand", AutoplayStyle::Stand}})
    EXPECT_EQ(ParseCommandLine({"--autoplay", "--autoplay-style", word}, kScenes).options.autoplayStyle, style) << word;
  EXPECT_EQ(ParseCommandLine({"--autoplay"}, kScenes).options.autoplayStyle, AutoplayStyle::Ai);
}

// Repeating an option is a warning and not an error: parsing goes on with the last value.
TEST(CommandLineTest, AnOptionGivenTwiceTakesTheLastAndSaysSoOnce) {
  const struct {
    std::vector<std::string> args;
    // Compared as a whole list, so number and order count: three --dump options must give one
    // warning that says 3, not one warning for each repeat.
    std::vector<std::string> warnings;
  } cases[] = {
      {{"--seed", "1", "--seed", "2"}, {"--seed is given 2 times; the last one counts"}},
      {{"--headless", "--dump", "a", "--headless", "--dump", "b", "--dump", "c"},
       {"--headless is given 2 times; the last one counts", "--dump is given 3 times; the last one counts"}},
      // Pictures at several times are what --capture is for.
      {{"--capture", "a.png@1", "--capture", "b.png@2"}, {}},
      // A value that reads like an option name is not the option given again.
      {{"--log", "x", "--save", "--log"}, {}},
  };
  for (const auto& c : cases) {
    // Only the warnings are compared, so a row here need not be a command line that parses without
    // error.
    const ParseResult r = ParseCommandLine(c.args, kScenes);
    EXPECT_EQ(r.warnings, c.warnings) << c.args[0];
  }
  const ParseResult last = ParseCommandLine({"--seed", "1", "--seed", "2"}, kScenes);
  EXPECT_EQ(last.options.seed, 2u);
  EXPECT_EQ(last.error, "");
}

// The script text is deliberately out of order: the touch at 1.0 is written before the two key
// events at 0.5. After sorting, the key events are 0 and 1, the touch is 2 and the clicks are 3
// and 4.
TEST(InputScriptTest, ParsesEventsSortedByTimeAndSkipsComments) {
  // The parser asks this callback whether a key name exists, so the tests choose their own small
  // set of keys and need no real keyboard table.
  auto known = [](std::string_view k) { return k == "Space" || k == "A"; };
  auto r = ParseInputScript(
      "# warm up\n"
      "\n"
      "1.0 touch down 640 360 1   # second finger\n"
      "0.5 key down Space\n"
      "0.5 key up Space\n"
      "2 click UIRoot/Panel/Play\n"
      "3 click UI/面板/开始 # 中文 🥊\n",
      known);
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.events.size(), 5u);
  // The name is kept byte for byte, and neither the comment nor the blank before its # becomes
  // part of it.
  EXPECT_EQ(r.events[4].name, "UI/面板/开始");
  EXPECT_EQ(r.events[0].kind, ScriptEvent::Kind::Key);
  EXPECT_TRUE(r.events[0].down);
  EXPECT_FALSE(r.events[1].down) << "same time keeps file order";
  // The optional last number of a touch is its finger, here 1.
  EXPECT_EQ(r.events[2].finger, 1);
  EXPECT_FLOAT_EQ(r.events[2].x, 640);
  EXPECT_EQ(r.events[3].name, "UIRoot/Panel/Play");
}

// What editors write: a byte-order mark before the first line, and SDL's own key names with a blank.
TEST(InputScriptTest, TakesAByteOrderMarkAndKeyNamesWithBlanks) {
  auto known = [](std::string_view k) { return k == "Left Shift" || k == "Keypad 1" || k == "Space"; };
  // The mark is a string literal of its own because a hex escape swallows every hex digit after
  // it: written together, \xBF and the 0 of "0.5" would be read as one escape.
  const auto r = ParseInputScript(
      "\xEF\xBB\xBF"
      "0.5 key down Left Shift\n"
      "0.6 key up   Left   Shift  # blanks between the words are one\n"
      "0.7 key down Keypad 1\n",
      known);
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.events.size(), 3u);
  EXPECT_DOUBLE_EQ(r.events[0].time, 0.5);
  EXPECT_EQ(r.events[0].name, "Left Shift");
  // The run of blanks between the two words shrinks to one before the name is looked up; otherwise
  // the callback would not know it.
  EXPECT_EQ(r.events[1].name, "Left Shift");
  EXPECT_EQ(r.events[2].name, "Keypad 1");
  // The mark is skipped only where a file starts; anywhere else it is a bad time like any other word.
  EXPECT_NE(ParseInputScript("0.5 key down Space\n\xEF\xBB\xBF"
                             "0.6 key up Space\n",
                             known)
                .error.find("line 2: bad time"),
            std::string::npos);
  EXPECT_NE(ParseInputScript("0.5 key down Left Shoft\n", known).error.find("unknown key name \"Left Shoft\""),
            std::string::npos);
}

TEST(InputScriptTest, ReportsTheLineOfAMalformedEvent) {
  auto known = [](std::string_view k) { return k == "Space"; };
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"0 key down Space\nx key down Space\n", "line 2: bad time"},
      {"-1 key down Space\n", "line 1: bad time"},
      {"\n\n0 key press Space\n", "line 3: expected: <seconds> key"},
      {"0 key down Spcae\n", "line 1: unknown key name \"Spcae\""},
      {"0 touch down 10\n", "line 1: expected: <seconds> touch"},
      {"0 touch down 10 y\n", "line 1: bad touch position"},
      {"0 touch up 1 2 12\n", "line 1: bad finger"},
      {"0 click\n", "line 1: expected: <seconds> click"},
      {"0 wave\n", "line 1: unknown event kind"},
      // Not text: a key name cut short at a NUL must not pass for the name before it.
      {std::string("0 key down Spa\0ce\n", 19), "line 1: NUL byte at column 15"},
      {"0 key down Space\n0 click Panel/\xff\n", "line 2: invalid UTF-8 at column 15"},
      {"0 click \xc0\xaf\n", "line 1: invalid UTF-8"},          // an overlong "/"
      {"0 click \xed\xa0\x80\n", "line 1: invalid UTF-8"},      // a surrogate
      {"0 click \xf4\x90\x80\x80\n", "line 1: invalid UTF-8"},  // past U+10FFFF
      {"0 click Panel # \xe5\xbc\n", "line 1: invalid UTF-8"},  // cut short, even in a comment
  };
  for (auto& [text, expected] : cases) {
    auto r = ParseInputScript(text, known);
    EXPECT_NE(r.error.find(expected), std::string::npos) << text << " gave: " << r.error;
    // One bad line discards the whole script: the first row starts with a valid key event, and
    // even that must not be returned.
    EXPECT_TRUE(r.events.empty());
  }
}

TEST(InputScriptTest, ReadsOnlyRegularFilesUpToTheLimit) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("stickduel-script-" + std::to_string(getpid()));
  // Clears what an earlier process with the same id may have left; otherwise create_symlink would
  // fail on the existing link. A folder that is not there is no error.
  fs::remove_all(dir);
  fs::create_directories(dir / "a folder");
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // anything reads it.
  std::ofstream(dir / "script.txt") << "0.5 key down Space\n";
  fs::create_symlink(dir / "script.txt", dir / "link.txt");
  // One byte over the limit must be refused, while the next file, exactly at the limit, must be
  // read. The expected message spells the limit out as 1048576, so it has to change along with the
  // constant.
  std::ofstream(dir / "big.txt") << std::string(kMaxInputScriptBytes + 1, '#');
  std::ofstream(dir / "full.txt") << std::string(kMaxInputScriptBytes, '#');
  // The link must be followed to its target and read. /dev/zero never ends, so it has to be turned
  // away by its kind, not by reading until the limit is hit.
  const struct {
    std::string path;
    std::string error;  // empty: read
  } cases[] = {
      {(dir / "script.txt").string(), ""},
      {(dir / "link.txt").string(), ""},
      {(dir / "full.txt").string(), ""},
      {(dir / "a folder").string(), "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
      {(dir / "big.txt").string(), "is larger than 1048576 bytes"},
      {(dir / "missing.txt").string(), "cannot read input script"},
  };
  for (const auto& c : cases) {
    std::string text, error;
    const bool read = ReadInputScriptFile(c.path, text, error);
    // This decides the rows that should succeed. The search below cannot, because an empty
    // fragment is found in whatever error text there is.
    EXPECT_EQ(read, c.error.empty()) << c.path << ": " << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.path << ": " << error;
    if (read) {
      // The size shows that the text arrived whole. file_size follows links, so the link is
      // measured by its target.
      EXPECT_EQ(text.size(), fs::file_size(c.path));
    }
  }
  // The loop uses EXPECT, which does not leave the test, so the folder is removed even after a
  // failed check.
  fs::remove_all(dir);
}

}  // namespace
