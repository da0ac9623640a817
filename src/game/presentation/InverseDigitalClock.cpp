#include "game/presentation/InverseDigitalClock.h"

namespace snack {

void InverseDigitalClock::Describe(TypeBuilder<InverseDigitalClock>& b) {
  using C = InverseDigitalClock;
  b.Base<Component>();
  b.Field("Mins", &C::Mins);
  b.Field("Secs", &C::Secs);
  b.Field("STOP_WATCH", &C::STOP_WATCH);
  b.Field("FireEventOnEnd", &C::FireEventOnEnd);
  b.Field("customerMode", &C::customerMode);
  b.Field("gameMode", &C::gameMode);
  b.Field("FromMins", &C::FromMins);
  b.Field("FromSecs", &C::FromSecs);
  b.Field("currentDifference", &C::currentDifference);
  b.Field("toTime", &C::toTime);
  b.Field("initMins", &C::initMins);
  b.Method("StartTimer", &C::StartTimer);
  b.Method("ResetInitial", &C::ResetInitial);
  b.Method("DecreaseMins", &C::DecreaseMins);
}

std::string InverseDigitalClock::TwoDigits(int32_t n) {
  std::string text = n < 10 ? "0" : "";
  text += std::to_string(n);
  return text;
}

void InverseDigitalClock::Write(const Ref<Text>& label, int32_t n) {
  if (Text* text = label.get()) text->text = TwoDigits(n);
}

int32_t InverseDigitalClock::MinuteEnd() const { return FromSecs + static_cast<int32_t>(engine().time.Seconds()); }

void InverseDigitalClock::OnEnable() {
  StartTimer();
  // Just outside the roll-over range, so a difference left from before the object was disabled
  // cannot use up a minute on the first Update.
  currentDifference = -2;
}

void InverseDigitalClock::StartTimer() {
  STOP_WATCH = false;
  toTime = MinuteEnd();
  Write(Mins, FromMins);
}

void InverseDigitalClock::ResetInitial() { toTime = MinuteEnd(); }

void InverseDigitalClock::Update() {
  if (STOP_WATCH) return;
  // Between -2 and 0 the minute has just run out. A frame that jumped more
  // than 2 s past its end leaves the difference at or below -2, and that
  // minute is never rolled over.
  if (currentDifference > -2 && currentDifference < 0) {
    // The test above reads the previous frame's difference, so a new minute begins one Update
    // after the old one ran out.
    toTime = MinuteEnd();
    DecreaseMins();
    if (STOP_WATCH) return;
  }
  currentDifference = static_cast<float>(toTime - engine().time.Seconds());
  Write(Secs, static_cast<int32_t>(currentDifference));
}

void InverseDigitalClock::DecreaseMins() {
  // Starting from 1, the first call writes 00 and the second finds 0 and stops the clock, leaving
  // FromMins at -1 and the label untouched.
  int32_t before = FromMins--;
  if (before != 0) {
    Write(Mins, FromMins);
  } else {
    STOP_WATCH = true;
  }
}

}  // namespace snack
