/*
 * Joins place and problem into the exception's message, while keeping both for callers that want
 * them apart.
 */
#include "engine/audio/RecipeError.h"

#include <utility>

namespace snack {

namespace {

std::string Describe(const std::string& place, const std::string& problem) {
  return place.empty() ? problem : place + ": " + problem;
}

}  // namespace

// The base class is built first, so the message is made before the moves empty the arguments.
RecipeError::RecipeError(std::string place_, std::string problem_)
    : std::runtime_error(Describe(place_, problem_)), place(std::move(place_)), problem(std::move(problem_)) {}

}  // namespace snack
