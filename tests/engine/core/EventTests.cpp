#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

using engine::Event;
using engine::Subscription;

TEST(Event, CallsHandlersInOrderWithArguments) {
  Event<int, const std::string&> ev;
  std::vector<std::string> seen;
  Subscription a = ev.Add([&](int n, const std::string& s) { seen.push_back("a" + std::to_string(n) + s); });
  Subscription b = ev += [&](int n, const std::string& s) { seen.push_back("b" + std::to_string(n) + s); };
  ev.Invoke(1, std::string("x"));
  EXPECT_EQ(seen, (std::vector<std::string>{"a1x", "b1x"}));
  EXPECT_EQ(ev.size(), 2u);
}

// A handler lives exactly as long as its subscription, wherever that is moved.
TEST(Event, SubscriptionRemovesItsHandlerWhenItGoes) {
  Event<> ev;
  int a = 0, b = 0, c = 0;
  Subscription sa = ev.Add([&] { ++a; });
  Subscription moved;
  {
    Subscription sb = ev.Add([&] { ++b; });
    moved = std::move(sb);  // the handler follows the handle out of the scope
    Subscription sc = ev.Add([&] { ++c; });
  }
  ev.Invoke();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 0);
  sa.Reset();
  EXPECT_FALSE(sa.active());
  sa.Reset();                    // twice is harmless
  moved = ev.Add([&] { ++c; });  // assigning ends the handler it held
  ev.Invoke();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(ev.size(), 1u);
  EXPECT_TRUE(moved.active());
}

TEST(Event, SubscriptionOutlivingTheEventIsHarmless) {
  auto ev = std::make_unique<Event<>>();
  Subscription s = ev->Add([] {});
  Subscription released = ev->Add([] {});
  released.Release();
  EXPECT_EQ(ev->size(), 2u);  // a released handler stays with the event
  ev.reset();
  EXPECT_FALSE(s.active());
  s.Reset();  // must not reach the freed event (the sanitizer build checks it)
}

// Ending a subscription from the destructor of another handler's capture, as
// when a compaction frees that handler, leaves the list whole.
TEST(Event, HandlerFreedByCompactionMayEndAnotherSubscription) {
  Event<> ev;
  int calls = 0;
  auto other = std::make_shared<Subscription>();
  struct EndsOnFree {
    std::shared_ptr<Subscription> sub;
    ~EndsOnFree() {
      if (sub) sub->Reset();
    }
  };
  auto holder = std::make_shared<EndsOnFree>(EndsOnFree{other});
  Subscription first = ev.Add([holder] {});
  holder.reset();
  *other = ev.Add([&] { ++calls; });
  first.Reset();  // half the list is holes: compacted now, which frees the holder
  EXPECT_FALSE(other->active());
  EXPECT_TRUE(ev.empty());
  Subscription kept = ev.Add([&] { calls += 10; });
  ev.Invoke();
  EXPECT_EQ(calls, 10);
  EXPECT_EQ(ev.size(), 1u);
}

// Many handlers leaving one by one (a map being unloaded) in either order.
TEST(Event, ManyRemovalsInAnyOrderKeepTheRest) {
  for (bool fromTheFront : {true, false}) {
    Event<> ev;
    std::vector<int> seen;
    std::vector<Subscription> subs;
    for (int i = 0; i < 1000; ++i) subs.push_back(ev.Add([&seen, i] { seen.push_back(i); }));
    for (int i = 0; i < 1000; ++i) {
      size_t k = fromTheFront ? static_cast<size_t>(i) : subs.size() - 1 - static_cast<size_t>(i);
      if (k == 500) continue;
      subs[k].Reset();
    }
    ev.Invoke();
    ASSERT_EQ(seen.size(), 1u) << fromTheFront;
    EXPECT_EQ(seen.front(), 500);
  }
}

// The raise walks the list as it was: what is removed meanwhile is skipped,
// what is added waits for the next raise.
TEST(Event, ChangesDuringRaiseFollowTheSnapshotRule) {
  Event<> ev;
  std::vector<std::string> seen;
  Subscription second;
  Subscription self;
  Subscription added;
  self = ev.Add([&] {
    seen.push_back("first");
    self.Reset();    // itself
    second.Reset();  // one not yet called
    added = ev.Add([&] { seen.push_back("added"); });
  });
  second = ev.Add([&] { seen.push_back("second"); });
  Subscription third = ev.Add([&] { seen.push_back("third"); });
  ev.Invoke();
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "third"}));
  seen.clear();
  ev.Invoke();
  EXPECT_EQ(seen, (std::vector<std::string>{"third", "added"}));
}

// The first handler's place is inside the event: once freed it is taken
// again by a later handler, which still runs after the older ones.
TEST(Event, AFreedPlaceIsTakenAgainInTheOrderAdded) {
  Event<> ev;
  std::vector<int> seen;
  Subscription a = ev.Add([&] { seen.push_back(1); });
  Subscription b = ev.Add([&] { seen.push_back(2); });
  Subscription c = ev.Add([&] { seen.push_back(3); });
  a.Reset();
  ev.Invoke();  // compacts after the raise
  Subscription d = ev.Add([&] { seen.push_back(4); });
  b.Reset();
  c.Reset();  // the list is empty but for d
  Subscription e = ev.Add([&] { seen.push_back(5); });
  seen.clear();
  ev.Invoke();
  EXPECT_EQ(seen, (std::vector<int>{4, 5}));
  d.Reset();
  e.Reset();
  auto counter = std::make_shared<int>(0);
  ev.Add([counter] { ++*counter; }).Release();  // owned by the event from now on
  ev.Invoke();
  EXPECT_EQ(*counter, 1);
  EXPECT_EQ(counter.use_count(), 2);
}

TEST(Event, HandlerMayDestroyTheEventItOwnsThrough) {
  auto ev = std::make_unique<Event<>>();
  int after = 0;
  Subscription a = ev->Add([&] { ev.reset(); });
  Subscription b = ev->Add([&] { ++after; });
  ev->Invoke();
  EXPECT_EQ(ev, nullptr);
  EXPECT_EQ(after, 0);
}

TEST(Event, ThrowingHandlerStopsTheRaiseAndReachesTheCaller) {
  Event<> ev;
  int later = 0;
  Subscription a = ev.Add([] { throw std::runtime_error("boom"); });
  Subscription b = ev.Add([&] { ++later; });
  EXPECT_THROW(ev.Invoke(), std::runtime_error);
  EXPECT_EQ(later, 0);
  // The list is still usable afterwards.
  ev.Clear();
  Subscription c = ev.Add([&] { ++later; });
  ev.Invoke();
  EXPECT_EQ(later, 1);
}

TEST(Event, NestedRaiseSeesRemovalAndCompactsOnlyAtTheEnd) {
  Event<int> ev;
  std::vector<int> seen;
  Subscription victim;
  Subscription outer = ev.Add([&](int depth) {
    seen.push_back(depth);
    if (depth == 0) {
      ev.Invoke(1);
      victim.Reset();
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
  Subscription a1 = ev.Add([&] { ++a; });
  Subscription a2 = ev.Add([&] { ++a; });
  ev.Set([&] { ++b; });
  ev.Invoke();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(a1.active());
  ev.Set(nullptr);
  EXPECT_TRUE(ev.empty());
}

// An event that never had a handler holds no list; every operation on it is
// a no-op, and one emptied again keeps working like a fresh one.
TEST(Event, AnEventWithoutHandlersAnswersEveryOperation) {
  struct Case {
    const char* name;
    bool hadHandler;
  };
  for (const Case& c : {Case{"fresh", false}, Case{"emptied", true}}) {
    SCOPED_TRACE(c.name);
    Event<int> ev;
    if (c.hadHandler) ev.Add([](int) {}).Reset();
    EXPECT_TRUE(ev.empty());
    EXPECT_FALSE(static_cast<bool>(ev));
    EXPECT_EQ(ev.size(), 0u);
    ev.Invoke(1);
    ev.Clear();
    ev.Set(nullptr);
    EXPECT_FALSE(ev.Add(nullptr).active());
    EXPECT_TRUE(ev.empty());
    int seen = 0;
    Subscription s = ev.Add([&](int n) { seen += n; });
    ev.Invoke(2);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(ev.size(), 1u);
  }
}

// Inside a teardown, lists compact once at its end. A removed handler's
// capture is freed then even though nothing raises its event again, and a
// list freed meanwhile (here by that very capture) is left alone.
TEST(Event, CompactionDeferredByATeardownFreesTheRemovedHandlersAtItsEnd) {
  Event<> kept;
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> watch = token;
  auto inner = std::make_shared<Event<>>();
  std::weak_ptr<Event<>> innerWatch = inner;
  int calls = 0;
  Subscription stays = kept.Add([&] { ++calls; });
  {
    engine::detail::HandlerList::DeferCompaction teardown;
    Subscription goesFirst = kept.Add([token, inner] {});
    Subscription innerA = inner->Add([] {});
    Subscription innerB = inner->Add([] {});
    token.reset();
    inner.reset();
    goesFirst.Reset();
    innerA.Reset();
    innerB.Reset();
    EXPECT_FALSE(watch.expired());  // waits for the end of the teardown
    EXPECT_FALSE(innerWatch.expired());
  }
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(innerWatch.expired());
  kept.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(kept.size(), 1u);
}

// Random adds, removals, moves, releases and nested raises from inside the
// handlers, checked against the rules: a raise calls, in the order added,
// the handlers live when it began that are still live at their turn, and
// nothing else. Run under the sanitizers, it also checks that no freed or
// reused entry is touched.
TEST(Event, RandomChangesDuringRaisesKeepTheRules) {
  struct Handler {
    bool live = true;
  };
  struct Raise {
    std::vector<int> snapshot;  // live at its start, in the order added
    std::vector<int> called;
    std::vector<size_t> removedBefore;  // per snapshot entry: calls of this raise when it went, or SIZE_MAX
  };
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 rng(seed);
    auto ev = std::make_unique<Event<>>();
    std::vector<Handler> handlers;
    std::vector<std::pair<int, Subscription>> subs;  // id, its subscription (in any order)
    std::vector<Raise*> raising;
    std::vector<Raise> done;
    int depth = 0;
    size_t live = 0, released = 0;
    std::function<void(int)> act;
    auto liveIds = [&] {
      std::vector<int> ids;
      for (int i = 0; i < static_cast<int>(handlers.size()); ++i)
        if (handlers[static_cast<size_t>(i)].live) ids.push_back(i);
      return ids;
    };
    auto remove = [&](size_t at) {
      const int id = subs[at].first;
      handlers[static_cast<size_t>(id)].live = false;
      --live;
      for (Raise* r : raising)
        for (size_t k = 0; k < r->snapshot.size(); ++k)
          if (r->snapshot[k] == id && r->removedBefore[k] == SIZE_MAX) r->removedBefore[k] = r->called.size();
      subs[at].second.Reset();
      subs.erase(subs.begin() + static_cast<std::ptrdiff_t>(at));
    };
    auto add = [&] {
      const int id = static_cast<int>(handlers.size());
      handlers.push_back({});
      ++live;
      subs.emplace_back(id, ev->Add([&, id] {
        raising.back()->called.push_back(id);
        act(id);
      }));
    };
    auto raise = [&] {
      Raise r;
      r.snapshot = liveIds();
      r.removedBefore.assign(r.snapshot.size(), SIZE_MAX);
      raising.push_back(&r);
      ++depth;
      ev->Invoke();
      --depth;
      raising.pop_back();
      done.push_back(std::move(r));
    };
    // Kept to a few dozen handlers: every raise reaches all of them.
    constexpr size_t kMost = 24;
    act = [&](int) {
      const int roll = static_cast<int>(rng() % 20);
      if (roll < 6 && !subs.empty()) {
        remove(rng() % subs.size());
      } else if (roll < 10 && live < kMost) {
        add();
      } else if (roll == 10 && subs.size() > 1) {
        // Moves each handle through a temporary: its entry must follow it.
        std::swap(subs[rng() % subs.size()], subs[rng() % subs.size()]);
      } else if (roll == 11 && !subs.empty() && released < 3) {
        ++released;
        const size_t at = rng() % subs.size();
        subs[at].second.Release();
        subs.erase(subs.begin() + static_cast<std::ptrdiff_t>(at));
      } else if (roll == 12 && depth < 3) {
        raise();
      }
    };
    for (int step = 0; step < 200; ++step) {
      const int roll = static_cast<int>(rng() % 4);
      if (roll == 0 && live < kMost) {
        add();
      } else if (roll == 1 && !subs.empty()) {
        remove(rng() % subs.size());
      } else {
        raise();
      }
    }
    for (const Raise& r : done) {
      std::vector<int> expected;
      size_t calls = 0;
      for (size_t k = 0; k < r.snapshot.size(); ++k)
        if (r.removedBefore[k] == SIZE_MAX || r.removedBefore[k] > calls) {
          expected.push_back(r.snapshot[k]);
          ++calls;
        }
      ASSERT_EQ(r.called, expected) << "seed " << seed;
    }
    EXPECT_EQ(ev->size(), liveIds().size()) << "seed " << seed;
    EXPECT_EQ(ev->size(), live) << "seed " << seed;
    ev.reset();  // with released handlers and live subscriptions still around
    for (auto& s : subs) EXPECT_FALSE(s.second.active());
  }
}
