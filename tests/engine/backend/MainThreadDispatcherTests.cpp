// Work posted from other threads runs on the main thread in the Tasks phase;
// a main-thread post waits for the next frame; after the Application went,
// posting does nothing.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/core/Time.h"
#include "tests/support/SteppedAppTest.h"

namespace {

using engine::MainThreadDispatcher;

class MainThreadDispatcherTest : public SteppedAppTest {};

TEST_F(MainThreadDispatcherTest, PostsRunOnTheMainThreadInOrderAndNeverInTheSameFrame) {
  auto& dispatcher = MainThreadDispatcher::Current();
  std::vector<int> ran;
  const auto main = std::this_thread::get_id();
  bool allOnMain = true;
  std::thread worker([&, poster = dispatcher.poster()] {
    for (int i = 0; i < 3; ++i)
      poster.Post([&, i] {
        allOnMain &= std::this_thread::get_id() == main;
        ran.push_back(i);
      });
  });
  worker.join();
  EXPECT_TRUE(ran.empty());
  // Posted during a frame's Update, from the main thread: run the frame after.
  auto hook = app.AddFrameHook(engine::FramePhase::Update, [&] {
    if (engine::Time::frameCount() == 2) dispatcher.Post([&] { ran.push_back(10); });
  });
  app.Step();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  app.Step();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2})) << "not inside the frame that posted it";
  app.Step();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 10}));
  EXPECT_TRUE(allOnMain);
}

TEST_F(MainThreadDispatcherTest, APosterOutlivingTheApplicationPostsNothing) {
  auto poster = MainThreadDispatcher::Current().poster();
  bool ran = false;
  EXPECT_TRUE(poster.Post([] {}));
  EndApplication();
  EXPECT_FALSE(poster.Post([&] { ran = true; }));
  EXPECT_FALSE(ran);
}

}  // namespace
