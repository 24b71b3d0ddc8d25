// Where the save folder's files must be handed on to be kept. On the desktop a written file is
// kept already; in a page the folder lives in memory over the browser's IndexedDB, which takes a
// copy only when asked.
#pragma once

namespace eng {

class SaveFolder {
 public:
  // Starts handing the folder's changed files to lasting storage; returns at once. A call made
  // while a copy is under way is done after it.
  static void Persist();
};

}  // namespace eng
