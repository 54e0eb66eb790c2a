/*
 * Checks how sequences place tweens, pauses and callbacks on one timeline and play it forwards,
 * backwards and in loops. The tests build a sequence, step it in quarter-second frames and compare
 * object state with a log in which Note writes the time and a label. Adding a tween hands it over
 * to the sequence, so completing or killing the sequence settles its tweens too. Building has to
 * be finished before the first frame plays the sequence.
 */
#include <stdexcept>

#include "tests/engine/tween/TweenFixture.h"

using namespace tweentest;

namespace {
using SequenceTest = TweenTest;

// Makes the values in mid-tween easy to work out, since the default ease is not linear.
Tween Linear(Tween t) { return t.SetEase(Ease::Linear); }
}  // namespace

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksKeepTheirTimes) {
  float d = 0;
  Sequence seq = Sequence::Create();
  seq.Append(Linear(MoveX(tr, 10, 1.0f)).OnStart(Note("A+")).OnComplete(Note("A-")))
      .Join(Linear(MoveY(tr, 5, 0.5f)).OnStart(Note("B+")).OnComplete(Note("B-")))
      .AppendInterval(0.5f)
      .AppendCallback(Note("callback"))
      .Append(Linear(MoveX(tr, 0, 1.0f)).OnStart(Note("C+")).OnComplete(Note("C-")))
      .Insert(0.25f,
              To([&] { return d; }, [&](float v) { d = v; }, 1.0f, 0.25f).OnStart(Note("D+")).OnComplete(Note("D-")))
      .InsertCallback(0.75f, Note("inserted"))
      .OnComplete(Note("sequence done"));
  // A takes 0 to 1 s with B joined at its start, the pause lasts to 1.5 s, where the callback
  // sits, and C runs to 2.5 s. The inserted items lie inside that span and add nothing.
  EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

  Frames(4);
  EXPECT_EQ(tr->position(), Vector3(10, 5, 0));
  Frames(4);
  EXPECT_TRUE(Near(tr->position(), {5, 5, 0}, 1e-4f));  // C started from where A left x
  Frames(2);
  EXPECT_EQ(tr->position(), Vector3(0, 5, 0));
  EXPECT_EQ(d, 1.0f);
  EXPECT_FALSE(seq.IsActive());
  // Times are those of the frame that reaches an event, so A, which begins at 0, is logged at
  // 0.25. Events that fall in one frame keep their order on the timeline.
  EXPECT_EQ(log, (std::vector<std::string>{"0.25 A+", "0.25 B+", "0.25 D+", "0.50 B-", "0.50 D-", "0.75 inserted",
                                           "1.00 A-", "1.50 callback", "1.50 C+", "2.50 C-", "2.50 sequence done"}));
}

TEST_F(SequenceTest, PrependIntervalMovesEverythingLater) {
  Sequence seq = Sequence::Create();
  seq.Append(Linear(MoveX(tr, 4, 1.0f)).OnStart(Note("move"))).AppendCallback(Note("callback")).PrependInterval(0.5f);
  // The interval is added last and still shifts both earlier items: the move to 0.5 s and the
  // callback to 1.5 s.
  EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
  Frames(4);
  EXPECT_FLOAT_EQ(tr->position().x, 2.0f);
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"0.50 move", "1.50 callback"}));
}

TEST_F(SequenceTest, RestartLoopsReplayTheTimelineAndItsCallbacks) {
  int calls = 0;
  Sequence seq = Sequence::Create();
  seq.Append(Linear(MoveX(tr, 10, 1.0f))).AppendCallback([&] { ++calls; }).SetLoops(2);
  Frames(5);
  // 1.25 s is a quarter of the way through the second pass: 0.25 of 10.
  EXPECT_FLOAT_EQ(tr->position().x, 2.5f);  // the second pass starts from the first's start
  EXPECT_EQ(calls, 1);
  Frames(3);
  EXPECT_EQ(tr->position().x, 10.0f);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, EndlessYoyoPlaysEveryOtherPassBackwardsUntilKilled) {
  // The pulse of a building: up, down, back to rest, then a pause; 3 s a pass.
  int calls = 0;
  Sequence seq = Sequence::Create();
  seq.Append(Linear(Scale(tr, 1.1f, 0.5f)))
      .Append(Linear(Scale(tr, 0.9f, 0.5f)))
      .Append(Linear(Scale(tr, 1.0f, 0.5f)))
      .AppendInterval(1.5f)
      .InsertCallback(0.25f, [&] { ++calls; })
      .SetLoops(-1, LoopType::Yoyo);
  struct Check {
    // Counted from the start of the sequence. A backward pass mirrors the time: frame 19 is 4.75
    // s, which lies at 6 - 4.75 = 1.25 s on the timeline, half-way from 0.9 to 1.0.
    int frame;  // a quarter second each
    float scale;
    int calls;
  };
  const Check checks[] = {
      {1, 1.05f, 1},   // 0.25 s: going up
      {3, 1.0f, 1},    // 0.75 s: half-way down from 1.1 to 0.9
      {13, 1.0f, 1},   // 3.25 s: backwards, in the pause
      {19, 0.95f, 1},  // 4.75 s: backwards through the last step
      {23, 1.05f, 2},  // 5.75 s: backwards through the first step, past the callback
      {25, 1.05f, 3},  // 6.25 s: forwards again
  };
  int frame = 0;
  for (const Check& c : checks) {
    // Steps only the frames still missing since the previous check.
    Frames(c.frame - frame);
    frame = c.frame;
    SCOPED_TRACE(c.frame);
    EXPECT_NEAR(tr->localScale().x, c.scale, 1e-5f);
    EXPECT_EQ(calls, c.calls);
  }
  EXPECT_TRUE(seq.IsActive());
  seq.Kill();
  Frames(8);
  // Kill leaves the scale where it was; it neither completes the pulse nor goes back to rest.
  EXPECT_NEAR(tr->localScale().x, 1.05f, 1e-5f);
  EXPECT_EQ(calls, 3);
}

TEST_F(SequenceTest, NestedSequencesFollowTheOuterTimeline) {
  Sequence inner = Sequence::Create();
  inner.Append(Linear(MoveX(tr, 10, 1.0f)));
  Sequence outer = Sequence::Create();
  outer.AppendInterval(0.5f).Append(inner).SetLoops(2, LoopType::Yoyo);
  Frames(4);
  EXPECT_FLOAT_EQ(tr->position().x, 5.0f);
  Frames(3);  // 1.75 s: backwards
  // A pass lasts 1.5 s, so 1.75 s mirrors to 1.25 s, which is 0.75 s into the inner move.
  EXPECT_FLOAT_EQ(tr->position().x, 7.5f);
  Frames(5);
  // The second pass has ended at 3 s, and as it ran backwards the object is back at its start.
  EXPECT_EQ(tr->position().x, 0.0f);
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, CompleteKillAndAwaitWorkOnTheWholeSequence) {
  // The parameters are taken by value so that the coroutine keeps its own copies while it waits.
  auto awaiting = [&](Tween t, std::string name) -> Task<> {
    co_await t;
    log.push_back(name);
  };
  int calls = 0;
  Sequence done = Sequence::Create();
  done.Append(MoveX(tr, 3, 1.0f)).AppendCallback([&] { ++calls; }).Append(MoveY(tr, 4, 1.0f));
  Task<> whole = awaiting(done, "done");
  Frames(1);
  // Jumps to the end from 0.25 s: both moves take their end values, the callback between them runs
  // once, and the waiting task finishes without another frame.
  done.Complete();
  EXPECT_EQ(tr->position(), Vector3(3, 4, 0));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(whole.IsCompletedSuccessfully());

  GameObject* other = GameObject::Create("other");
  Tween first = Linear(MoveX(other->transform(), 8, 1.0f));
  Tween second = MoveY(other->transform(), 8, 1.0f);
  Sequence killed = Sequence::Create();
  killed.Append(first).Append(second);
  Task<> onSequence = awaiting(killed, "killed");
  Task<> onFirst = awaiting(first, "first");
  Task<> onSecond = awaiting(second, "second");
  Frames(2);
  killed.Kill();
  EXPECT_FLOAT_EQ(other->transform()->position().x, 4.0f);
  EXPECT_TRUE(onSequence.IsCanceled());
  EXPECT_TRUE(onFirst.IsCanceled());
  // Second had not begun to play, yet a wait on it is cancelled as well.
  EXPECT_TRUE(onSecond.IsCanceled());
  EXPECT_FALSE(second.IsActive());
  // A cancelled wait leaves the coroutine at co_await, so neither "killed", "first" nor "second"
  // is logged.
  EXPECT_EQ(log, std::vector<std::string>{"done"});
}

TEST_F(SequenceTest, ATweenInsideThatFailsOrLosesItsTargetIsSkipped) {
  GameObject* doomed = GameObject::Create("doomed");
  float v = 0;
  Sequence seq = Sequence::Create();
  seq.Append(Move(doomed->transform(), {1, 1, 1}, 1.0f))
      .Join(To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).OnUpdate([] { throw Boom(); }))
      .AppendCallback(Note("callback"))
      .Append(Linear(MoveX(tr, 2, 0.5f)))
      .OnComplete(Note("done"));
  // The joined tween throws from OnUpdate in this first frame and is dropped with one logged
  // error.
  Frames(1);
  EXPECT_TRUE(console.Contains(LogType::Error, "boom"));
  GameObject::Destroy(doomed);
  Frames(5);
  EXPECT_EQ(tr->position().x, 2.0f);
  // Both tweens of the first second are gone, but their time on the timeline stays: the callback
  // still comes at 1.00 and the last move ends at 1.50.
  EXPECT_EQ(log, (std::vector<std::string>{"1.00 callback", "1.50 done"}));
  EXPECT_EQ(console.Count(LogType::Error), 1u);
}

TEST_F(SequenceTest, ASequenceTakesOnlyFreshTweensBeforeItPlays) {
  Tween playing = MoveZ(tr, 1, 1.0f);
  Sequence started = Sequence::Create();
  started.AppendInterval(1);
  // This frame starts both the lone tween and the sequence, which makes them unfit for the calls
  // below.
  Frames(1);
  // The error type tells what was refused: InvalidOperationError when the sequence itself can take
  // nothing more, ArgumentError when the tween passed in is unsuitable.
  EXPECT_THROW(started.Append(Scale(tr, 2.0f, 1.0f)), InvalidOperationError);
  EXPECT_THROW(started.AppendCallback([] {}), InvalidOperationError);

  Sequence a = Sequence::Create();
  Sequence b = Sequence::Create();
  Tween inA = MoveX(tr, 1, 1.0f);
  a.Append(inA);
  b.Append(a);
  Tween killed = MoveY(tr, 1, 1.0f);
  killed.Kill();
  Sequence lone = Sequence::Create();
  EXPECT_THROW(b.Append(inA), ArgumentError);  // already in a sequence
  // Accepting this would make the two sequences contain each other.
  EXPECT_THROW(a.Append(b), ArgumentError);    // b holds a
  EXPECT_THROW(lone.Append(lone), ArgumentError);
  EXPECT_THROW(b.Append(Tween()), ArgumentError);
  EXPECT_THROW(b.Append(killed), ArgumentError);
  EXPECT_THROW(b.Append(playing), ArgumentError);
  // A default-made Sequence refers to no timeline, and that is reported ahead of the unsuitable
  // tween.
  EXPECT_THROW(Sequence().Append(playing), InvalidOperationError);
}
