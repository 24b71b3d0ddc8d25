// The game's one typeface (a CJK-capable TrueType collection) at any pixel size: lookup,
// measuring, and white glyph runs that the renderer tints.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Vector.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

class Font {
 public:
  // The package that provides the face; named in the error when it is missing.
  static constexpr const char* kPackage = "fonts-wqy-microhei";

  // STICKDUEL_FONT, then the system locations of the face; empty when none exists.
  static std::string FindFontFile();
  // The shared face, opened on first use; nullptr after one logged error naming the
  // package when no font file is found or it cannot be opened.
  static Font* Default();
  // A face from a file; nullptr after the same error when the file is missing or unusable.
  static std::unique_ptr<Font> Open(const std::string& path);

  ~Font();
  const std::string& Path() const;
  // Size of the block of UTF-8 text ("\n" breaks lines) at `pixelSize`, including an
  // outline of `outline` pixels on every side.
  Vec2 Measure(std::string_view text, float pixelSize, float outline = 0) const;
  float LineHeight(float pixelSize) const;

  struct Impl;
  Impl& Internal() const { return *impl; }

 private:
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl;
};

}  // namespace eng
