// The backend client of the current Application. It has no transport until
// one is set (the game's HTTP one, a test's fake), so every request fails as
// unreachable and nothing logs in. It lives as long as its Application, so
// handlers added to its events must be removed by their owners before they go.
#pragma once

#include "engine/backend/BackendClient.h"
#include "engine/core/Application.h"

namespace engine::backend {

class LocalBackendClient final : public ApplicationService, public BackendClient {
 public:
  // The current Application's client (created on first use).
  static IBackendClient& Current();
  static LocalBackendClient& Instance();
};

}  // namespace engine::backend
