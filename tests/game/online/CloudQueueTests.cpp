// The player-data queue on a hand clock: the quiet period, focus changes,
// the wait for a login, retries while the server is down, and a quit with
// the server down sent by the next start.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/data/container/GameDataContainer.h"
#include "game/online/cloud/CloudFunctionManager.h"
#include "tests/game/online/CloudFixture.h"

namespace {

using namespace PlayFabSystems::Cloud;
using engine::LogType;
using FakeBackend = engine::backend::FakeBackendTransport;

// A CloudFunctionManager is stepped in frames of 0.1 s while the tests queue values, move the
// clock with Wait and read the result from writes, the manager's state and the pending file. A
// queued value waits for a quiet period of 5 s, a focus change, a login or a quit, and then leaves
// as part of a batch. The batch stays unconfirmed until its reply: success ends it, an outage puts
// it back into the queue with a retry time, and an outright refusal drops it. What is unconfirmed
// or queued at a quit with the server down goes to the file, which the next manager reads.
constexpr float kFrame = 0.1f;

class CloudQueueTest : public CloudTest {
 protected:
  // There is no login here, unlike in the call-object tests, because some tests need the time
  // before it. A test that expects writes has to call Login itself.
  CloudQueueTest() {
    ServeAccount();
    MakeManager();
  }
  // Has to be called again after Restart, since the manager belongs to a game object of the
  // application that ended. The step lets the component start before a test uses it.
  void MakeManager() {
    manager = engine::GameObject::Create("Cloud")->AddComponent<CloudFunctionManager>();
    app.Step(kFrame);  // started
  }
  void Queue(UserData key, std::string value) { manager->UpdateCloudUserData({{key, std::move(value)}}); }
  void Wait(double seconds) { app.StepFor(seconds, kFrame); }
  std::filesystem::path PendingFile() const { return folder.path() / "backend-pending.json"; }

  // Not owned here; its game object holds the component.
  CloudFunctionManager* manager = nullptr;
};

TEST_F(CloudQueueTest, WritesWithinTheQuietPeriodGoAsOneBatchOfTheLastValues) {
  Login();
  Queue(UserData::GeneralData, "a");
  Wait(2);
  Queue(UserData::GeneralData, "b");
  // This ends 6.8 s after the first write but 4.8 s after the second, so a period counted from the
  // first would already have sent. The next 0.4 s lead to 5.2 s, two frames past the limit.
  Wait(4.8);
  EXPECT_TRUE(writes.empty()) << "the second write restarted the quiet period";
  Wait(0.4);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0], R"({"KeyValuePairs":{"GeneralData":"b"}})");
  EXPECT_TRUE(Logged(LogType::Log, "PlayFab", "Queued Cloud Data Update: GeneralData = a"));
  EXPECT_TRUE(Logged(LogType::Log, "PlayFab", "Sending batched updates: 1 items."));

  // A second key 3 s after the first: both go 5 s after the second.
  Queue(UserData::Building, "map");
  Wait(3);
  Queue(UserData::GeneralData, "c");
  Wait(4.8);
  EXPECT_EQ(writes.size(), 1u);
  Wait(0.4);
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[1], R"({"KeyValuePairs":{"Building":"map","GeneralData":"c"}})");
  // Four more quiet periods pass, which shows that a confirmed batch is not sent again.
  Wait(20);
  EXPECT_EQ(writes.size(), 2u);
  EXPECT_TRUE(manager->pendingUpdates().empty());
  EXPECT_FALSE(manager->unconfirmedBatch().has_value());
}

TEST_F(CloudQueueTest, AFocusChangeSendsAtOnceAndAnEmptyQueueSendsNothing) {
  Login();
  app.NotifyFocus(false);
  EXPECT_TRUE(Logged(LogType::Log, "Default", "No updates to send."));
  EXPECT_TRUE(backend->Calls("UpdatePlayFabData").empty());

  Queue(UserData::Building, "map");
  Queue(UserData::GeneralData, "g");
  // The line about an empty queue was logged above and would spoil the check that this focus
  // change does not log it.
  console.Clear();
  app.NotifyFocus(true);
  app.Step(kFrame);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0], R"({"KeyValuePairs":{"Building":"map","GeneralData":"g"}})");
  EXPECT_FALSE(Logged(LogType::Log, "Default", "No updates to send."));
  // Sending on a focus change does not stop the quiet period begun by the last write, so it still
  // runs out here and finds nothing to send.
  Wait(5.5);
  EXPECT_TRUE(Logged(LogType::Log, "Default", "No updates to send.")) << "the quiet period ends on an empty queue";
  EXPECT_EQ(writes.size(), 1u);

  // An empty write changes nothing but restarts the quiet period.
  Queue(UserData::GeneralData, "h");
  Wait(4);
  // This comes 4 s after the write of h. At 8 s nothing has gone out, though 5 s have passed since
  // h; at 9.5 s, which is 5.5 s after the empty write, the batch is sent.
  manager->UpdateCloudUserData({});
  Wait(4);
  EXPECT_EQ(writes.size(), 1u);
  Wait(1.5);
  EXPECT_EQ(writes.size(), 2u);
}

TEST_F(CloudQueueTest, BeforeALoginNothingIsSentAndTheLoginSendsTheQueue) {
  // The outer optional tells whether the read has finished, the inner one is what it gave. A read
  // that failed is therefore a set outer value holding nullopt.
  std::optional<std::optional<GetUserData::DataMap>> read;
  auto reading = [&]() -> engine::Task<> {
    std::vector<UserData> keys{UserData::Building};
    read = co_await manager->GetCloudUserData(std::nullopt, keys);
  };
  // The coroutine reaches its captures through the lambda object, so the lambda is a named local
  // that outlives the task.
  auto task = reading();
  Queue(UserData::GeneralData, "early");
  // Past the quiet period, and followed by a focus change: neither may send without a login, and
  // the value has to stay queued.
  Wait(6);
  app.NotifyFocus(false);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, std::nullopt);
  EXPECT_TRUE(
      Logged(LogType::Error, "PlayFab", "Cloud function execution failed. \n NotLoggedIn (401): Not logged in"));
  // The read was refused before it reached the backend, so not even a failed request is recorded.
  EXPECT_TRUE(backend->received().empty());
  EXPECT_EQ(manager->pendingUpdates().at(UserData::GeneralData), "early");

  Login();
  // One frame is enough because the login itself sends the queue; no new quiet period is waited
  // for.
  app.Step(kFrame);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0], R"({"KeyValuePairs":{"GeneralData":"early"}})");
}

TEST_F(CloudQueueTest, WhileTheServerIsDownTheBatchIsRetriedAndANewerValueWins) {
  Login();
  backend->SetDown(true);
  Queue(UserData::GeneralData, "a");
  Queue(UserData::Building, "map");
  Wait(5.2);  // sent, failed
  // The batch is back in the queue; each failure waits twice as long, up to a minute.
  std::vector<double> waits;
  for (int i = 0; i < 7; ++i) {
    ASSERT_TRUE(manager->retryDueAt().has_value());
    const double due = *manager->retryDueAt();
    // The failure is noticed a little before this line runs, so the remaining time is slightly
    // under the full wait; rounding gives whole seconds.
    waits.push_back(std::round(due - engine::Time::unscaledTimeAsDouble()));
    // Going 0.15 s past the due time leaves one and a half frames for the retry to go out and
    // fail, so that the next round reads a new due time.
    Wait(due - engine::Time::unscaledTimeAsDouble() + 0.15);
  }
  EXPECT_EQ(waits, (std::vector<double>{2, 4, 8, 16, 32, 60, 60}));
  EXPECT_TRUE(writes.empty());
  EXPECT_TRUE(
      Logged(LogType::Warning, "PlayFab", "Sending batched updates failed; 2 items are kept and sent again in 2 s."));

  // A batch that fails while a newer value was queued goes back beneath it.
  app.NotifyFocus(false);  // sends {a, map}; the reply fails next frame
  // Queued while the batch holding "a" is still without its reply. When that batch fails, "a" must
  // not overwrite "c", while Building, which has no newer value, comes back.
  Queue(UserData::GeneralData, "c");
  app.Step(kFrame);
  EXPECT_EQ(manager->pendingUpdates().at(UserData::GeneralData), "c");
  EXPECT_EQ(manager->pendingUpdates().at(UserData::Building), "map");

  backend->SetDown(false);
  // A focus change does not wait for the retry time, so the batch goes out although up to a minute
  // was left.
  app.NotifyFocus(true);
  app.Step(kFrame);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0], R"({"KeyValuePairs":{"Building":"map","GeneralData":"c"}})");
  EXPECT_FALSE(manager->retryDueAt().has_value());
  // Twice the longest retry wait, so a retry left over from the outage would show up as a second
  // write.
  Wait(120);
  EXPECT_EQ(writes.size(), 1u);
}

TEST_F(CloudQueueTest, ABatchTheServerRefusesOutrightIsDroppedNotRetried) {
  Login();
  backend->OnFunction("UpdatePlayFabData",
                      [](const std::optional<std::string>&) -> std::optional<std::string> { return std::nullopt; });
  // Replaces the route for cloud functions, so the size limit is only acted out: the ten
  // characters queued below are refused like any other value. Unlike an outage, such an answer
  // would be the same on a retry.
  backend->On("/CloudScript/ExecuteFunction",
              [](auto&) { return FakeBackend::Refuse(413, "ValueTooLarge", "A value is over 256 KiB"); });
  Queue(UserData::GeneralData, std::string(10, 'x'));
  app.NotifyFocus(false);
  app.Step(kFrame);
  EXPECT_TRUE(Logged(LogType::Error, "PlayFab",
                     "The backend refused the batched updates, so they are dropped: "
                     "ValueTooLarge (413): A value is over 256 KiB"));
  EXPECT_TRUE(manager->pendingUpdates().empty());
  EXPECT_FALSE(manager->retryDueAt().has_value());
}

TEST_F(CloudQueueTest, AQuitWithTheServerDownIsSentByTheNextStartWithNewerValuesWinning) {
  Login();
  Queue(UserData::Building, "map");
  // The server goes down after the login, so the manager has a session and does try to send.
  backend->SetDown(true);
  app.NotifyFocus(false);  // on its way, unconfirmed, at the quit
  Queue(UserData::GeneralData, "g1");
  Queue(UserData::UnlockedSoldierInfo, "u1");
  app.NotifyQuit();
  EXPECT_TRUE(writes.empty());
  // The unconfirmed Building and the two queued values are merged into one record.
  // UnlockedSoldierInfo was queued after GeneralData yet stands before it, so the order is that of
  // the keys, not of the writes.
  EXPECT_EQ(ReadTextFile(PendingFile()),
            R"({"KeyValuePairs":{"Building":"map","UnlockedSoldierInfo":"u1","GeneralData":"g1"}})");
  // The mask leaves the permission bits alone, so this means reading and writing for the owner and
  // nothing for group or others.
  EXPECT_EQ(std::filesystem::status(PendingFile()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  Restart();
  // The backend object outlives the restart with its handlers, its recorded writes and its outage,
  // so it has to be brought up again.
  backend->SetDown(false);
  MakeManager();
  Queue(UserData::GeneralData, "g2");  // newer than the kept value
  Wait(6);
  EXPECT_TRUE(writes.empty()) << "nothing before the login";
  Login();
  app.Step(kFrame);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0], R"({"KeyValuePairs":{"Building":"map","UnlockedSoldierInfo":"u1","GeneralData":"g2"}})");
  EXPECT_FALSE(std::filesystem::exists(PendingFile())) << "gone once confirmed";
}

TEST_F(CloudQueueTest, AQuitWithTheServerUpSendsBeforeItEnds) {
  Login();
  Queue(UserData::GeneralData, "last");
  // No frame is stepped after this, so the write must have been sent and confirmed by the time the
  // call returns.
  app.NotifyQuit();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0], R"({"KeyValuePairs":{"GeneralData":"last"}})");
  EXPECT_FALSE(std::filesystem::exists(PendingFile()));
}

TEST_F(CloudQueueTest, AnUnreadablePendingFileIsSetAsideAndTheQueueGoesOn) {
  // The fixture's manager started before there was a file. The application ends first, so that the
  // damaged file is met by a newly made manager.
  EndApplication();
  WriteTextFile(PendingFile(), "{\"KeyValuePairs\":");
  Restart();
  MakeManager();
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "backend-pending.json.unreadable"));
  EXPECT_TRUE(Logged(LogType::Error, "PlayFab", "The updates kept from the last run could not be read"));
  EXPECT_TRUE(manager->pendingUpdates().empty());
}

}  // namespace
