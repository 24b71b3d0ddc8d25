// The armory scene: every weapon of the weapons file on a rack, each firing as fast as its gun
// allows at a wall, so one picture shows all of them and their shots side by side.
#pragma once

namespace eng {
class World;
}

namespace armory {

void BuildArmory(eng::World& w);

}  // namespace armory
