#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/i18n/Marks.h"

namespace snack {

class Translations;

// A text the game puts together: an English message (its key in the
// catalogues) with {name} places that values fill, and, for a message that
// counts something, its plural and the count ({n}). A label that says a
// phrase shows it in the player's language and again in a new one as soon as
// the language changes.
//
//   Phrase(N_("Level {level} is waiting")).With("level", 4)
//   Phrase(NP_("Your reward in {n} second", "Your reward in {n} seconds"), 3)
class Phrase {
 public:
  explicit Phrase(std::string english, std::string context = std::string());
  Phrase(PluralText forms, int64_t count, std::string context = std::string());

  // Fills {name} with `value`.
  Phrase& With(std::string name, std::string value);
  Phrase& With(std::string name, int64_t value);
  // Fills {name} with an English message of its own, shown translated too.
  Phrase& WithWords(std::string name, std::string english);

  // The phrase in English, as the game keeps it.
  std::string English() const;
  // The phrase in the language `words` shows. `fromCatalog` tells whether
  // the message (and every message filled in) came from its catalogue.
  std::string In(const Translations& words, bool* fromCatalog = nullptr) const;

  const std::string& id() const { return id_; }
  const std::string& context() const { return context_; }

  bool operator==(const Phrase&) const = default;

 private:
  struct Value {
    std::string name;
    std::string text;
    bool words = false;  // an English message, translated in turn
    bool operator==(const Value&) const = default;
  };
  std::string Fill(std::string pattern, const Translations* words, bool* fromCatalog) const;

  std::string context_;
  std::string id_;
  std::string plural_;            // empty: not a counted message
  std::optional<int64_t> count_;  // fills {n}
  std::vector<Value> values_;
};

// Puts `values` into the {name} places of `pattern`; a place with no value stays as it is.
std::string FillPlaces(std::string_view pattern, const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace snack
