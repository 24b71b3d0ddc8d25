// Rasterises a text block with SDL2_ttf into one white image (private to the renderer).
#pragma once
#include <string_view>

#include "platform/render/Font.h"

struct SDL_Surface;

namespace eng::detail {

// An ARGB8888 surface holding the block twice, stacked: the fill in the top half and, when
// outlinePx > 0, the outline in the bottom half (otherwise only the fill). Both halves are
// the same size and line up, so one quad per half draws the outlined label. All texels
// are white; only alpha varies. nullptr on failure or for empty text.
SDL_Surface* RasterizeText(Font& font, std::string_view text, int pixelSize, int outlinePx, TextAlign align);

}  // namespace eng::detail
