// Where the authored data is read from.
#include "common/AssetDir.h"

#include <cstdlib>

namespace game {

std::string AssetDir() {
  const char* env = std::getenv("STICKDUEL_ASSETS");
  return env && *env ? std::string(env) : std::string(STICKDUEL_ASSET_DIR);
}

}  // namespace game
