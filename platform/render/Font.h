// The game's one typeface (a CJK-capable OpenType face shipped in the asset folder) at any pixel
// size: lookup, measuring, coverage, and white glyph runs that the renderer tints.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Vector.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

class Font {
 public:
  // The face's file under the asset folder (made by tools/subset_font.py).
  static constexpr const char* kAssetFile = "fonts/GameSans.otf";

  // STICKDUEL_FONT when it names an existing file, else kAssetFile under the asset folder.
  static std::string FindFontFile();
  // The shared face, opened on first use; nullptr after one logged error naming the file
  // when it is missing or cannot be opened.
  static Font* Default();
  // A face from a file; nullptr after the same error when the file is missing or unusable.
  static std::unique_ptr<Font> Open(const std::string& path);

  ~Font();
  const std::string& Path() const;
  // Size of the block of UTF-8 text ("\n" breaks lines) at `pixelSize`, including an
  // outline of `outline` pixels on every side.
  Vec2 Measure(std::string_view text, float pixelSize, float outline = 0) const;
  float LineHeight(float pixelSize) const;
  // The characters of the UTF-8 text the face has no glyph for, each once, in order of first
  // appearance (line breaks and tabs are not drawn and never count). A byte that is not UTF-8
  // counts as U+FFFD.
  std::u32string MissingCharacters(std::string_view text) const;

  struct Impl;
  Impl& Internal() const { return *impl; }

 private:
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl;
};

}  // namespace eng
