/*
 * Links the game's backend client over HTTP to a given address or to a server run in this process,
 * and takes the link down again. Connect settles the files in the data folder before it sets a
 * transport, so no request goes out under an identity about to be replaced. Shutdown goes by
 * online_ and server_, which tell what there is to undo.
 */
#include "app/GameBackend.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/backend/DeviceIdentity.h"
#include "engine/backend/HttpBackendTransport.h"
#include "engine/backend/LocalBackendClient.h"
#include "engine/core/Console.h"
#include "engine/platform/Paths.h"
#include "game/online/cloud/CloudFunctionManager.h"
#include "server/EmbeddedServer.h"

namespace app {

GameBackend::GameBackend() = default;

// Shutdown may have run before; its two tests then find nothing left to do.
GameBackend::~GameBackend() { Shutdown(); }

GameBackend& GameBackend::Current() {
  // The dispatcher and the client first, so that this connection goes
  // before them and its last flush still has both.
  (void)engine::MainThreadDispatcher::Current();
  (void)engine::backend::LocalBackendClient::Instance();
  return engine::Application::Current().Service<GameBackend>();
}

int GameBackend::embeddedPort() const { return server_ && server_->Running() ? server_->Port() : 0; }

void GameBackend::Connect(const std::string& backendUrl, bool cleanStart) {
  const std::filesystem::path folder = engine::Paths::persistentDataPath();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (cleanStart) {
    engine::backend::DeviceIdentity identity(folder);
    identity.Renew();
    // Left on disk, the old identity would log in as the old player.
    if (!identity.saved()) {
      std::filesystem::remove(identity.path(), ec);
      engine::Debug::LogError("The new device identity could not be written.");
    }
    std::filesystem::remove(folder / PlayFabSystems::Cloud::CloudFunctionManager::kPendingFileName, ec);
    // Removing a file that does not exist leaves ec clear, so only a real failure is logged.
    if (ec) engine::Debug::LogError("The pending backend writes could not be removed: " + ec.message());
  }

  std::string url = backendUrl;
  if (url.empty()) {
    server_ = std::make_unique<server::EmbeddedServer>();
    try {
      const int port = server_->Start((folder / kDatabaseFileName).string(), (engine::Paths::dataPath()).string());
      url = "http://127.0.0.1:" + std::to_string(port);
    } catch (const std::exception& e) {
      // With the server dropped and online_ not set, embeddedPort() gives 0 and Shutdown has
      // nothing to flush or stop.
      server_.reset();
      engine::Debug::LogWarning(std::string("The embedded backend could not start (") + e.what() +
                                "): playing offline.");
      return;
    }
  }
  engine::backend::HttpBackendSettings settings;
  settings.baseUrl = url;
  engine::backend::LocalBackendClient::Instance().SetTransport(
      std::make_shared<engine::backend::HttpBackendTransport>(settings));
  online_ = true;
}

void GameBackend::Shutdown() {
  // The client goes first, because its last requests may need the embedded server to answer them.
  if (online_) {
    auto& client = engine::backend::LocalBackendClient::Instance();
    (void)client.Flush(kLastSendSeconds);
    // The transport's workers end with it, closing their connections.
    client.SetTransport(nullptr);
    online_ = false;
  }
  if (server_) {
    server_->Stop();
    server_.reset();
  }
}

}  // namespace app
