#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/Routine.h"

namespace snack {

// Relays its object's moments to listeners set in the scene: Enable and
// Disable each time the object is switched on or off, start once before its
// first frame, and TriggerEnter delayTrigger seconds after a body tagged
// tagToTrigger enters its trigger box (each entry on its own).
class PositionTrigger : public Component {
 public:
  static void Describe(TypeBuilder<PositionTrigger>& b);

  std::string tagToTrigger = "Player";
  Listeners Enable;
  Listeners Disable;
  Listeners start;
  Listeners TriggerEnter;
  float delayTrigger = 0;  // seconds of game time
  float delayEnable = 0;   // kept for scene data; not read
  float delayStart = 0;    // kept for scene data; not read

  void OnEnable() override { engine().Call(Enable); }
  void OnDisable() override { engine().Call(Disable); }
  void Start() override { engine().Call(start); }
  void OnTriggerEnter2D(SceneObject& other) override;

 private:
  Routine DelayedEnter();
};

}  // namespace snack
