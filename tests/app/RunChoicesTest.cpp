// The real binary with the arena and the card offer fixed on the command line: the match opens on
// the arena named (also the one the save says was played last, which a draw never repeats), every
// pick shows the cards named in their order, and a name the data does not know stops the run with
// one line listing the known ones.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {
namespace fs = std::filesystem;

class RunChoicesTest : public ::testing::Test {
 protected:
  struct Run {
    int exitCode = -1;
    std::vector<std::string> out;  // stdout lines
    std::string err;
  };
  Run Start(const std::string& args) {
    fs::remove(dir / "s.sqlite");
    const std::string cmd = std::string(STICKDUEL_BINARY) + " --headless --seed 1 --date 2026-12-24 --save " +
                            (dir / "s.sqlite").string() + " " + args + " 2>" + (dir / "err.txt").string();
    Run r;
    FILE* p = ::popen(cmd.c_str(), "r");
    char buf[1024];
    while (p && std::fgets(buf, sizeof buf, p)) r.out.emplace_back(buf, std::strcspn(buf, "\n"));
    const int status = p ? ::pclose(p) : -1;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream s;
    s << std::ifstream(dir / "err.txt").rdbuf();
    r.err = s.str();
    return r;
  }
  // The card list at the end of a match line, as its words.
  static std::vector<std::string> Cards(const std::string& line) {
    std::vector<std::string> out;
    const size_t open = line.find("cards [");
    if (open == std::string::npos) return out;
    std::stringstream list(line.substr(open + 7, line.size() - open - 8));
    for (std::string word; std::getline(list, word, ',');) out.push_back(word);
    return out;
  }

  testing_support::TempFolder dir{"choices"};
};

TEST_F(RunChoicesTest, TheMatchOpensOnTheArenaNamed) {
  // A fresh save holds map 0 as the last one played; a draw would never open on it again.
  for (const std::string map : {"MapCourtyard", "MapStorm", "MapGallows"}) {
    const std::string dump = (dir / "d.json").string();
    const Run r = Start("--scene game --seconds 0.5 --map " + map + " --dump " + dump);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json d = nlohmann::json::parse(std::ifstream(dump));
    EXPECT_EQ(d["match"]["mapName"], map);
  }
}

TEST_F(RunChoicesTest, EveryPickOffersTheCardsNamedInTheirOrder) {
  // Autoplay takes the first card shown at every pick; a drawn offer would start matches with
  // whatever came up.
  for (const std::string offer : {"Heal,Giant,LandMine", "Velocity"}) {
    const std::string first = offer.substr(0, offer.find(','));
    const Run r = Start("--autoplay --matches 3 --offer " + offer);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.out.size(), 4u) << offer;
    for (size_t i = 0; i < 3; ++i) {
      const std::vector<std::string> cards = Cards(r.out[i]);
      ASSERT_FALSE(cards.empty()) << r.out[i];
      for (const std::string& c : cards) EXPECT_EQ(c, first) << r.out[i];
    }
  }
}

TEST_F(RunChoicesTest, AnUnknownArenaOrCardStopsTheRunNamingTheKnownOnes) {
  const struct {
    const char* args;
    const char* says;
    const char* lists;
  } cases[] = {
      {"--map MapMoon", "--map: unknown arena \"MapMoon\"", "MapCourtyard"},
      {"--offer Giant,Giants", "--offer: unknown card kind \"Giants\"", "LandMine"},
      {"--offer Giant,Heal,Giant", "\"Giant\" is offered twice", ""},
      {"--offer Giant,Heal,Hp,Push", "at most 3 card kinds", ""},
      {"--offer Giant,,Heal", "empty card kind", ""},
  };
  for (const auto& c : cases) {
    const Run r = Start(std::string("--scene game --seconds 1 ") + c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args;
    EXPECT_TRUE(r.out.empty()) << c.args;
    const std::string first = r.err.substr(0, r.err.find('\n'));
    EXPECT_NE(first.find(c.says), std::string::npos) << r.err;
    EXPECT_NE(first.find(c.lists), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\nusage: stickduel"), std::string::npos) << r.err;
  }
}

}  // namespace
