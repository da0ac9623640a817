#include "game/frontend/Splash.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/Engine.h"
#include "engine/i18n/Marks.h"
#include "game/ads/AdsManagerWrapper.h"
#include "game/frame/StoredKeys.h"

namespace snack {

namespace {

// The whole text as a wait in seconds; false for anything else.
bool ParseWait(const std::string& text, float& out) {
  float v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // "3s" fails because parsing stops before the end, and "inf" or "nan" parse but are not finite.
  // On failure `out` keeps its value, which ShownWait relies on for its fallback.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace

void Splash::Describe(TypeBuilder<Splash>& b) {
  b.Base<Component>();
  b.Field("isInitialized", &Splash::isInitialized);
  b.Field("UserConsentToggle", &Splash::UserConsentToggle);
  b.Field("WAIT_TIME", &Splash::WAIT_TIME);
  b.Field("initButton", &Splash::initButton);
  b.Field("waitTimeField", &Splash::waitTimeField);
  b.Field("waitTimeLabel", &Splash::waitTimeLabel);
  b.Field("status", &Splash::status);
  b.Method("InitializeButtonPressed", &Splash::InitializeButtonPressed);
  b.Method("LevelLoad", &Splash::LevelLoad);
  b.Method("OnInitialized", &Splash::OnInitialized);
  b.Method("MoreTime", &Splash::MoreTime);
  b.Method("LessTime", &Splash::LessTime);
}

std::string Splash::FormatSeconds(float seconds) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, seconds);
  return ec == std::errc() ? std::string(text, end) : std::string("0");
}

void Splash::Start() {
  if (waitTimeField) waitTimeField->text = FormatSeconds(WAIT_TIME);
  // The player's own answer to begin with; no answer yet is no.
  if (UserConsentToggle) UserConsentToggle->SetIsOn(PlayerAgreed());
  Update();
}

bool Splash::PlayerAgreed() const {
  const PrefStore& prefs = engine().prefs;
  return prefs.GetInt(keys::kTermsShown) != 0 && prefs.GetInt(keys::kUserConsent) != 0;
}

void Splash::SetWait(float seconds) {
  if (waitTimeField) waitTimeField->text = FormatSeconds(std::clamp(seconds, 0.0f, kLongestWait));
}

float Splash::ShownWait() const {
  float shown = WAIT_TIME;
  if (waitTimeField) ParseWait(waitTimeField->text, shown);
  return shown;
}

// Rounding down first lands on whole seconds: 2.5 becomes 3, not 3.5. SetWait holds the result at
// kLongestWait.
void Splash::MoreTime() { SetWait(std::floor(ShownWait()) + 1); }

// Rounding up first makes 2.5 become 2; at 0 the clamp in SetWait keeps 0.
void Splash::LessTime() { SetWait(std::ceil(ShownWait()) - 1); }

void Splash::InitializeButtonPressed() {
  float wait = WAIT_TIME;
  if (waitTimeField && ParseWait(waitTimeField->text, wait) && wait >= 0 && wait <= kLongestWait) {
    WAIT_TIME = wait;
  } else if (waitTimeField) {
    engine().log.Warning("Splash: \"" + waitTimeField->text + "\" is not a wait of 0 to " +
                         FormatSeconds(kLongestWait) + " seconds; keeping " + FormatSeconds(WAIT_TIME));
  }
  // The toggle tries either answer on the service; the analytics go into the
  // player's data folder, so only the player's own yes records anything.
  const bool agree = UserConsentToggle && UserConsentToggle->isOn;
  if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance(engine())) ads->initialize(agree, agree && PlayerAgreed());
  if (initButton) initButton->interactable = false;
  if (UserConsentToggle) UserConsentToggle->interactable = false;
  Invoke("LevelLoad", WAIT_TIME);
}

void Splash::LevelLoad() { engine().LoadScene("AdsSample"); }

void Splash::OnInitialized() { isInitialized = true; }

void Splash::Update() {
  if (waitTimeField && waitTimeLabel) waitTimeLabel->text = waitTimeField->text + " s";
  if (!status) return;
  AdsManagerWrapper* ads = AdsManagerWrapper::Instance(engine());
  if (!ads || ads->TurnedOff())
    status->text = N_("Adverts are off this run");
  else if (!ads->service())
    status->text = N_("The advert service is not started");
  else if (!ads->InitSucceded)
    status->text = N_("The advert service is starting…");
  else
    status->text = N_("The advert service has started");
}

}  // namespace snack
