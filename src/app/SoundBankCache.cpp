#include "app/SoundBankCache.h"

#include <map>
#include <mutex>

#include "engine/UserFolders.h"

namespace snack {

std::filesystem::path SoundBankCache::DefaultDiskCache() { return CacheFolder("sound"); }

std::shared_ptr<const SoundBank> SoundBankCache::Get(const std::filesystem::path& folder, std::string* error,
                                                     const std::filesystem::path& diskCache) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, std::shared_ptr<const SoundBank>> banks;
  std::error_code ec;
  std::filesystem::path key = std::filesystem::weakly_canonical(folder, ec);
  if (ec) key = folder;
  std::lock_guard<std::mutex> lock(mutex);
  if (auto it = banks.find(key); it != banks.end()) return it->second;
  auto bank = std::make_shared<SoundBank>();
#ifdef __EMSCRIPTEN__
  // No threads in the browser: the whole bank is made at once.
  if (!bank->Load(folder, error, 1, diskCache)) return nullptr;
#else
  if (!bank->Begin(folder, error, diskCache)) return nullptr;
#endif
  banks[key] = bank;
  return bank;
}

}  // namespace snack
