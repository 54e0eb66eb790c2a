// Asking for memory ahead of its use, where a pass walks thousands of
// objects that lie far apart (a big scene's lifecycle passes and teardown).
#pragma once

namespace engine::detail {

// A hint the compiler must keep: it drops a __builtin_prefetch whose address
// it loads only for the hint.
inline void Prefetch(const void* p) {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
#else
  __builtin_prefetch(p);
#endif
}

}  // namespace engine::detail
