#include "engine/UsableCores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace snack {

int UsableCores() {
#ifdef __EMSCRIPTEN__
  // The browser build runs on one thread.
  return 1;
#else
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
#endif
}

}  // namespace snack
