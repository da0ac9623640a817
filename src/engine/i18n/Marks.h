#pragma once

// Marks for the English texts the game's code puts on screen, so that
// scripts/update-po finds them for the catalogues (po/). Both give the English
// back unchanged: a label is translated when it is drawn, keyed by its English
// text, so the game keeps reading and writing English.
//
//   SetLabel(status, N_("Opening the kitchen…"));
//   label->Say(Phrase(NP_("Your reward in {n} second", "Your reward in {n} seconds"), seconds));
//
// A {name} in braces is filled in by the Phrase; the translations must keep it.

namespace snack {

// A message counted by a number: its English for one and for more.
struct PluralText {
  const char* one;
  const char* many;
};

}  // namespace snack

#define N_(english) (english)
#define NP_(one, many) (::snack::PluralText{(one), (many)})
