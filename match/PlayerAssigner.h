// Creates the fighters at the start of a match from the one fighter template and registers
// them with the roster.
#pragma once
#include <string>
#include <vector>

#include "common/MatchTuning.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class BaseCharacter;

class PlayerAssigner : public eng::Component {
 public:
  std::string fighterTemplate = "Fighter";
  int maxPlayers = MatchTuning::Shared().maxPlayers;
  std::vector<eng::Ref<BaseCharacter>> players;
  int playerIDToSet = -1;

  static PlayerAssigner* Instance() { return instance.Get(); }
  void Create(bool isAi);

 protected:
  void Awake() override {
    instance = this;
    players.reserve(3);
  }

 private:
  static inline eng::Ref<PlayerAssigner> instance;
};

}  // namespace game
