// A review sheet of every item icon: weapons, off-hands and skins of the catalogue on the tiles
// the menus use, named, so the whole set can be judged side by side in one picture.
#pragma once

namespace eng {
class World;
}

namespace icons {

void BuildIconSheet(eng::World& w);

}  // namespace icons
