#pragma once

#include <cstdint>
#include <string>

namespace snack {

class Engine;
class Json;

// What two runs must agree on to be the same game: the scene, the menu stack,
// the shift with its customers, the kitchen, the start-up and advert state
// (all of the driver's `state`), the store's contents, the game and real
// time, the frame count, the time scale and where the random source stands.
// Only looks: working it out changes nothing in the game.
Json DigestedState(Engine& engine);

// FNV-1a (64-bit) of DigestedState's text.
uint64_t StateDigest(Engine& engine);

// 16 lowercase hex digits.
std::string DigestText(uint64_t digest);

}  // namespace snack
