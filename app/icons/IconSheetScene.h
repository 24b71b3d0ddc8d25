// A review sheet of every icon the game paints, each on a tile with its name, so the whole set
// can be judged side by side in one picture.
#pragma once

namespace eng {
class World;
}

namespace icons {

void BuildIconSheet(eng::World& w);

}  // namespace icons
