// Whole-number tweens: a count hands each step's nearest whole number to its
// callback and ends exactly on its end value, runs alongside other tweens in
// a sequence, and ends with its owner.
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

using namespace tweentest;

TEST_F(TweenTest, ACountStepsThroughTheNearestWholeNumbersToItsEnd) {
  struct Case {
    const char* name;
    int from, to;
    Ease ease;
    std::vector<int> steps;  // after each quarter second of a one-second count
  };
  for (const Case& c : {Case{"up, linear", 100, 250, Ease::Linear, {138, 175, 213, 250}},
                        Case{"down, linear", 10, 0, Ease::Linear, {8, 5, 3, 0}},
                        Case{"up, default ease", 0, 16, kDefaultEase, {7, 12, 15, 16}},
                        Case{"large", 0, 2000000000, Ease::Linear, {500000000, 1000000000, 1500000000, 2000000000}}}) {
    SCOPED_TRACE(c.name);
    std::vector<int> seen;
    Tween t = Count(c.from, c.to, 1.0f, [&](int v) { seen.push_back(v); }).SetEase(c.ease);
    Frames(4);
    EXPECT_EQ(seen, c.steps);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, AnIntToStartsFromWhatItsGetterReadsWhenItStarts) {
  int value = 3;
  To<int>([&] { return value; }, [&](int v) { value = v; }, 7, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  Frames(1);
  value = 11;  // read after the delay
  Frames(3);
  EXPECT_EQ(value, 9);
  Frames(2);
  EXPECT_EQ(value, 7);
}

TEST_F(TweenTest, ACountJoinedInASequenceRunsAlongsideAndStopsWithIt) {
  std::vector<int> seen;
  Sequence seq = Sequence::Create();
  seq.Append(Scale(tr, 2.0f, 0.5f).SetEase(Ease::Linear)).Join(Count(0, 4, 1.0f, [&](int v) {
                                                                 seen.push_back(v);
                                                               }).SetEase(Ease::Linear));
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
  Frames(2);
  EXPECT_EQ(tr->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  seq.Kill();
  Frames(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST_F(TweenTest, ACountEndsSilentlyWithItsOwner) {
  std::vector<int> seen;
  Count(
      0, 4, 1.0f, [&](int v) { seen.push_back(v); }, box)
      .SetEase(Ease::Linear);
  Frames(1);
  GameObject::Destroy(box);
  Frames(4);  // still there in the frame of its destruction
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_THROW(Count(0, 1, 1.0f, nullptr), ArgumentError);
}
