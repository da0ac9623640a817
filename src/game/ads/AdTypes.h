#pragma once

namespace snack {

class TypeRegistry;

// Registers the advertising components: the wrapper, AdsController,
// _Adsenable and the house adverts' view.
void RegisterAdTypes(TypeRegistry& registry);

}  // namespace snack
