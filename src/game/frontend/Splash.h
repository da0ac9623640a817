#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace snack {

// The advert test screen (scene "Splash", reached only with --scene Splash):
// pick the consent answer (it starts at the player's stored one) and a wait,
// start the advert service by hand, and after the wait the advert review
// scene ("AdsSample") loads. Analytics are recorded only when the player
// said yes on the terms and the toggle says yes too.
class Splash : public Component {
 public:
  static void Describe(TypeBuilder<Splash>& b);

  // The longest wait the screen takes, in seconds.
  static constexpr float kLongestWait = 600;

  bool isInitialized = false;
  Ref<Toggle> UserConsentToggle;
  float WAIT_TIME = 3;  // seconds between starting the service and the review scene
  Ref<Button> initButton;
  Ref<InputField> waitTimeField;
  Ref<Text> waitTimeLabel;  // shows the field's text (the field draws none)
  Ref<Text> status;         // what the service is doing

  void Start() override;
  void Update() override;

  void InitializeButtonPressed();
  void LevelLoad();
  // Told that the advert service has started.
  void OnInitialized();
  // The wait's buttons (there is no typing on the screen): one second more or less.
  void MoreTime();
  void LessTime();

  static std::string FormatSeconds(float seconds);

 private:
  // The player answered yes to the terms (stored).
  bool PlayerAgreed() const;
  // The wait the field shows, or WAIT_TIME when it shows no number.
  float ShownWait() const;
  void SetWait(float seconds);
};

}  // namespace snack
