// The command line and the input-script format: what is accepted and the one-line errors.
#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"
#include "platform/app/InputScript.h"

namespace {
using namespace eng;

const std::vector<std::string> kScenes = {"startup", "menu", "game", "sandbox"};

TEST(CommandLineTest, AcceptsEveryOption) {
  auto r =
      ParseCommandLine({"--headless", "--save",    "/tmp/s.sqlite", "--seed",    "42",        "--date", "2026-12-24",
                        "--scene",    "game",      "--seconds",     "2.5",       "--log",     "l.txt",  "--input",
                        "in.txt",     "--capture", "a.png@1.5",     "--capture", "b@x.jpg@2", "--dump", "d.json"},
                       kScenes);
  ASSERT_EQ(r.error, "");
  const Options& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.savePath, "/tmp/s.sqlite");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.date->ToString(), "2026-12-24");
  EXPECT_EQ(o.scene, "game");
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  ASSERT_EQ(o.captures.size(), 2u);
  EXPECT_EQ(o.captures[1].path, "b@x.jpg") << "the last @ separates the time";
  EXPECT_DOUBLE_EQ(o.captures[1].seconds, 2);
  EXPECT_EQ(o.dumpPath, "d.json");
}

TEST(CommandLineTest, RejectsBadArgumentsWithOneLine) {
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
      {{"--save", "--headless"}, "--save needs a path"},
      {{"--frames", "3", "--seconds", "1"}, "not both"},
  };
  for (auto& [args, expected] : cases) {
    auto r = ParseCommandLine(args, kScenes);
    EXPECT_NE(r.error.find(expected), std::string::npos) << args[0] << " gave: " << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

TEST(InputScriptTest, ParsesEventsSortedByTimeAndSkipsComments) {
  auto known = [](std::string_view k) { return k == "Space" || k == "A"; };
  auto r = ParseInputScript(
      "# warm up\n"
      "\n"
      "1.0 touch down 640 360 1   # second finger\n"
      "0.5 key down Space\n"
      "0.5 key up Space\n"
      "2 click UIRoot/Panel/Play\n",
      known);
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.events.size(), 4u);
  EXPECT_EQ(r.events[0].kind, ScriptEvent::Kind::Key);
  EXPECT_TRUE(r.events[0].down);
  EXPECT_FALSE(r.events[1].down) << "same time keeps file order";
  EXPECT_EQ(r.events[2].finger, 1);
  EXPECT_FLOAT_EQ(r.events[2].x, 640);
  EXPECT_EQ(r.events[3].name, "UIRoot/Panel/Play");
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
  };
  for (auto& [text, expected] : cases) {
    auto r = ParseInputScript(text, known);
    EXPECT_NE(r.error.find(expected), std::string::npos) << text << " gave: " << r.error;
    EXPECT_TRUE(r.events.empty());
  }
}

}  // namespace
