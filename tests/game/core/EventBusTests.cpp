/*
 * Pins down how the event bus keeps its handler lists and how it walks them. A test subscribes
 * handlers, publishes an event and compares the shared log with the expected calls; delivery is
 * direct, so the log can be read as soon as Publish returns. Named handlers are put on the bus by
 * the test itself, while GenericEventHandler and EventHandler are on it from construction. The
 * tests share one process-wide bus, so each starts from a reset.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ProcessState.h"
#include "game/core/events/ClanEvents.h"
#include "game/core/events/EventBus.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/GameEvents.h"
#include "game/core/events/GenericEventHandler.h"
#include "game/core/events/VillageEvents.h"
#include "game/core/events/WarEvents.h"

using namespace Events;
using Core::GameStateEnum;

namespace {

// Records its name into a shared log and runs an optional extra step.
template <class T>
struct Named : IEventHandler<T> {
  // Building one subscribes nothing; the log must outlive the handler, which keeps only the
  // pointer.
  Named(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  void Handle(EventArg<T> e) override {
    log->push_back(name);
    // The name is logged before the step, so a step that throws still leaves its trace. A handler
    // without a step holds an empty std::function, and calling that would throw.
    if (step) step(e);
  }
  std::string name;
  std::vector<std::string>* log;
  // Takes the same argument type as Handle: a copy for GameStateEnterEvent, a reference for
  // CollectStarEvent.
  std::function<void(EventArg<T>)> step;
};

using EnterHandler = Named<GameStateEnterEvent>;
using StarHandler = Named<CollectStarEvent>;

class EventBusTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ProcessState::ResetForTests(); }
  // Bound when the fixture is built, before SetUp runs the reset. The reset must therefore empty
  // this same bus and not put another in its place, or the reference would go stale.
  EventBus& bus = EventBusProvider::Instance();
  std::vector<std::string> log;
};

GameStateEnterEvent Enter(GameStateEnum s) {
  GameStateEnterEvent e;
  e.CurrentState = s;
  return e;
}

}  // namespace

// A list comes into being with the first Subscribe, not with a Publish that finds nobody. After
// that an empty list stays, so HasHandlerList tells whether anyone ever subscribed since the
// reset, not whether anyone is listening now.
TEST_F(EventBusTest, PublishWithoutSubscribersCreatesNoList) {
  bus.Publish(Enter(GameStateEnum::Loading));
  bus.Publish(CollectStarEvent(3));
  EXPECT_FALSE(bus.HasHandlerList<GameStateEnterEvent>());
  EXPECT_FALSE(bus.HasHandlerList<CollectStarEvent>());

  EnterHandler a("a", &log);
  bus.Subscribe(&a);
  bus.UnSubscribe(&a);
  EXPECT_TRUE(bus.HasHandlerList<GameStateEnterEvent>());  // kept once created
  bus.Publish(Enter(GameStateEnum::Loading));
  EXPECT_TRUE(log.empty());
}

// The bus does not merge duplicates: a handler subscribed twice is called twice, and one
// UnSubscribe takes away just one of the two entries. Removing a handler that is not listed does
// nothing, with or without a list.
TEST_F(EventBusTest, DuplicateSubscriptionsAndUnsubscribeOfStrangers) {
  EnterHandler a("a", &log), stranger("s", &log);
  bus.UnSubscribe(&stranger);  // no list yet
  bus.Subscribe(&a);
  bus.Subscribe(&a);
  bus.UnSubscribe(&stranger);  // not in the list
  bus.Publish(Enter(GameStateEnum::Loading));
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));

  bus.UnSubscribe(&a);
  log.clear();
  bus.Publish(Enter(GameStateEnum::Loading));
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST_F(EventBusTest, SubscriptionOrderAndResubscribeMovesToEnd) {
  EnterHandler a("a", &log), b("b", &log), c("c", &log);
  bus.Subscribe(&a);
  bus.Subscribe(&b);
  bus.Subscribe(&c);
  // The list goes from a, b, c to b, c and then to b, c, a: a gets a new entry at the end, not its
  // old place back.
  bus.UnSubscribe(&a);
  bus.Subscribe(&a);
  bus.Publish(Enter(GameStateEnum::Loading));
  EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(EventBusTest, TypeMatchIsExact) {
  EnterHandler enter("enter", &log);
  Named<GameStateExitEvent> exit("exit", &log);
  bus.Subscribe(&enter);
  bus.Subscribe(&exit);
  GameStateExitEvent e;
  bus.Publish(e);
  EXPECT_EQ(log, (std::vector<std::string>{"exit"}));
  bus.Publish(Enter(GameStateEnum::InVillage));
  EXPECT_EQ(log, (std::vector<std::string>{"exit", "enter"}));
}

TEST_F(EventBusTest, ValueEventsAreCopiedPerHandler) {
  EnterHandler first("first", &log), second("second", &log);
  std::vector<GameStateEnum> seen;
  first.step = [&](GameStateEnterEvent e) {
    seen.push_back(e.CurrentState);
    // Changes only this handler's own copy. The second handler and the publisher's object must
    // both still read WarZone.
    e.CurrentState = GameStateEnum::UnderAttack;
  };
  second.step = [&](GameStateEnterEvent e) { seen.push_back(e.CurrentState); };
  bus.Subscribe(&first);
  bus.Subscribe(&second);

  GameStateEnterEvent published = Enter(GameStateEnum::WarZone);
  bus.Publish(published);
  EXPECT_EQ(seen, (std::vector<GameStateEnum>{GameStateEnum::WarZone, GameStateEnum::WarZone}));
  EXPECT_EQ(published.CurrentState, GameStateEnum::WarZone);
}

TEST_F(EventBusTest, ReferenceEventsAreSharedByEveryHandler) {
  StarHandler first("first", &log), second("second", &log);
  std::vector<const CollectStarEvent*> objects;
  std::vector<int> seen;
  first.step = [&](CollectStarEvent& e) {
    objects.push_back(&e);
    seen.push_back(e.StarNum);
    // The second handler has to see this 3 in place of the published 1, and so does the publisher
    // once Publish returns.
    e.StarNum = 3;
  };
  second.step = [&](CollectStarEvent& e) {
    objects.push_back(&e);
    seen.push_back(e.StarNum);
  };
  bus.Subscribe(&first);
  bus.Subscribe(&second);

  CollectStarEvent published(1);
  bus.Publish(published);
  EXPECT_EQ(seen, (std::vector<int>{1, 3}));
  EXPECT_EQ(published.StarNum, 3);
  // Comparing addresses rules out a copy that is made for each handler and written back
  // afterwards, which the values alone would not reveal.
  EXPECT_EQ(objects, (std::vector<const CollectStarEvent*>{&published, &published}));
}

TEST_F(EventBusTest, SharedContainersAreThePublishersOwn) {
  auto soldiers = std::make_shared<SoldierList>(SoldierList{Global::Data::BarracksSoldier::Archer});
  Named<DecrementSoldierEvent> h("h", &log);
  h.step = [](DecrementSoldierEvent& e) { e.BarracksSoldier()->push_back(Global::Data::BarracksSoldier::Giant); };
  bus.Subscribe(&h);
  // The event is a temporary and gone after this line, but it shares ownership of the list. What
  // the handler adds therefore stays in the publisher's own container, which grows from one
  // soldier to two.
  bus.Publish(DecrementSoldierEvent(soldiers));
  EXPECT_EQ(soldiers->size(), 2u);
}

// Handlers a, b and c subscribe in that order; `during` runs inside a's first
// call. The two publishes after it must call exactly `first` and `second`.
struct ReentrancyCase {
  const char* name;
  // Receives d as well, which is not subscribed at the start, so that a case can add a newcomer.
  std::function<void(EventBus&, EnterHandler& a, EnterHandler& b, EnterHandler& c, EnterHandler& d)> during;
  std::vector<std::string> first;
  std::vector<std::string> second;
};

class EventBusReentrancyTest : public EventBusTest, public ::testing::WithParamInterface<ReentrancyCase> {};

// The rule behind the cases: a walk covers the entries present when it began, skips those removed
// before their turn, and leaves entries added meanwhile to the next publish.
TEST_P(EventBusReentrancyTest, PublishWalksTheListAsItBegan) {
  const ReentrancyCase& tc = GetParam();
  EnterHandler a("a", &log), b("b", &log), c("c", &log), d("d", &log);
  bool done = false;
  a.step = [&](GameStateEnterEvent) {
    // The flag is set before `during` runs, because a case may publish again from inside it. That
    // nested publish calls a once more, and without the flag it would recurse without end.
    if (done) return;
    done = true;
    tc.during(bus, a, b, c, d);
  };
  bus.Subscribe(&a);
  bus.Subscribe(&b);
  bus.Subscribe(&c);

  bus.Publish(Enter(GameStateEnum::Loading));
  EXPECT_EQ(log, tc.first);
  log.clear();
  bus.Publish(Enter(GameStateEnum::Loading));
  EXPECT_EQ(log, tc.second);
}

// Each case gives the calls of the publish that is interrupted and then those of an undisturbed
// one. UnsubscribeLater, for example, removes b while a is running, so b is missing from both;
// SubscribeNew adds d, which shows up only in the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventBusReentrancyTest,
    ::testing::Values(ReentrancyCase{"UnsubscribeSelf",
                                     [](EventBus& bus, auto& a, auto&, auto&, auto&) { bus.UnSubscribe(&a); },
                                     {"a", "b", "c"},
                                     {"b", "c"}},
                      ReentrancyCase{"UnsubscribeLater",
                                     [](EventBus& bus, auto&, auto& b, auto&, auto&) { bus.UnSubscribe(&b); },
                                     {"a", "c"},
                                     {"a", "c"}},
                      ReentrancyCase{"SubscribeNew",
                                     [](EventBus& bus, auto&, auto&, auto&, auto& d) { bus.Subscribe(&d); },
                                     {"a", "b", "c"},
                                     {"a", "b", "c", "d"}},
                      ReentrancyCase{"SubscribeSelfAgain",
                                     [](EventBus& bus, auto& a, auto&, auto&, auto&) { bus.Subscribe(&a); },
                                     {"a", "b", "c"},
                                     {"a", "b", "c", "a"}},
                      ReentrancyCase{"UnsubscribeAndResubscribeLater",
                                     [](EventBus& bus, auto&, auto& b, auto&, auto&) {
                                       // The old entry is dead for the current walk and the new
                                       // one lies past its end, so b is missed once, then called
                                       // last.
                                       bus.UnSubscribe(&b);
                                       bus.Subscribe(&b);
                                     },
                                     {"a", "c"},
                                     {"a", "c", "b"}},
                      // The nested publish ends while the outer one still walks: entries
                      // must not be erased under the outer walk.
                      ReentrancyCase{"NestedPublishAfterUnsubscribe",
                                     [](EventBus& bus, auto&, auto& b, auto&, auto&) {
                                       // The log grows as a from the outer walk, then a and c from
                                       // the nested one, then c when the outer walk goes on. If
                                       // the nested publish erased b's entry, the positions under
                                       // the outer walk would shift.
                                       bus.UnSubscribe(&b);
                                       bus.Publish(Enter(GameStateEnum::InVillage));
                                     },
                                     {"a", "a", "c", "c"},
                                     {"a", "c"}}),
    [](const ::testing::TestParamInfo<ReentrancyCase>& p) { return std::string(p.param.name); });

// Destroying a handler in the middle of a publish must count as unsubscribing it. The walk may not
// touch the dead object when it comes to the entry.
TEST_F(EventBusTest, HandlerDestroyedByAnEarlierHandlerIsNotCalled) {
  auto later =
      std::make_unique<GenericEventHandler<GameStateEnterEvent>>([&](GameStateEnterEvent) { log.push_back("later"); });
  GenericEventHandler<GameStateEnterEvent> killer([&](GameStateEnterEvent) {
    log.push_back("killer");
    // Runs later's destructor, which takes it off the bus while the publish is still under way.
    later.reset();
  });
  // killer was subscribed after later: make it first.
  bus.UnSubscribe(later.get());
  bus.Subscribe<GameStateEnterEvent>(later.get());
  bus.Publish(Enter(GameStateEnum::Loading));
  EXPECT_EQ(log, (std::vector<std::string>{"killer"}));
}

// Here a's removal is still fresh when the exception leaves the walk, so the bus has to finish its
// bookkeeping while the stack unwinds as well as on a normal return.
TEST_F(EventBusTest, ThrowingHandlerStopsThePublishAndReachesThePublisher) {
  EnterHandler a("a", &log), thrower("thrower", &log), c("c", &log);
  a.step = [&](GameStateEnterEvent) { bus.UnSubscribe(&a); };
  thrower.step = [](GameStateEnterEvent) { throw std::runtime_error("boom"); };
  bus.Subscribe(&a);
  bus.Subscribe(&thrower);
  bus.Subscribe(&c);

  EXPECT_THROW(bus.Publish(Enter(GameStateEnum::Loading)), std::runtime_error);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "thrower"}));

  // The list is usable afterwards and a's removal took effect.
  bus.UnSubscribe(&thrower);
  log.clear();
  bus.Publish(Enter(GameStateEnum::Loading));
  EXPECT_EQ(log, (std::vector<std::string>{"c"}));
  // Three were subscribed; a removed itself and thrower was removed by hand, which leaves c.
  EXPECT_EQ(bus.HandlerCount<GameStateEnterEvent>(), 1u);
}

TEST_F(EventBusTest, GenericHandlerLivesFromConstructionToDispose) {
  std::vector<int> got;
  auto handler =
      std::make_unique<GenericEventHandler<ExperienceEvent>>([&](ExperienceEvent e) { got.push_back(e.Experince); });
  // Arrives without any Subscribe call, since the constructor has already put the handler on the
  // bus.
  bus.Publish(ExperienceEvent(5));
  handler->Dispose();
  handler->Dispose();  // the second time does nothing
  bus.Publish(ExperienceEvent(6));
  EXPECT_EQ(got, (std::vector<int>{5}));
  EXPECT_EQ(bus.HandlerCount<ExperienceEvent>(), 0u);
  // The destructor comes after two Dispose calls and must also find nothing left to do.
  handler.reset();
  EXPECT_EQ(bus.HandlerCount<ExperienceEvent>(), 0u);
}

TEST_F(EventBusTest, HandlerDestructorUnsubscribes) {
  {
    GenericEventHandler<ClanPatternColorChange> handler(
        [&](ClanPatternColorChange& e) { log.push_back(std::to_string(e.Index)); });
    bus.Publish(ClanPatternColorChange(2));
  }
  bus.Publish(ClanPatternColorChange(4));  // would reach freed memory if still listed
  EXPECT_EQ(log, (std::vector<std::string>{"2"}));
  EXPECT_EQ(bus.HandlerCount<ClanPatternColorChange>(), 0u);
}

namespace {
// A battle-style handler that overrides Handle instead of using the action.
class StateCounter final : public EventHandler<InWarGameStateEvent> {
 public:
  // There is no action to pass, and none is needed because the override below takes the place of
  // the Handle that would run it.
  StateCounter() : EventHandler<InWarGameStateEvent>(nullptr) {}
  void Handle(InWarGameStateEvent& e) override { starts += e.IsWarGameStart() ? 1 : 0; }
  int starts = 0;
};
}  // namespace

// The base constructor does the subscribing, yet the publish must reach the override. Start adds 1
// and Victory adds 0, so the count ends at 1.
TEST_F(EventBusTest, DerivedHandlerOverridesHandle) {
  StateCounter counter;
  bus.Publish(InWarGameStateEvent(WarZone::WarGameState::Start));
  bus.Publish(InWarGameStateEvent(WarZone::WarGameState::Victory));
  EXPECT_EQ(counter.starts, 1);
}

TEST_F(EventBusTest, ProcessResetEmptiesTheBus) {
  EnterHandler a("a", &log);
  bus.Subscribe(&a);
  engine::ProcessState::ResetForTests();
  // The reset drops the list itself, whereas UnSubscribe would leave an empty one behind.
  EXPECT_FALSE(bus.HasHandlerList<GameStateEnterEvent>());
  bus.Publish(Enter(GameStateEnum::Loading));
  EXPECT_TRUE(log.empty());
}
