/*
 * Checks that objects built inside a ConstructionScope are packed into shared blocks, and that
 * blocks and regions go back once their objects are gone. The block tests read
 * GetObjectMemoryStats first and compare later readings with it, so blocks already in use do not
 * count. The last test is built only under AddressSanitizer and reads a freed object instead of
 * the counters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectMemory.h"
#include "tests/support/SteppedAppTest.h"

using namespace engine;

namespace {

template <size_t N>
struct Sized : Object {
  unsigned char bytes[N] = {};
};

// Marks each object with its place, so objects laid over each other show.
void Mark(Object* o, size_t size, unsigned char v) {
  // The size must be the N of the object's Sized type; a larger one would write past its end.
  auto* bytes = reinterpret_cast<unsigned char*>(o) + sizeof(Object);
  std::fill(bytes, bytes + size, v);
}
bool Marked(const Object* o, size_t size, unsigned char v) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(o) + sizeof(Object);
  return std::all_of(bytes, bytes + size, [v](unsigned char b) { return b == v; });
}

using detail::GetObjectMemoryStats;

class ObjectMemoryTest : public SteppedAppTest {};

TEST_F(ObjectMemoryTest, ObjectsOfAScopeShareBlocksThatGoBackWhenTheirObjectsGo) {
  const size_t before = GetObjectMemoryStats().blocksInUse;
  std::vector<std::unique_ptr<Object>> made;
  const size_t sizes[] = {40, 200, 360};
  {
    ConstructionScope scope;
    // About 40 blocks' worth, in three sizes.
    for (int i = 0; i < 3000; ++i) {
      if (i % 3 == 0) made.emplace_back(new Sized<40>);
      if (i % 3 == 1) made.emplace_back(new Sized<200>);
      if (i % 3 == 2) made.emplace_back(new Sized<360>);
      // The mark wraps at 256, so object 300 gets 44; neighbours still differ, which is what shows
      // an overlap.
      Mark(made.back().get(), sizes[i % 3], static_cast<unsigned char>(i));
    }
    scope.Release(nullptr);
  }
  // Must come before the shuffle: the index gives both the size and the mark expected.
  for (size_t i = 0; i < made.size(); ++i)
    ASSERT_TRUE(Marked(made[i].get(), sizes[i % 3], static_cast<unsigned char>(i))) << i;
  const size_t filled = GetObjectMemoryStats().blocksInUse - before;
  EXPECT_GE(filled, 30u);
  EXPECT_LE(filled, 60u);
  // The others go in any order.
  std::mt19937 shuffle(7);
  std::shuffle(made.begin(), made.end(), shuffle);
  for (size_t i = 0; i < made.size() / 2; ++i) made[i].reset();
  // A block stays in use while one object in it lives, so the random half left still holds many.
  EXPECT_GT(GetObjectMemoryStats().blocksInUse, before + 1);
  for (auto& o : made) o.reset();
  // Only the block the next scope goes on filling may stay.
  EXPECT_LE(GetObjectMemoryStats().blocksInUse, before + 1);
}

TEST_F(ObjectMemoryTest, ObjectsOutsideAScopeAndLargeOnesComeFromTheHeap) {
  const size_t before = GetObjectMemoryStats().blocksInUse;
  std::vector<std::unique_ptr<Object>> made;
  for (int i = 0; i < 500; ++i) made.emplace_back(new Sized<200>);
  {
    ConstructionScope scope;
    for (int i = 0; i < 100; ++i) made.emplace_back(new Sized<4000>);
    scope.Release(nullptr);
  }
  // All 600 objects are still alive here, so an equal count means none took a block, not that
  // blocks were returned.
  EXPECT_EQ(GetObjectMemoryStats().blocksInUse, before);
}

TEST_F(ObjectMemoryTest, AGameObjectTreeBuiltInAScopeGoesWholeWithItsComponents) {
  struct Part : MonoBehaviour {
    int value = 7;
  };
  const size_t before = GetObjectMemoryStats().blocksInUse;
  std::vector<GameObject*> roots;
  {
    ConstructionScope scope;
    for (int i = 0; i < 400; ++i) {
      GameObject* root = GameObject::Create("Root");
      for (int c = 0; c < 6; ++c) root->AddComponent<Part>();
      GameObject::Create("Child", root->transform())->AddComponent<Part>();
      roots.push_back(root);
    }
    scope.Release(nullptr);
  }
  EXPECT_GT(GetObjectMemoryStats().blocksInUse, before + 5);
  for (GameObject* root : roots) {
    // The child's Part belongs to the child, so the root lists just its own six.
    ASSERT_EQ(root->components().size(), 6u);
    for (auto& c : root->components()) EXPECT_EQ(static_cast<Part*>(c.get())->value, 7);
  }
  for (GameObject* root : roots) GameObject::Destroy(root);
  // Destroy takes effect at the end of the frame, so the memory is not back before this step.
  app.Step();
  EXPECT_LE(GetObjectMemoryStats().blocksInUse, before + 1);
}

TEST_F(ObjectMemoryTest, EmptyRegionsAreKeptUpToTheirBoundThenReturned) {
  std::vector<std::unique_ptr<Object>> made;
  {
    ConstructionScope scope;
    // About 40 regions of 2 MiB.
    for (int i = 0; i < 40 * 2200; ++i) made.emplace_back(new Sized<900>);
    scope.Release(nullptr);
  }
  EXPECT_GE(GetObjectMemoryStats().regions, 40u);
  made.clear();
  const auto after = GetObjectMemoryStats();
  EXPECT_LE(after.emptyRegions, detail::kKeptEmptyRegions);
  // Leaves room for one region that is not empty because a block in it is still in use.
  EXPECT_LE(after.regions, detail::kKeptEmptyRegions + 1);
  // The kept regions serve the next build.
  {
    ConstructionScope scope;
    for (int i = 0; i < 4000; ++i) made.emplace_back(new Sized<900>);
    scope.Release(nullptr);
  }
  // 4000 objects at about 2200 a region need about two, so an unchanged count means no new region
  // was added.
  EXPECT_EQ(GetObjectMemoryStats().regions, after.regions);
}

#if defined(__SANITIZE_ADDRESS__)
TEST_F(ObjectMemoryTest, ReadingAFreedPackedObjectIsCaught) {
  // Keeps a neighbour alive, so the freed object's block is still in use when it is read.
  std::unique_ptr<Object> keep;
  Sized<64>* freed = nullptr;
  {
    ConstructionScope scope;
    keep.reset(new Sized<64>);
    freed = new Sized<64>;
    scope.Release(nullptr);
  }
  delete freed;
  // Volatile keeps the compiler from dropping a read whose result is unused.
  volatile unsigned char* bytes = freed->bytes;
  EXPECT_DEATH((void)bytes[3], "use-after-poison");
}
#endif

}  // namespace
