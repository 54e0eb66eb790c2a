// Where objects live. While a construction scope is open (a scene load, a
// template's instantiation) new objects are laid one after another in 16 KiB
// blocks instead of each being allocated on its own: a big village makes
// hundreds of thousands at once, and packed they cost a pointer bump each and
// are read back, while the build goes on, from memory close together. The
// blocks lie in 2 MiB regions asked for as large pages, so that the passes
// over a whole scene (its unload) do not miss the address cache at every
// object. A block goes back to its region when its last object goes; a region
// left empty is kept for the next build, up to a bound, then returned.
//
// Objects made outside a scope, large and over-aligned ones come from the
// heap. An object made in a scope is freed on the thread that made it (the
// engine's objects all live on the main thread).
#pragma once

#include <cstddef>

namespace engine::detail {

void* AllocateObject(std::size_t size);
void FreeObject(void* p, std::size_t size) noexcept;

struct ObjectMemoryStats {
  std::size_t blocksInUse = 0;    // blocks holding objects or being filled
  std::size_t regions = 0;        // regions mapped
  std::size_t emptyRegions = 0;   // mapped regions without a block in use
};
ObjectMemoryStats GetObjectMemoryStats();

// Empty regions kept for later builds; more are returned at once.
inline constexpr std::size_t kKeptEmptyRegions = 32;

}  // namespace engine::detail
