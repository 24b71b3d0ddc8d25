// Where the authored data is read from: $STICKDUEL_ASSETS when set, else the repository's assets/.
#pragma once
#include <string>

namespace game {

std::string AssetDir();

}  // namespace game
