// A review sheet of every card's picture on the dark box the card pick draws it on, with the
// card's name under it, so the pictures can be judged side by side in one picture.
#pragma once

namespace eng {
class World;
}

namespace icons {

void BuildCardSheet(eng::World& w);

}  // namespace icons
