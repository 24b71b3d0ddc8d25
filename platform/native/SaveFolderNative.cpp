// On the desktop the save folder is on disk: nothing to hand on.
#include "platform/store/SaveFolder.h"

namespace eng {

void SaveFolder::Persist() {}

}  // namespace eng
