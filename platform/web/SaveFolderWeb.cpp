// The page's save folder is IndexedDB mounted under the data folder (page.js mounts it and reads
// it back before the game starts). A copy is one FS.syncfs; a call made while one runs asks for
// another once it ends, so the last change is never left behind.
#include <emscripten.h>

#include "platform/store/SaveFolder.h"

namespace eng {

void SaveFolder::Persist() {
  EM_ASM({
    const page = Module.stickduelPage;
    if (page) page.persist();
  });
}

}  // namespace eng
