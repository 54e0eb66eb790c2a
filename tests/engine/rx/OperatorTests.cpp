/*
 * Checks the stream operators, Subject, ReactiveProperty and the ways to group or own
 * subscriptions. Most tests push values by hand through a Subject, which delivers them during the
 * OnNext call, so results can be read right after it. Only Throttle and the destruction of an
 * owner need the app to step. Besides the values, the tests check how a stream ends and that ended
 * subscriptions leave neither the subject nor the frame hub holding an observer.
 */
#include "tests/engine/rx/RxFixture.h"

using namespace engine;
using namespace engine::rx;
using rxtest::RxTest;

namespace {
using OperatorTest = RxTest;

// Subscribes before pushing, since a subject does not replay earlier values, and then pushes the
// whole list even if the operator has ended meanwhile. The handle goes out of scope on return,
// which ends subscriptions such as the Where case that neither complete nor fail.
std::vector<int> Collect(const Observable<int>& source, Subject<int>& subject, std::vector<int> pushes, bool complete,
                         std::vector<std::string>* ends) {
  std::vector<int> out;
  Disposable d = source.Subscribe([&](int v) { out.push_back(v); }, [&] { ends->push_back("completed"); },
                                  [&](std::exception_ptr) { ends->push_back("error"); });
  for (int v : pushes) subject.OnNext(v);
  if (complete) subject.OnCompleted();
  return out;
}
}  // namespace

TEST_F(OperatorTest, OperatorsFilterMapAndEnd) {
  struct Case {
    const char* name;
    std::function<Observable<int>(const Observable<int>&)> apply;
    // Whether the subject completes after the four values. With false, a "completed" entry can
    // only come from the operator itself.
    bool complete;
    std::vector<int> expected;
    // How the stream ended. Empty means it was still open, and a First that finds no value before
    // completion ends with an error.
    std::vector<std::string> ends;
  };
  const Case cases[] = {
      {"Where", [](const Observable<int>& s) { return s.Where([](int v) { return v % 2 == 1; }); }, false, {1, 3}, {}},
      {"Select",
       [](const Observable<int>& s) { return s.Select([](int v) { return v * 10; }); },
       false,
       {10, 20, 30, 40},
       {}},
      {"TakeWhile",
       [](const Observable<int>& s) { return s.TakeWhile([](int v) { return v < 3; }); },
       false,
       {1, 2},
       {"completed"}},
      {"Take", [](const Observable<int>& s) { return s.Take(2); }, false, {1, 2}, {"completed"}},
      {"Take(0)", [](const Observable<int>& s) { return s.Take(0); }, false, {}, {"completed"}},
      {"First", [](const Observable<int>& s) { return s.First(); }, false, {1}, {"completed"}},
      {"First of nothing",
       [](const Observable<int>& s) { return s.Where([](int) { return false; }).First(); },
       true,
       {},
       {"error"}},
      {"completion passes through",
       [](const Observable<int>& s) { return s.Where([](int) { return true; }); },
       true,
       {1, 2, 3, 4},
       {"completed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Subject<int> subject;
    std::vector<std::string> ends;
    EXPECT_EQ(Collect(c.apply(subject), subject, {1, 2, 3, 4}, c.complete, &ends), c.expected);
    EXPECT_EQ(ends, c.ends);
    // Operators that ended let go of the subject.
    EXPECT_FALSE(subject.HasObservers());
  }
}

TEST_F(OperatorTest, ThrottleEmitsTheLastValueOnceTheSourceIsQuiet) {
  Subject<int> subject;
  // Each value is stored with the frame it came out in.
  std::vector<std::pair<int, int64_t>> out;
  Disposable d = subject.Throttle(0.5f).Subscribe([&](int v) { out.emplace_back(v, Time::frameCount()); });
  subject.OnNext(1);
  app.StepFrames(3, 0.1f);  // 0.3 s quiet: not yet
  subject.OnNext(2);        // restarts the wait
  subject.OnNext(3);
  app.StepFrames(4, 0.1f);
  EXPECT_TRUE(out.empty());
  app.Step(0.1f);  // 0.5 s after the 3
  // The 3 was pushed after frame 3, and five frames of 0.1 s make up the 0.5 s wait, hence frame
  // 8. The 1 and the 2 were replaced while waiting and never come out.
  EXPECT_EQ(out, (std::vector<std::pair<int, int64_t>>{{3, 8}}));
  app.StepFrames(10, 0.1f);
  EXPECT_EQ(out.size(), 1u);
  EXPECT_EQ(FrameHub::Current().size(), 0u);  // no frame subscription while idle
}

TEST_F(OperatorTest, ThrottleUsesScaledTimeAndFlushesOnCompletion) {
  Subject<int> subject;
  std::vector<std::string> events;
  Disposable d = subject.Throttle(0.2f).Subscribe([&](int v) { events.push_back(std::to_string(v)); },
                                                  [&] { events.push_back("done"); });
  // With time stopped, ten frames add nothing to the wait, so the 7 stays pending until completion
  // pushes it out ahead of "done".
  Time::setTimeScale(0);
  subject.OnNext(7);
  app.StepFrames(10, 0.1f);
  EXPECT_TRUE(events.empty());
  subject.OnCompleted();
  EXPECT_EQ(events, (std::vector<std::string>{"7", "done"}));
}

TEST_F(OperatorTest, SubjectFollowsTheReentrancyRule) {
  Subject<> subject;
  Disposable second, added;
  Disposable first = subject.Subscribe([&](Unit) {
    log.push_back("first");
    // Takes effect within the running emission: second is next in line but is not called.
    second.Dispose();
    // The check keeps the second OnNext from subscribing again. The new observer misses the
    // emission it was added in and gets the following one.
    if (!added) added = subject.Subscribe([&](Unit) { log.push_back("added"); });
  });
  second = subject.Subscribe([&](Unit) { log.push_back("second"); });
  subject.OnNext();
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  subject.OnNext();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "added"}));
}

TEST_F(OperatorTest, SubjectEndReachesLateSubscribers) {
  Subject<int> subject;
  subject.OnError(std::make_exception_ptr(std::runtime_error("gone wrong")));
  // The subject has already ended, so this value goes nowhere; a later subscriber gets the stored
  // error during Subscribe.
  subject.OnNext(1);
  std::string seen;
  Disposable d = subject.Subscribe([&](int) { seen = "value"; }, {},
                                   [&](std::exception_ptr e) {
                                     try {
                                       std::rethrow_exception(e);
                                     } catch (const std::runtime_error& err) {
                                       seen = err.what();
                                     }
                                   });
  EXPECT_EQ(seen, "gone wrong");
  // Without an error callback the failure is logged, not lost.
  Disposable quiet = subject.Subscribe([](int) {});
  EXPECT_TRUE(console.Contains(LogType::Error, "gone wrong"));
}

TEST_F(OperatorTest, StreamOfADestroyedSubjectIsInert) {
  // The stream and the handle are declared outside the block so that they outlive the subject.
  Observable<int> stream;
  Disposable d;
  {
    Subject<int> subject;
    stream = subject.Where([](int) { return true; });
    d = stream.Subscribe([](int) {});
  }
  // The subject is gone: disposing and subscribing touch nothing of it.
  d.Dispose();
  bool called = false;
  Disposable later = stream.Subscribe([&](int) { called = true; });
  later.Dispose();
  EXPECT_FALSE(called);
}

TEST_F(OperatorTest, ReactivePropertyEmitsCurrentValueThenOnlyChanges) {
  ReactiveProperty<int> gold(10);
  std::vector<int> seen;
  Disposable d = gold.Subscribe([&](int v) { seen.push_back(v); });
  gold.SetValue(10);
  gold.SetValue(15);
  gold.SetValue(15);
  gold.SetValueAndForceNotify(15);
  EXPECT_EQ(gold.Value(), 15);
  // The 10 comes on subscribing and the first 15 from the change. Setting an equal value is
  // silent, so the last 15 is from the forced notification.
  EXPECT_EQ(seen, (std::vector<int>{10, 15, 15}));
  // Operators apply to it as to any stream; First takes the current value.
  std::vector<int> first;
  Disposable f = gold.First().Subscribe([&](int v) { first.push_back(v); });
  gold.SetValue(20);
  // First ended with the value it got on subscribing, so the 20 does not reach it.
  EXPECT_EQ(first, (std::vector<int>{15}));
  EXPECT_EQ(seen.back(), 20);
}

TEST_F(OperatorTest, DisposablesEndWithTheirOwner) {
  Subject<int> subject;
  int calls = 0;
  auto* go = GameObject::Create("owner");
  auto* owner = go->AddComponent<MonoBehaviour>();
  subject.Subscribe([&](int) { ++calls; }).AddTo(owner);
  {
    CompositeDisposable group;
    subject.Subscribe([&](int) { ++calls; }).AddTo(group);
    subject.Subscribe([&](int) { ++calls; }).AddTo(group);
    subject.OnNext(1);
    // One subscription belongs to the component and two to the group, so the first push makes
    // three calls.
    EXPECT_EQ(calls, 3);
    group.Clear();
    subject.OnNext(2);
    // Clear ended the group's two, leaving the owner's to count the second push.
    EXPECT_EQ(calls, 4);
    group.Dispose();
    // A disposed group ends what is added to it, so the third push again counts only once, for the
    // owner.
    subject.Subscribe([&](int) { ++calls; }).AddTo(group);  // disposed at once
    subject.OnNext(3);
    EXPECT_EQ(calls, 5);
  }
  GameObject::Destroy(go);
  // The destruction takes effect as the frame runs, and with it the owner's subscription ends.
  app.Step();
  subject.OnNext(4);
  EXPECT_EQ(calls, 5);
  EXPECT_FALSE(subject.HasObservers());
}
