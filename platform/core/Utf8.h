// Text from outside (scripts, saves written by other tools) must be UTF-8 before it is shown,
// compared or written into JSON.
#pragma once
#include <cstddef>
#include <string_view>

namespace eng {

// Byte offset of the first byte that breaks UTF-8 (overlong forms, surrogates and code points past
// U+10FFFF included), or npos.
size_t FirstInvalidUtf8(std::string_view s);
inline bool IsValidUtf8(std::string_view s) { return FirstInvalidUtf8(s) == std::string_view::npos; }

}  // namespace eng
