#pragma once

#include <stdexcept>
#include <string>

namespace snack {

// A problem in a sound recipe. `place` says where in the recipe it is
// ("tracks[2].notes, token 5 'H4'"), `problem` what is wrong with it.
class RecipeError : public std::runtime_error {
 public:
  RecipeError(std::string place, std::string problem);
  std::string place;
  std::string problem;
};

}  // namespace snack
