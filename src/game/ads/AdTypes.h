#pragma once

namespace snack {

class TypeRegistry;

// Registers the advertising components: the wrapper, AdsController,
// _Adsenable, the house adverts' view, rewarded-video buttons and what
// screens show without adverts.
void RegisterAdTypes(TypeRegistry& registry);

}  // namespace snack
