#include "engine/core/ObjectMemory.h"

#include <sys/mman.h>

#include <cassert>
#include <cstdint>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "engine/core/ConstructionScope.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define STOCKADE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define STOCKADE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define STOCKADE_POISON(p, n) ((void)(p), (void)(n))
#define STOCKADE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::detail {
namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t);
constexpr std::size_t kRegionBytes = std::size_t{2} << 20;
constexpr std::size_t kBlockBytes = std::size_t{16} << 10;
constexpr std::size_t kBlocksPerRegion = kRegionBytes / kBlockBytes;
// A larger object would leave too much of a block unused.
constexpr std::size_t kLargestPacked = 1024;

constexpr std::size_t Rounded(std::size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }

struct Region;

// At the start of every block.
struct Block {
  Region* region = nullptr;
  std::size_t live = 0;   // objects in it
  bool filling = false;   // new objects still go here
  Block* nextFree = nullptr;
  std::thread::id owner;  // the thread whose scopes fill it
};
constexpr std::size_t kFirstObject = Rounded(sizeof(Block));
constexpr std::size_t kBlockRoom = kBlockBytes - kFirstObject;

unsigned char* Room(Block* b) { return reinterpret_cast<unsigned char*>(b) + kFirstObject; }

// Before every object: the block it lies in, or null for the heap.
struct alignas(kAlign) Header {
  Block* block;
};

struct Region {
  unsigned char* base = nullptr;
  std::size_t carved = 0;  // blocks ever cut from the region
  std::size_t inUse = 0;   // blocks handed out and not back
  Block* freeBlocks = nullptr;
};

// The regions, shared by every thread that opens scopes. Never destroyed:
// objects may still go during the program's exit.
struct Regions {
  std::mutex mutex;
  std::vector<Region*> all;
  Region* current = nullptr;  // where new blocks come from first
  std::size_t empty = 0;
};
Regions& TheRegions() {
  static Regions* regions = new Regions;
  return *regions;
}

Region* MapRegion() {
  // Twice the size, trimmed to an aligned region: a large page needs one.
  const std::size_t span = 2 * kRegionBytes;
  void* raw = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + kRegionBytes - 1) & ~(kRegionBytes - 1);
  if (aligned > start) ::munmap(raw, aligned - start);
  const std::uintptr_t end = aligned + kRegionBytes;
  if (start + span > end) ::munmap(reinterpret_cast<void*>(end), start + span - end);
  auto* base = reinterpret_cast<unsigned char*>(aligned);
  // Only a wish: without large pages the region works the same.
  (void)::madvise(base, kRegionBytes, MADV_HUGEPAGE);
  STOCKADE_POISON(base, kRegionBytes);
  auto* r = new Region;
  r->base = base;
  return r;
}

void UnmapRegion(Region* r) {
  // Memory mapped here later must not inherit the marks.
  STOCKADE_UNPOISON(r->base, kRegionBytes);
  ::munmap(r->base, kRegionBytes);
  delete r;
}

Block* TakeBlock(Region* r) {
  Block* b = nullptr;
  if (r->freeBlocks) {
    b = r->freeBlocks;
    STOCKADE_UNPOISON(b, sizeof(Block));
    r->freeBlocks = b->nextFree;
  } else if (r->carved < kBlocksPerRegion) {
    b = reinterpret_cast<Block*>(r->base + r->carved * kBlockBytes);
    ++r->carved;
    STOCKADE_UNPOISON(b, sizeof(Block));
  } else {
    return nullptr;
  }
  new (b) Block{r, 0, true, nullptr, std::this_thread::get_id()};
  return b;
}

Block* NewBlock() {
  Regions& rs = TheRegions();
  std::lock_guard lock(rs.mutex);
  Region* r = rs.current;
  Block* b = r ? TakeBlock(r) : nullptr;
  if (!b) {
    for (Region* other : rs.all)
      if ((b = TakeBlock(other))) {
        r = other;
        break;
      }
  }
  if (!b) {
    r = MapRegion();
    rs.all.push_back(r);
    ++rs.empty;
    b = TakeBlock(r);
  }
  if (r->inUse++ == 0) --rs.empty;
  rs.current = r;
  return b;
}

void ReturnBlock(Block* b) {
  Regions& rs = TheRegions();
  std::lock_guard lock(rs.mutex);
  Region* r = b->region;
  b->nextFree = r->freeBlocks;
  r->freeBlocks = b;
  STOCKADE_POISON(b, kBlockBytes);
  if (--r->inUse > 0) return;
  if (++rs.empty <= kKeptEmptyRegions) return;
  --rs.empty;
  if (rs.current == r) rs.current = nullptr;
  std::erase(rs.all, r);
  UnmapRegion(r);
}

// The block this thread's scopes fill, and how much of it is used.
struct Filling {
  Block* block = nullptr;
  std::size_t used = 0;
  void Retire() {
    if (!block) return;
    block->filling = false;
    if (block->live == 0) ReturnBlock(block);
    block = nullptr;
  }
  ~Filling() { Retire(); }
};
thread_local Filling t_filling;

}  // namespace

void* AllocateObject(std::size_t size) {
  const std::size_t n = sizeof(Header) + Rounded(size);
  if (!ConstructionScope::AnyOpen() || n > kLargestPacked) {
    auto* h = static_cast<Header*>(::operator new(n));
    h->block = nullptr;
    return h + 1;
  }
  Filling& f = t_filling;
  if (!f.block || f.used + n > kBlockRoom) {
    f.Retire();
    f.block = NewBlock();
    f.used = 0;
  }
  unsigned char* at = Room(f.block) + f.used;
  f.used += n;
  ++f.block->live;
  STOCKADE_UNPOISON(at, n);
  auto* h = reinterpret_cast<Header*>(at);
  h->block = f.block;
  return h + 1;
}

void FreeObject(void* p, std::size_t size) noexcept {
  if (!p) return;
  Header* h = static_cast<Header*>(p) - 1;
  Block* b = h->block;
  if (!b) {
    ::operator delete(static_cast<void*>(h));
    return;
  }
  // The count is the filling thread's own.
  assert(b->owner == std::this_thread::get_id() && "a packed object is freed on the thread that made it");
  if (--b->live == 0 && !b->filling) {
    ReturnBlock(b);
    return;
  }
  // A freed object's memory stays unreadable until its block is reused.
  STOCKADE_POISON(h, sizeof(Header) + Rounded(size));
}

ObjectMemoryStats GetObjectMemoryStats() {
  Regions& rs = TheRegions();
  std::lock_guard lock(rs.mutex);
  ObjectMemoryStats s;
  s.regions = rs.all.size();
  s.emptyRegions = rs.empty;
  for (const Region* r : rs.all) s.blocksInUse += r->inUse;
  return s;
}

}  // namespace engine::detail
