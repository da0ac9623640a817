#pragma once

#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Text.h"

namespace snack {

// A minutes-and-seconds countdown on game time in two labels ("01" "59").
// Each minute lasts FromSecs seconds; when the last one has run out the clock
// stops at 00:00 and stays there. It starts each time its object is enabled
// and stands still while game time does (a paused shift).
class InverseDigitalClock : public Component {
 public:
  static void Describe(TypeBuilder<InverseDigitalClock>& b);

  // A number below 10 with a leading "0" ("07"); larger ones as they are.
  static std::string TwoDigits(int32_t n);

  Ref<Text> Mins;
  Ref<Text> Secs;
  bool STOP_WATCH = true;
  bool FireEventOnEnd = false;   // kept for scene data; the clock does not read it
  bool customerMode = false;     // kept for scene data; the clock does not read it
  bool gameMode = false;         // kept for scene data; the clock does not read it
  int32_t FromMins = 0;          // minutes still to run
  int32_t FromSecs = 0;          // length of each counted minute in seconds (59 or 60)
  float currentDifference = -2;  // seconds left in the current minute
  int32_t toTime = 0;            // whole second of game time at which the current minute ends
  int32_t initMins = 0;          // FromMins at creation

  void Awake() override { initMins = FromMins; }
  void OnEnable() override;
  void Update() override;
  void StartTimer();
  // Restarts the current minute.
  void ResetInitial();
  void DecreaseMins();

 private:
  int32_t MinuteEnd() const;
  static void Write(const Ref<Text>& label, int32_t n);
};

}  // namespace snack
