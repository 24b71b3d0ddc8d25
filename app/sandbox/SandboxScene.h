// A scene that exercises every engine service at once: falling bodies, a rope on a world
// hinge, a circle cast with its hits, a trail, particles, Chinese and Latin labels, a
// button with a tween and a sound, a filled sprite. `--scene sandbox` opens it.
#pragma once

namespace eng {
class World;
}

namespace sandbox {
void BuildSandbox(eng::World& world);
}
