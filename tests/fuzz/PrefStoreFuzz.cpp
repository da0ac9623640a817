// The store's reader on any bytes: it never crashes, and whatever it takes it
// writes back as a file it takes again, to the same entries.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/PrefStore.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using snack::PrefStore;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  std::optional<PrefStore::Entries> entries = PrefStore::Parse(text, problem);
  if (!entries) {
    if (problem.empty()) snack::fuzz::Broken("a refused file without a reason");
    return 0;
  }
  std::string again;
  std::optional<PrefStore::Entries> reread = PrefStore::Parse(PrefStore::Format(*entries), again);
  if (!reread) snack::fuzz::Broken("the store's own file is refused: " + again);
  if (*reread != *entries) snack::fuzz::Broken("the store's own file reads back different entries");
  return 0;
}
