// The backend client the game talks to. For now it only announces logins;
// nothing performs one yet, so the event is raised by whoever stands in for a
// login (tests and tools).
#pragma once

#include "engine/backend/LoginResult.h"
#include "engine/core/Event.h"

namespace engine::backend {

class IBackendClient {
 public:
  virtual ~IBackendClient() = default;
  virtual Event<const LoginResult&>& OnLoginSucceed() = 0;
};

}  // namespace engine::backend
