// The replay file: what is written reads back the same, and every kind of damage is refused with
// the line it is on.
#include <gtest/gtest.h>

#include <string>

#include "platform/app/ProgressBar.h"
#include "platform/app/ReplayFile.h"

namespace {
using namespace eng;

ReplayFile Sample() {
  ReplayFile f;
  f.version = "1.2.3";
  f.seed = 18446744073709551615ull;  // the whole range survives the text
  f.date = {2026, 2, 28};
  f.options = {"--scene", "game", "--ads", "complete", "a word with spaces"};
  f.frames = 180;  // three seconds, one hash each
  // The smallest int, spelled as a subtraction because 2147483648 does not fit an int before the
  // minus applies.
  f.save.push_back({"Coins", KeyValueStore::Type::Int, -2147483647 - 1, 0, ""});
  f.save.push_back({"Volume", KeyValueStore::Type::Float, 0, 0.1f, ""});
  // The line break has to be escaped in the text; written raw, it would split this entry and shift
  // the lines after it.
  f.save.push_back({"名字 \"quoted\"", KeyValueStore::Type::String, 0, 0, "line\nbreak"});
  // Sets just the frame and kind; callers fill in other fields through events.back(), and the rest
  // keep their defaults.
  auto event = [](long frame, ReplayEvent::Kind kind) {
    ReplayEvent e;
    e.frame = frame;
    e.kind = kind;
    return e;
  };
  f.events.push_back(event(1, ReplayEvent::Kind::Key));
  f.events.back().down = true;
  // The space in the name means the parser has to take the rest of the line, not one word.
  f.events.back().name = "Left Shift";
  f.events.push_back(event(1, ReplayEvent::Kind::PointerDown));
  f.events.back().finger = -1;
  f.events.back().x = 640.25f;
  f.events.back().y = 1.f / 3;  // needs every digit to come back exactly
  f.events.push_back(event(2, ReplayEvent::Kind::PointerMove));
  // The highest finger accepted: the damage test turns this 9 into 10 and expects a refusal.
  f.events.back().finger = 9;
  f.events.push_back(event(2, ReplayEvent::Kind::PointerUp));
  f.events.push_back(event(30, ReplayEvent::Kind::Click));
  f.events.back().name = "UI/面板/开始";
  // An event may fall on the last frame, 180; the damage test expects 181 and 0 to be refused.
  f.events.push_back(event(180, ReplayEvent::Kind::Release));
  // The zero and the third value's leading 0 need padding, since a hash is read as exactly 16 hex
  // digits.
  f.hashes = {{1, 0}, {2, 0xffffffffffffffffull}, {3, 0x0123456789abcdefull}};
  return f;
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackTheSame) {
  const ReplayFile f = Sample();
  std::string error;
  const auto back = ReplayFile::Parse(f.Format(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->version, f.version);
  EXPECT_EQ(back->seed, f.seed);
  EXPECT_EQ(back->date.ToString(), "2026-02-28");
  EXPECT_EQ(back->options, f.options);
  EXPECT_EQ(back->frames, f.frames);
  ASSERT_EQ(back->save.size(), f.save.size());
  for (size_t i = 0; i < f.save.size(); ++i) {
    EXPECT_EQ(back->save[i].key, f.save[i].key);
    EXPECT_EQ(back->save[i].type, f.save[i].type);
    EXPECT_EQ(back->save[i].intValue, f.save[i].intValue);
    // Compared exactly, so 0.1f must be written with enough digits to give the same float back.
    EXPECT_EQ(back->save[i].floatValue, f.save[i].floatValue);
    EXPECT_EQ(back->save[i].stringValue, f.save[i].stringValue);
  }
  ASSERT_EQ(back->events.size(), f.events.size());
  for (size_t i = 0; i < f.events.size(); ++i) {
    const ReplayEvent &a = back->events[i], &b = f.events[i];
    EXPECT_EQ(a.frame, b.frame) << i;
    EXPECT_EQ(a.kind, b.kind) << i;
    EXPECT_EQ(a.down, b.down) << i;
    EXPECT_EQ(a.name, b.name) << i;
    EXPECT_EQ(a.finger, b.finger) << i;
    EXPECT_EQ(a.x, b.x) << i;
    EXPECT_EQ(a.y, b.y) << i;
  }
  ASSERT_EQ(back->hashes.size(), 3u);
  EXPECT_EQ(back->hashes[2].hash, 0x0123456789abcdefull);
  EXPECT_EQ(back->hashes[1].hash, 0xffffffffffffffffull);
  EXPECT_EQ(HashText(0xabcull), "0000000000000abc");

  // A line moved by hand is played in its frame; events of one frame keep the file's order.
  std::string moved = f.Format();
  // 14 is the length of the searched text, so the two change together; without a match, replace
  // would throw.
  moved.replace(moved.find("input 30 click"), 14, "input 1 click");
  const auto sorted = ReplayFile::Parse(moved, error);
  ASSERT_TRUE(sorted) << error;
  // In the text the click follows both frame 2 events, yet it lands at index 2, behind the two
  // events of frame 1. Ordering by frame must be stable to keep those two as written.
  EXPECT_EQ(sorted->events[2].kind, ReplayEvent::Kind::Click);
  EXPECT_EQ(sorted->events[1].kind, ReplayEvent::Kind::PointerDown);
  EXPECT_EQ(sorted->events[3].kind, ReplayEvent::Kind::PointerMove);
}

TEST(ReplayFileTest, DamageIsReportedWithItsLine) {
  const std::string good = Sample().Format();
  // Replaces the first occurrence of `from` in the good file.
  auto edit = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    const size_t at = s.find(from);
    // EXPECT rather than ASSERT, which cannot be used in a lambda that returns a value. Without a
    // match the good text comes back unchanged, and its case then fails because it parses.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
  };
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "line 0: empty file"},
      {"hello\n", "line 1: not a stickduel replay"},
      {edit("stickduel-replay 1", "stickduel-replay 2"), "line 1: replay format 2, this build reads format 1"},
      {good.substr(0, good.size() - 4), "the file ends early"},
      {good.substr(0, good.find("input 30")), "the file ends early"},
      {good.substr(0, good.find("input 30") + 8), "line 14: expected: input <frame> <event>"},
      {edit("seed 18446744073709551615", "seed 18446744073709551616"), "line 3: bad seed"},
      {edit("date 2026-02-28", "date 2026-02-30"), "line 4: bad date"},
      {edit("options [", "options {"), "line 5: options must be a JSON list"},
      {edit("frames 180", "frames 0"), "line 6: bad frame count"},
      {edit("version 1.2.3\n", ""), "line 2: expected \"version\""},
      {edit("{\"key\":\"Coins\",\"int\"", "{\"key\":\"Coins\",\"count\""), "line 7: bad save entry"},
      {edit("input 1 key down Left Shift", "input 1 key press Space"), "line 10: expected: input <frame> key"},
      {edit("input 1 key down Left Shift", "input 1 key down"), "line 10: expected: input <frame> key"},
      // A keyword alone after a blank, where the rest of the line would start past its end.
      {edit("version 1.2.3", " x"), "line 2: expected \"version\""},
      {edit("input 1 key down Left Shift", "\tx"), "line 10: unknown record \"x\""},
      {edit("input 1 key down Left Shift", " end"), "line 11: text after \"end\""},
      {edit("frames 180", "frames 999999999999"), "line 6: frame count 999999999999 is more than a replay can hold"},
      {edit("frames 180", "frames 1800"), "1800 frames need about 30 hashes, the file has 3"},
      {edit("input 2 pointer move 9", "input 2 pointer move 10"), "line 12: bad finger"},
      {edit("input 2 pointer move 9 0 0", "input 2 pointer move 9 0 nan"), "line 12: bad pointer position"},
      {edit("input 30 click", "input 0 click"), "line 14: bad frame"},
      {edit("input 180 release", "input 181 release"), "line 15: input after the last frame"},
      {edit("hash 2 ffffffffffffffff", "hash 3 ffffffffffffffff"), "line 17: hash seconds must run"},
      {edit("hash 2 ffffffffffffffff", "hash 2 fffffffffffffff"), "line 17: expected: hash <second> <16 hex"},
      {edit("hash 2 ffffffffffffffff", "hash 2 fffffffffffffffg"), "line 17: expected: hash <second> <16 hex"},
      {edit("hash 1 0000000000000000\n", "hash 1 0000000000000000\ninput 5 release\n"),
       "line 17: input lines come before the hashes"},
      {good + "hash 4 0000000000000000\n", "text after \"end\""},
      {edit("seed", std::string("se\0d", 4)), "line 3: NUL byte"},
  };
  for (const auto& [text, expected] : cases) {
    // Fresh for each case, so an earlier message cannot satisfy the checks.
    std::string error;
    EXPECT_FALSE(ReplayFile::Parse(text, error)) << expected;
    // A substring match, so a case can leave out the line number or the message's tail.
    EXPECT_NE(error.find(expected), std::string::npos) << "expected \"" << expected << "\", got \"" << error << "\"";
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(ProgressBarTest, FillsInProportionAndNeverOverflows) {
  // The filled part is width * done / total rounded down: 49 of 50 at width 10 is 9.8, so 9 marks,
  // and the bar is not full before the end. Counts outside 0..total are clamped in the label too,
  // so 70 of 50 prints 50/50. A total of 0 shows as complete.
  const std::vector<std::tuple<long, long, int, std::string>> cases = {
      {0, 50, 10, "[..........] 0/50"},
      {25, 50, 10, "[#####.....] 25/50"},
      {49, 50, 10, "[#########.] 49/50"},
      {50, 50, 10, "[##########] 50/50"},
      {70, 50, 4, "[####] 50/50"},
      {-3, 50, 4, "[....] 0/50"},
      {0, 0, 3, "[###] 0/0"},
  };
  for (const auto& [done, total, width, expected] : cases) EXPECT_EQ(ProgressBar::Text(done, total, width), expected);
}

}  // namespace
