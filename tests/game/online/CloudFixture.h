// A stepped Application whose backend client talks to the in-memory backend,
// with the data folder in a temporary folder and the tagged log on, so the
// tests read what was sent, what was logged and what was kept on disk.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/FakeBackendTransport.h"
#include "engine/backend/LocalBackendClient.h"
#include "engine/core/Console.h"
#include "engine/platform/Paths.h"
#include "game/core/logging/LogSystem.h"
#include "tests/support/SteppedAppTest.h"
#include "tests/support/TempFolder.h"
#include "game/online/login/PlayFabLoginEvents.h"

class CloudTest : public SteppedAppTest {
 protected:
  CloudTest() { SetUpProcess(); }

  // After a restart the process is clean again: the same folder, a new client.
  void SetUpProcess() {
    engine::Paths::SetPersistentDataPath(folder.path());
    Core::LogSystem::SetActiveLevelsForTests({Core::LogLevel::Info, Core::LogLevel::Warning, Core::LogLevel::Error});
    client().SetTransport(backend);
  }
  void Restart() {
    StartApplication();
    SetUpProcess();
  }

  static engine::backend::LocalBackendClient& client() { return engine::backend::LocalBackendClient::Instance(); }

  // Answers logins and records every player-data write that reaches it.
  void ServeAccount() {
    backend->AcceptLogins("0123456789abcdef");
    backend->OnFunction("UpdatePlayFabData", [this](const std::optional<std::string>& parameter) {
      writes.push_back(parameter.value_or("<none>"));
      return std::optional<std::string>();
    });
  }
  void Login() {
    engine::backend::LoginWithCustomIDRequest request;
    request.CustomId = "device";
    request.CreateAccount = true;
    // As the login flow does: the holder hears the login through its events.
    client().LoginWithCustomID(request,
                               [](const engine::backend::LoginResult& result) {
                                 PlayFabSystems::Login::PlayFabLoginEvents::TriggerSuccessEvent(result);
                               },
                               {});
    app.Step();
  }

  // A line of the tagged log with this id and message.
  bool Logged(engine::LogType type, const std::string& id, const std::string& message) const {
    for (const std::string& line : console.Messages(type))
      if (line.find("[" + id + "] " + message) != std::string::npos) return true;
    return false;
  }

  TempFolder folder;
  engine::ConsoleCapture console;
  std::shared_ptr<engine::backend::FakeBackendTransport> backend =
      std::make_shared<engine::backend::FakeBackendTransport>();
  std::vector<std::string> writes;
};
