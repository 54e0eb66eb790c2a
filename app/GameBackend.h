// The game's backend connection for one run: the backend client of the
// current Application talks HTTP either to a backend running elsewhere
// (--backend URL) or to one embedded in the game on a free loopback port,
// kept in "backend.db" in the data folder. When the embedded one cannot
// start, the game plays offline (logged).
//
// It is an Application service made after the backend client, so it goes
// before it: after the quit's last send it flushes the client's requests,
// closes its connections, then stops the embedded server.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Application.h"

namespace server {
class EmbeddedServer;
}

namespace app {

class GameBackend final : public engine::ApplicationService {
 public:
  static constexpr const char* kDatabaseFileName = "backend.db";
  static constexpr double kLastSendSeconds = 2.0;

  GameBackend();
  ~GameBackend() override;

  // The current Application's connection (made, with the client, on first use).
  static GameBackend& Current();

  // `backendUrl` empty: the embedded server. `cleanStart`: a new device
  // identity (so a new account) and no pending batch; backend.db is kept.
  void Connect(const std::string& backendUrl, bool cleanStart);
  // Flushes, closes the client's connections and stops the embedded server.
  void Shutdown();

  bool online() const { return online_; }
  // The embedded server's port; 0 when none runs.
  int embeddedPort() const;

 private:
  std::unique_ptr<server::EmbeddedServer> server_;
  bool online_ = false;
};

}  // namespace app
