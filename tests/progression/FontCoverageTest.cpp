// The shipped face covers every character the game can show: each string of every data file under
// assets/ (texts in any language, names, labels) and each string literal of the game's code. When
// this fails, rerun tools/subset_font.py to rebuild assets/fonts/GameSans.otf.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/render/Font.h"

namespace game {
namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Utf8(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6)), out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12)), out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18)), out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

void Strings(const nlohmann::json& j, const std::function<void(const std::string&)>& each) {
  if (j.is_string()) each(j.get<std::string>());
  if (j.is_structured())
    for (const auto& v : j) Strings(v, each);
}

class FontCoverageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(fs::path(STICKDUEL_ASSET_DIR) / eng::Font::kAssetFile));
    font = eng::Font::Open((fs::path(STICKDUEL_ASSET_DIR) / eng::Font::kAssetFile).string());
    ASSERT_NE(font, nullptr);
  }
  void Check(const fs::path& file, const std::string& text) {
    if (std::u32string missing = font->MissingCharacters(text); !missing.empty())
      ADD_FAILURE() << file.string() << ": \"" << text << "\" needs " << Utf8(missing)
                    << ", which assets/fonts/GameSans.otf lacks (rerun tools/subset_font.py)";
  }
  std::unique_ptr<eng::Font> font;
};

TEST_F(FontCoverageTest, EveryStringOfTheDataFilesCanBeDrawn) {
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(STICKDUEL_ASSET_DIR)) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    const nlohmann::json doc = nlohmann::json::parse(ReadAll(entry.path()));
    Strings(doc, [&](const std::string& s) { Check(entry.path(), s); });
  }
  EXPECT_GT(files, 10);
}

// The double-quoted literals of a source text, quotes included; one ends at its closing quote
// or, unclosed, at the end of its line.
std::vector<std::string> StringLiterals(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '"') continue;
    size_t j = i + 1;
    while (j < text.size() && text[j] != '"' && text[j] != '\n') j += text[j] == '\\' ? 2 : 1;
    if (j < text.size() && text[j] == '"') out.push_back(text.substr(i, j - i + 1));
    i = std::min(j, text.size());
  }
  return out;
}

TEST_F(FontCoverageTest, EveryStringLiteralOfTheCodeCanBeDrawn) {
  const fs::path repo = fs::path(STICKDUEL_ASSET_DIR).parent_path();
  int nonAscii = 0;
  for (const char* dir : {"app", "common", "match", "fighter", "weapons", "cards", "ai", "feel", "progression", "menus",
                          "services", "platform"}) {
    for (const auto& entry : fs::recursive_directory_iterator(repo / dir)) {
      const fs::path& p = entry.path();
      if (p.extension() != ".cpp" && p.extension() != ".h") continue;
      const std::string text = ReadAll(p);
      for (const std::string& s : StringLiterals(text)) {
        // Escapes are not decoded: only literal bytes beyond ASCII can name a glyph the face lacks.
        bool plain = true;
        for (unsigned char c : s) plain = plain && c < 0x80;
        if (plain) continue;
        ++nonAscii;
        Check(p, s);
      }
    }
  }
  EXPECT_GT(nonAscii, 0) << "the scan found none of the code's own texts";
}

// What the face must hold whatever the texts say today: English and other Latin-script texts
// can be added to the string table without rebuilding it.
TEST_F(FontCoverageTest, PrintableAsciiAndLatin1AreAlwaysThere) {
  std::string all;
  for (int c = 0x20; c < 0x7F; ++c) all += char(c);
  for (char32_t c = 0xA0; c <= 0xFF; ++c) all += Utf8(std::u32string(1, c));
  EXPECT_EQ(Utf8(font->MissingCharacters(all)), "");
}

}  // namespace
}  // namespace game
