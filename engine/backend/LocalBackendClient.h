// The backend client of the current Application: a local one that works
// offline and, until the server is wired in, never logs in. It lives as long
// as its Application, so handlers added to its events must be removed by
// their owners before they go.
#pragma once

#include "engine/backend/IBackendClient.h"
#include "engine/core/Application.h"

namespace engine::backend {

class LocalBackendClient final : public ApplicationService, public IBackendClient {
 public:
  // The current Application's client (created on first use).
  static IBackendClient& Current();

  Event<const LoginResult&>& OnLoginSucceed() override { return loginSucceeded_; }

 private:
  Event<const LoginResult&> loginSucceeded_;
};

}  // namespace engine::backend
