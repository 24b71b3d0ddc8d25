// The list of enabled world drawables.
#include "platform/render/Drawable.h"

namespace eng {

namespace {
std::vector<Drawable*>& List() {
  static std::vector<Drawable*> list;
  return list;
}
uint64_t gNextSerial = 1;
}  // namespace

Drawable::Drawable() : serial(gNextSerial++) {}
Drawable::~Drawable() { Unlist(); }

const std::vector<Drawable*>& Drawable::All() { return List(); }

void Drawable::OnEnable() {
  if (listIndex >= 0) return;
  listIndex = static_cast<int>(List().size());
  List().push_back(this);
}

void Drawable::OnDisable() { Unlist(); }
void Drawable::OnDestroy() { Unlist(); }

void Drawable::Unlist() {
  if (listIndex < 0) return;
  auto& list = List();
  // Swap-remove keeps this O(1); the order of the list never affects drawing.
  Drawable* last = list.back();
  list[listIndex] = last;
  last->listIndex = listIndex;
  list.pop_back();
  listIndex = -1;
}

}  // namespace eng
