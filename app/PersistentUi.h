// The interface that lives for the whole run: the panel switcher and its parent, the
// currency counters, the start-up loader's screen and the loading screen.
#pragma once

namespace eng {
class World;
}

namespace game {

// Builds it unless it already exists (a run started with --scene arrives without it).
void EnsurePersistentUi(eng::World& world, bool withStartupLoader);

}  // namespace game
