#pragma once

namespace snack {

class Engine;

// The player's answer to "may we record how you play and which adverts you
// see?": "userConsent" 1 for yes (0, or missing, for no), with "TermsShown"
// 1 once there is an answer. The start-up screen asks it on the first start;
// the settings change it whenever the player likes, and a change holds at
// once.
class Consent {
 public:
  static bool Given(const Engine& engine);
  // Stores the answer and makes it hold now: the analytics start or stop
  // writing and the advert service is told. It is saved at the end of the
  // frame, so a withdrawal outlasts a crash.
  static void Change(Engine& engine, bool yes);
};

}  // namespace snack
