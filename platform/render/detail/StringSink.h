// An SDL write stream that appends to a string, so an encoded picture is whole in memory before
// any of it reaches a file (private to the renderer).
#pragma once
#include <SDL.h>

#include <string>

namespace eng::detail {

// Writes append to `out`, which must outlive the stream; closing the stream frees it. Null when
// SDL is out of memory.
SDL_RWops* StringSink(std::string& out);

}  // namespace eng::detail
