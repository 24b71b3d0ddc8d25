// The developer's screenshot helper names its files image0.jpg, image1.jpg …, and analytics
// events are appended to their file as one JSON object a line.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../match/MatchTestWorld.h"
#include "services/ScreenshotTheGame.h"

namespace game::testing {
namespace {

// Runs each service in a plain match world and reads back what it left: the screenshot helper's
// counter, next name and log lines, and the bridge's event file parsed line by line.
class ScreenshotAndAnalyticsTest : public MatchTestWorld {};

TEST_F(ScreenshotAndAnalyticsTest, ScreenshotsCountUpAndSayDit) {
  auto* shots = world->CreateObject("Shots").Add<ScreenshotTheGame>();
  // Asking for the name uses up no number; the two Screenshot calls alone bring the count to 2.
  EXPECT_EQ(shots->NextPath(), "image0.jpg") << "the working folder outside a run";
  shots->Screenshot();
  shots->Screenshot();
  EXPECT_EQ(shots->count, 2);
  EXPECT_EQ(shots->NextPath(), "image2.jpg");
  EXPECT_EQ(CountLogStartingWith("dit"), 2);
}

TEST_F(ScreenshotAndAnalyticsTest, EventsAreAppendedAsJsonLines) {
  auto* bridge = world->CreateObject("TalvoBridge").Add<TalvoBridge>();
  EXPECT_EQ(bridge->analyticsPath, "") << "nowhere outside a run";
  bridge->analyticsPath = (dir / "analytics.jsonl").string();
  bridge->LogEvent("level_up");
  // Time has to pass between the events, since the last check wants the second time stamp strictly
  // greater.
  Run(1);
  // Quotes inside the name must be escaped in the file, or parse would throw on that line.
  bridge->LogEvent("say \"hi\"");
  std::ifstream in(bridge->analyticsPath);
  std::string line;
  std::vector<nlohmann::json> events;
  while (std::getline(in, line)) events.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["event"], "level_up");
  EXPECT_EQ(events[1]["event"], "say \"hi\"");
  EXPECT_GT(events[1]["time"].get<double>(), events[0]["time"].get<double>());
}

}  // namespace
}  // namespace game::testing
