#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace snack {

// The start-up screen, the first scene of the build. On the first start the
// player answers the terms panel; from then on the screen starts the advert
// service with the stored answer and waits: 15 s for the service to start
// and load, an app-open advert, 3 s more, then the next scene of the build
// (the game). With adverts off there is nothing to wait for, and the game
// follows after a second. While it waits, a bar fills and says what is
// happening. Placed in a later scene, it only shows the privacy button.
class SplashManage : public Component {
 public:
  static void Describe(TypeBuilder<SplashManage>& b);

  // The hand-over's two waits, in seconds of game time: with adverts, and
  // without (no service to start, no app-open advert).
  static constexpr float kServiceWait = 15;
  static constexpr float kAfterAppOpen = 3;
  static constexpr float kServiceWaitWithoutAdverts = 0.5f;
  static constexpr float kAfterAppOpenWithoutAdverts = 0.5f;

  std::string MainMenuName;        // present, not read
  Ref<SceneObject> TermsPanel;     // the terms, with yes and no; hidden until needed
  Ref<SceneObject> PrivacyButton;  // shown when this screen sits in a later scene
  Ref<SceneObject> Background;
  bool userConsent = false;   // the player's answer
  Ref<SceneObject> progress;  // the waiting bar and its line, shown during the hand-over
  Ref<Image> progressFill;
  Ref<Text> progressLabel;

  void Start() override;
  void Update() override;

  void OnClickYes();
  void OnClickNo();
  // The privacy button of a later scene: the privacy page in the browser.
  void OpenPrivacyPolicy();
  Routine LoadNextScene();

  // Seconds until the next scene loads; empty while the terms wait for an
  // answer or when the hand-over never started.
  std::optional<double> SecondsLeft() const;
  bool WaitingForAnswer() const { return TermsPanel && TermsPanel->ActiveSelf(); }
  // What the waiting line says.
  std::string Status() const;

 private:
  void Answer(bool yes);
  void StartAdverts();
  void BeginHandOver();
  void ShowProgress();
  float ServiceWait() const;
  float AfterAppOpen() const;

  double handOverStart_ = -1;  // game seconds when LoadNextScene began
  bool adverts_ = true;        // the hand-over waits for the advert service
};

}  // namespace snack
