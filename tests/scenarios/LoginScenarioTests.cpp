// The login against the real embedded backend: first the controller over
// HTTP (what a first and a second login send), then the whole game, headless
// and fast, logging in on start: a restart is the same account, a clean start
// a new one, and the new account gets its name, Rank 1 and its village map.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameBackend.h"
#include "app/GameInstall.h"
#include "app/Runner.h"
#include "engine/backend/DeviceIdentity.h"
#include "engine/backend/HttpBackendTransport.h"
#include "engine/backend/LocalBackendClient.h"
#include "engine/core/Console.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ProcessReset.h"
#include "game/online/login/LoginPlayfab.h"
#include "server/EmbeddedServer.h"
#include "tests/support/SteppedAppTest.h"
#include "tests/support/TempFolder.h"

namespace {

// Two fixtures test the login at different depths. LoginOverHttpTest starts an embedded server,
// puts a recording transport in front of the HTTP one and steps the app while the login controller
// runs, so a test can compare the exact list of requests. LoginScenarioTest runs short complete
// games one after another over one temporary folder, and between runs reads the stored accounts
// and the device identity to see what each run left behind. Both work through process-wide state,
// the paths and the backend client, which has to be in place before a login starts.
const std::filesystem::path kDataDir = std::filesystem::path(STOCKADE_SOURCE_DIR) / "data";

// Forwards to the real transport and keeps each request's route (and the
// function's name for ExecuteFunction).
class RecordingTransport final : public engine::backend::IBackendTransport {
 public:
  explicit RecordingTransport(std::shared_ptr<engine::backend::IBackendTransport> inner) : inner_(std::move(inner)) {}
  // The route is noted before the forwarding, because the strings are moved into the inner
  // transport and cannot be read afterwards. A request is listed when it is sent, so `sent` keeps
  // the sending order and also holds requests that are later refused.
  void Send(std::string route, std::string body, std::string ticket,
            std::function<void(engine::backend::TransportReply)> done) override {
    std::string what = route;
    // All functions share this one route, so the name in the body tells them apart: the rank
    // update is listed as "/CloudScript/ExecuteFunction UpdatePlayerStatistics".
    if (route == "/CloudScript/ExecuteFunction") what += " " + engine::Json::parse(body).value("FunctionName", "");
    sent.push_back(what);
    inner_->Send(std::move(route), std::move(body), std::move(ticket), std::move(done));
  }
  // Nothing is held back here, so the inner transport's answer is the whole answer.
  bool WaitIdle(double seconds) override { return inner_->WaitIdle(seconds); }

  std::vector<std::string> sent;

 private:
  std::shared_ptr<engine::backend::IBackendTransport> inner_;
};

class LoginOverHttpTest : public SteppedAppTest {
 protected:
  // The order matters: the server's start yields the port, the port goes into the base URL, and
  // the transport has to be installed before the first LogIn.
  LoginOverHttpTest() {
    engine::Paths::SetPersistentDataPath(folder.path());
    const int port = server.Start((folder.path() / "backend.db").string(), kDataDir.string());
    engine::backend::HttpBackendSettings settings;
    settings.baseUrl = "http://127.0.0.1:" + std::to_string(port);
    transport = std::make_shared<RecordingTransport>(std::make_shared<engine::backend::HttpBackendTransport>(settings));
    engine::backend::LocalBackendClient::Instance().SetTransport(transport);
  }
  ~LoginOverHttpTest() override {
    // The connections close with the transport, so the server need not wait for them.
    engine::backend::LocalBackendClient::Instance().SetTransport(nullptr);
    // The client's share went with the call above and this drops the fixture's. The HTTP transport
    // is owned by the recording one, so it lives until both are gone.
    transport.reset();
    server.Stop();
  }

  // Steps frames until `done` or 5 s of real time.
  template <class Done>
  void StepUntil(Done done) {
    // A timeout is not reported, so callers must check their condition afterwards, as LogIn does.
    // The condition is tested before the first step, and one that already holds steps no frame.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < end) {
      app.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Runs one device login to its end and lets its unawaited updates finish.
  engine::backend::LoginResult LogIn(const std::string& deviceId) {
    // The controller and the service are declared before the task, so they are destroyed after it
    // and outlive a login that timed out.
    PlayFabSystems::Login::LoginPlayFabOnDeviceID controller(deviceId, "");
    PlayFabSystems::Login::PlayFabDeviceIDLoginService service;
    engine::Task<> login = controller.Login(service);
    StepUntil([&] { return login.IsCompleted(); });
    // This is EXPECT because ASSERT cannot be used in a function that returns a value. After a
    // failed login the test goes on with whatever result is there, or a default one.
    EXPECT_TRUE(login.IsCompletedSuccessfully());
    (void)engine::backend::LocalBackendClient::Instance().Flush(5);
    return controller.LoginResult.value_or(engine::backend::LoginResult{});
  }

  // Declared before the server, so it is destroyed after it: the server's database lies in this
  // folder.
  TempFolder folder;
  engine::ConsoleCapture console;
  server::EmbeddedServer server;
  std::shared_ptr<RecordingTransport> transport;
};

TEST_F(LoginOverHttpTest, AFirstLoginFetchesNamesAndRanksTheAccountAndASecondSendsNothingMore) {
  const engine::backend::LoginResult first = LogIn("0123456789abcdef0123456789abcdef");
  // The whole list is compared, so an extra, missing, repeated or reordered request fails the
  // test.
  EXPECT_EQ(transport->sent, (std::vector<std::string>{"/Client/LoginWithCustomID", "/Client/GetPlayerCombinedInfo",
                                                       "/Client/UpdateUserTitleDisplayName",
                                                       "/CloudScript/ExecuteFunction UpdatePlayerStatistics"}));
  ASSERT_TRUE(first.InfoResultPayload && first.InfoResultPayload->PlayerProfile);
  const std::string name = first.InfoResultPayload->PlayerProfile->DisplayName.value_or("");
  EXPECT_TRUE(std::regex_match(name, std::regex("user-[0-9a-f]{7}"))) << name;
  EXPECT_FALSE(console.Contains(engine::LogType::Error, "")) << "no step was refused";

  // Emptied so that the next comparison sees the second login alone.
  transport->sent.clear();
  const engine::backend::LoginResult second = LogIn("0123456789abcdef0123456789abcdef");
  EXPECT_EQ(transport->sent, (std::vector<std::string>{"/Client/LoginWithCustomID"}));
  EXPECT_EQ(second.PlayFabId, first.PlayFabId);
  ASSERT_TRUE(second.InfoResultPayload && second.InfoResultPayload->PlayerProfile);
  EXPECT_EQ(second.InfoResultPayload->PlayerProfile->DisplayName, name);
  ASSERT_TRUE(second.InfoResultPayload->PlayerStatistics.has_value());
  // The size is asserted before at(0) is used, and it also shows that the rank was stored once.
  ASSERT_EQ(second.InfoResultPayload->PlayerStatistics->size(), 1u);
  EXPECT_EQ(second.InfoResultPayload->PlayerStatistics->at(0).StatisticName, "Rank");
  EXPECT_EQ(second.InfoResultPayload->PlayerStatistics->at(0).Value, 1);
}

// The whole game through the runner, as main.cpp runs it.
class LoginScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ProcessState::ResetForTests();
    engine::Paths::SetDataPath(kDataDir);
  }
  void TearDown() override { engine::ResetProcessForTests(); }

  // Stands for one process lifetime: a new runner over the same folder, then a reset of the
  // process state. What the next call finds from this one is therefore what the folder holds.
  int Run(bool cleanStart = false) {
    // Both streams are emptied first, so their text after a call belongs to that run alone.
    out.str("");
    err.str("");
    app::Options o;
    o.headless = true;
    o.fast = true;
    o.seconds = 3.0;
    o.dataDir = folder.path();
    o.cleanStart = cleanStart;
    app::Runner runner(o, out, err);
    runner.SetInstaller(app::InstallStockade);
    const int code = runner.Run();
    engine::ResetProcessForTests();
    // Set again after the reset, so that the next run has its data path whatever the reset leaves.
    engine::Paths::SetDataPath(kDataDir);
    return code;
  }

  // The optionals keep a missing value apart from a stored one. An account without a rank has
  // nullopt, which does not equal 1, so the rank checks fail for it too.
  struct StoredAccount {
    std::string id;
    std::optional<std::string> name;
    std::optional<int64_t> rank;
    bool hasBuilding = false;
    std::optional<std::string> generalData;
  };
  // Every account in the game's backend.db, oldest first.
  std::vector<StoredAccount> Accounts() {
    // This is a second server on the game's database file, meant to be used between runs, after
    // Run has returned.
    server::EmbeddedServer reader;
    reader.Start((folder.path() / app::GameBackend::kDatabaseFileName).string(), kDataDir.string());
    std::vector<StoredAccount> accounts;
    reader.GetStore().Read([&](server::StoreTx& tx) {
      // Numbers without an account are skipped, so gaps do no harm. Only 1 to 99 are looked at,
      // far more than the two accounts made here.
      for (int64_t seq = 1; seq < 100; ++seq) {
        const auto account = tx.AccountBySeq(seq);
        if (!account) continue;
        accounts.push_back(
            {account->id, account->displayName, tx.Statistic(seq, "Rank"), tx.UserValue(seq, "Building").has_value()});
        if (auto general = tx.UserValue(seq, "GeneralData")) accounts.back().generalData = general->value;
      }
    });
    // Stopped before returning, so that the next run does not share the file with this reader.
    reader.Stop();
    return accounts;
  }
  // A new identity object is made over the folder on each call, so comparing two calls compares
  // what the folder gave before and after a run.
  std::string DeviceId() { return engine::backend::DeviceIdentity(folder.path()).id(); }

  TempFolder folder;
  engine::ConsoleCapture console;
  std::ostringstream out, err;
};

TEST_F(LoginScenarioTest, TheGameLogsInOnStartARestartIsTheSameAccountAndACleanStartANewOne) {
  ASSERT_EQ(Run(), 0) << err.str();
  // The exit code alone would not show how far the game got; the scene's name in the output does.
  EXPECT_NE(out.str().find("scene 02_Village"), std::string::npos) << out.str();
  std::vector<StoredAccount> accounts = Accounts();
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_TRUE(std::regex_match(accounts[0].name.value_or(""), std::regex("user-[0-9a-f]{7}")));
  EXPECT_EQ(accounts[0].rank, 1);
  EXPECT_TRUE(accounts[0].hasBuilding) << "a new account gets the first-login map";
  const std::string device = DeviceId();
  // Credentials stay out of the log.
  for (engine::LogType type : {engine::LogType::Log, engine::LogType::Warning, engine::LogType::Error})
    for (const std::string& line : console.Messages(type)) EXPECT_EQ(line.find(device), std::string::npos) << line;
  EXPECT_EQ(err.str().find(device), std::string::npos);
  EXPECT_EQ(out.str().find(device), std::string::npos);

  ASSERT_EQ(Run(), 0) << err.str();
  EXPECT_EQ(DeviceId(), device);
  accounts = Accounts();
  ASSERT_EQ(accounts.size(), 1u) << "a restart logs in as the same account";

  // Cleared so that the last check of this test sees only the clean start's messages.
  console.Clear();
  // Planted as if the last game had quit with an unsent write. It could leave two traces, the
  // value in an account or the message about kept updates, and the checks at the end look for
  // both.
  folder.Write("backend-pending.json", R"({"KeyValuePairs":{"GeneralData":"old player"}})");
  ASSERT_EQ(Run(/*cleanStart=*/true), 0) << err.str();
  EXPECT_NE(DeviceId(), device);
  accounts = Accounts();
  ASSERT_EQ(accounts.size(), 2u) << "a clean start is a new player";
  EXPECT_NE(accounts[1].id, accounts[0].id);
  EXPECT_EQ(accounts[1].rank, 1);
  EXPECT_NE(accounts[1].name, accounts[0].name);
  // The old account is checked as well as the new one. An account with no GeneralData passes,
  // since an empty optional differs from any text.
  for (const StoredAccount& account : accounts)
    EXPECT_NE(account.generalData, "old player") << "a clean start drops the last player's pending writes";
  EXPECT_FALSE(console.Contains(engine::LogType::Log, "Queued 1 updates kept from the last run."));
}

}  // namespace
