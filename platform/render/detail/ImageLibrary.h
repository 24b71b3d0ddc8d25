// Image files used as sprites, interned by path and decoded once (private to the renderer).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

struct SDL_Surface;

namespace eng::detail {

class ImageLibrary {
 public:
  // The same path always gives the same index; nothing is read yet.
  static int Intern(std::string_view assetPath);
  static std::string PathOf(int index);
  // A picture painted in memory (straight-alpha RGBA rows, top first), interned as "painted:<name>".
  // The first pixels given a name are kept; later calls only return its index.
  static int Adopt(std::string_view name, int width, int height, const std::vector<uint8_t>& rgba);
  // Decodes on first call; nullptr (after one logged error) when the file is unusable.
  static SDL_Surface* Surface(int index);
  static Vec2 Size(int index);
  // Where a painted picture sits on the painted page; false for files and pictures off the page.
  static bool PageRegion(int index, int& x, int& y, int& w, int& h);
  static int Count();
};

}  // namespace eng::detail
