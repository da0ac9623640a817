#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace snack {

// The cover over the first seconds of the game scene: a second after it
// comes up an interstitial is asked for, and a second later it goes.
class LoadingScript : public Component {
 public:
  static void Describe(TypeBuilder<LoadingScript>& b);

  Ref<SceneObject> loading;  // the cover

  void Start() override;

 private:
  Routine Cover();
};

}  // namespace snack
