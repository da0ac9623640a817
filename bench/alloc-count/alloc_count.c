// Counts the heap allocations of a program it is preloaded into:
//   LD_PRELOAD=build/bench/alloc-count/libsnack_alloc_count.so build/bench/snack_bench ...
// Every malloc, calloc, realloc and aligned allocation (operator new comes
// through malloc) adds one call and the bytes asked for. A program reads the
// totals through snack_alloc_count, which it finds with dlsym when this
// library is loaded (the played-shift benchmark reports allocations per
// frame that way); without it nothing is counted and nothing changes.
#include <errno.h>
#include <stdatomic.h>
#include <stddef.h>

extern void* __libc_malloc(size_t size);
extern void* __libc_calloc(size_t count, size_t size);
extern void* __libc_realloc(void* p, size_t size);
extern void* __libc_memalign(size_t alignment, size_t size);

static atomic_ulong calls;
static atomic_ulong bytes;

static void Note(size_t size) {
  atomic_fetch_add_explicit(&calls, 1, memory_order_relaxed);
  atomic_fetch_add_explicit(&bytes, size, memory_order_relaxed);
}

void snack_alloc_count(unsigned long* callsSoFar, unsigned long* bytesSoFar) {
  *callsSoFar = atomic_load_explicit(&calls, memory_order_relaxed);
  *bytesSoFar = atomic_load_explicit(&bytes, memory_order_relaxed);
}

void* malloc(size_t size) {
  Note(size);
  return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
  Note(count * size);
  return __libc_calloc(count, size);
}

void* realloc(void* p, size_t size) {
  Note(size);
  return __libc_realloc(p, size);
}

void* memalign(size_t alignment, size_t size) {
  Note(size);
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }

int posix_memalign(void** out, size_t alignment, size_t size) {
  void* p = memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
