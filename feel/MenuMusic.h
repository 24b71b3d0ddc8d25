// The menu's music: one of its tracks, drawn at random, looping on the object's audio source and
// muted while the music setting is off. Muting keeps the track running, so switching music back
// on resumes it where it has got to.
#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace eng {
class AudioSource;
}

namespace game {

class MenuMusic : public eng::Component {
 public:
  eng::Ref<eng::AudioSource> audioSource;  // on this object; added at creation when missing
  std::vector<eng::ClipRef> clips;

  // Re-reads the music setting.
  void SetAudio();

 protected:
  void Awake() override;
  void Start() override;
  // Leaves the setting's notification: as the menu is entered again and again, subscriptions
  // would otherwise pile up.
  void OnDestroy() override;

 private:
  eng::Subscription musicSubscription = 0;
};

}  // namespace game
