#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Event.h"

using engine::Event;
using engine::HandlerId;

TEST(Event, CallsHandlersInOrderWithArguments) {
  Event<int, const std::string&> ev;
  std::vector<std::string> seen;
  ev.Add([&](int n, const std::string& s) { seen.push_back("a" + std::to_string(n) + s); });
  ev += [&](int n, const std::string& s) { seen.push_back("b" + std::to_string(n) + s); };
  ev.Invoke(1, std::string("x"));
  EXPECT_EQ(seen, (std::vector<std::string>{"a1x", "b1x"}));
  EXPECT_EQ(ev.size(), 2u);
}

TEST(Event, RemoveByIdAndByOwner) {
  Event<> ev;
  int a = 0, b = 0, c = 0;
  int ownerTag = 0;
  HandlerId ida = ev.Add([&] { ++a; });
  ev.Add([&] { ++b; }, &ownerTag);
  ev.Add([&] { ++c; }, &ownerTag);
  EXPECT_TRUE(ev.Remove(ida));
  EXPECT_FALSE(ev.Remove(ida));
  ev.Invoke();
  ev.RemoveOwner(&ownerTag);
  ev.Invoke();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 1);
  EXPECT_TRUE(ev.empty());
}

// The raise walks the list as it was: what is removed meanwhile is skipped,
// what is added waits for the next raise.
TEST(Event, ChangesDuringRaiseFollowTheSnapshotRule) {
  Event<> ev;
  std::vector<std::string> seen;
  HandlerId second = 0;
  HandlerId self = 0;
  self = ev.Add([&] {
    seen.push_back("first");
    ev.Remove(self);     // itself
    ev.Remove(second);   // one not yet called
    ev.Add([&] { seen.push_back("added"); });
  });
  second = ev.Add([&] { seen.push_back("second"); });
  ev.Add([&] { seen.push_back("third"); });
  ev.Invoke();
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "third"}));
  seen.clear();
  ev.Invoke();
  EXPECT_EQ(seen, (std::vector<std::string>{"third", "added"}));
}

TEST(Event, HandlerMayDestroyTheEventItOwnsThrough) {
  auto ev = std::make_unique<Event<>>();
  int after = 0;
  ev->Add([&] { ev.reset(); });
  ev->Add([&] { ++after; });
  ev->Invoke();
  EXPECT_EQ(ev, nullptr);
  EXPECT_EQ(after, 0);
}

TEST(Event, ThrowingHandlerStopsTheRaiseAndReachesTheCaller) {
  Event<> ev;
  int later = 0;
  ev.Add([] { throw std::runtime_error("boom"); });
  ev.Add([&] { ++later; });
  EXPECT_THROW(ev.Invoke(), std::runtime_error);
  EXPECT_EQ(later, 0);
  // The list is still usable afterwards.
  ev.Clear();
  ev.Add([&] { ++later; });
  ev.Invoke();
  EXPECT_EQ(later, 1);
}

TEST(Event, NestedRaiseSeesRemovalAndCompactsOnlyAtTheEnd) {
  Event<int> ev;
  std::vector<int> seen;
  HandlerId victim = 0;
  ev.Add([&](int depth) {
    seen.push_back(depth);
    if (depth == 0) {
      ev.Invoke(1);
      ev.Remove(victim);
    }
  });
  victim = ev.Add([&](int depth) { seen.push_back(10 + depth); });
  ev.Invoke(0);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 11}));
  EXPECT_EQ(ev.size(), 1u);
}

TEST(Event, SetReplacesEveryHandler) {
  Event<> ev;
  int a = 0, b = 0;
  ev.Add([&] { ++a; });
  ev.Add([&] { ++a; });
  ev.Set([&] { ++b; });
  ev.Invoke();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  ev.Set(nullptr);
  EXPECT_TRUE(ev.empty());
}
